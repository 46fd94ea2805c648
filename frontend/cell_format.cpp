#include "frontend/cell_format.h"

#include "player/voices.h"
#include "song/cell_codecs.h"

Array<String> MakeNoteNameTexts()
{
    static const char16_t* const kSemitoneNames[kSemitonesPerOctave] = {u"C-", u"C#", u"D-", u"D#", u"E-", u"F-",
                                                                        u"F#", u"G-", u"G#", u"A-", u"A#", u"B-"};
    // In the order of their indices, from kNoteTextUnknown on.
    static const char16_t* const kSpecialTexts[kNoteTextCount - kNoteNameCount] = {u"???", u"{|}", u"---",
                                                                                  u"-dn", u"-up", u"End"};
    Array<String> texts(kNoteTextCount);
    for (int s = 0; s < kNoteNameCount; ++s) {
        std::u16string name(kSemitoneNames[s % kSemitonesPerOctave]);
        name.push_back(static_cast<char16_t>(u'0' + s / kSemitonesPerOctave));
        texts[s] = String(std::move(name));
    }
    for (int k = kNoteNameCount; k < kNoteTextCount; ++k)
        texts[k] = TextFromLiteral(std::u16string_view(kSpecialTexts[k - kNoteNameCount]));
    return texts;
}

namespace {
constexpr int kByteValues = kHexBase * kHexBase;

// All kByteValues results, built once: the screen asks for about a hundred per frame.
struct HexByteTexts {
    String texts[kByteValues];
    HexByteTexts()
    {
        static const char16_t kHexDigits[] = u"0123456789ABCDEF";
        for (int b = 0; b < kByteValues; ++b)
            texts[b] = String(std::u16string{kHexDigits[b / kHexBase], kHexDigits[b % kHexBase]});
    }
};
}  // namespace

String HexByteText(int value)
{
    static const HexByteTexts kHexByteTexts;
    return kHexByteTexts.texts[static_cast<unsigned int>(value) % static_cast<unsigned int>(kByteValues)];
}

String NoteCellText(const String& noteColumn, int index, const String& octaveColumn)
{
    // The octave cell decides first: anything but "0" to "3" shows nothing at all.
    if (index < 0 || index >= octaveColumn.Length()) return String();
    const int octaveCode = octaveColumn.CharAt(index);
    if (octaveCode < u'0' || octaveCode > u'3') return String();
    const int octave = octaveCode - u'0';

    // Past the end of the note column there is no key, and no "???" either.
    if (index >= noteColumn.Length()) return String();
    // A character that is no note key shows "???", where the decoder would read 0.
    const std::optional<int> value = NoteKeyValue(noteColumn.CharAt(index));
    if (!value) return noteNameTexts[kNoteTextUnknown];
    switch (*value) {
    case noteOff: return noteNameTexts[kNoteTextOff];
    case noteEmpty: return noteNameTexts[kNoteTextEmpty];
    case noteSlideDown: return noteNameTexts[kNoteTextSlideDown];
    case noteSlideUp: return noteNameTexts[kNoteTextSlideUp];
    case notePatternBreak: return noteNameTexts[kNoteTextPatternBreak];
    default: return noteNameTexts[*value + kSemitonesPerOctave * octave];
    }
}
