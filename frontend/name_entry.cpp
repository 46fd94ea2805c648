#include "frontend/name_entry.h"

#include "frontend/screen_layout.h"
#include "frontend/spin_controls.h"
#include "frontend/tracker_state.h"
#include "platform/loop/input.h"
#include "player/voices.h"
#include "song/song_tables.h"

String NameCharAllowed(const String& codeText)
{
    for (int i = 0; i < TextLength(allowedNameChars); ++i) {
        if (TextEquals(codeText, TextFromInt(TextCharAt(allowedNameChars, i)))) return TextFromLiteral("1");
    }
    return String();
}

namespace {

// An entry holds the tracker in standby with every voice silent, so typing never sounds or writes notes.
void HoldStandbyDuringEntry()
{
    trackerMode = kModeStandby;
    StopAllVoices();
}

// Keys below the space and refused characters are dropped; Enter, Backspace and Delete act as key hits.
bool AcceptsCharacter(int ch, const String& text, int maxLength)
{
    return ch >= ' ' && TextLength(text) < maxLength && TextLength(NameCharAllowed(TextFromInt(ch))) > 0;
}

bool EraseKeyHit() { return InputKeyHit(kKeyBackspace) != 0 || InputKeyHit(kKeyDelete) != 0; }

}  // namespace

void SongNameEntryStep()
{
    if (TextFieldHit(kTextFields.songName.x, kTextFields.songName.y)) fileNameEntryActive = 1;
    if (fileNameEntryActive != 1) return;
    HoldStandbyDuringEntry();
    const int ch = InputNextChar();
    if (AcceptsCharacter(ch, songFileName, kSongNameMaxLength)) songFileName = TextConcat(songFileName, TextFromChar(ch));
    if (InputKeyHit(kKeyEnter)) fileNameEntryActive = 0;
    if (EraseKeyHit()) songFileName = TextSlice(songFileName, 0, TextLength(songFileName) - 1);
}

void DescriptionEntryStep()
{
    // currentInstrument is read at each use: every line acts on the description shown in the panel.
    if (TextFieldHit(kTextFields.description.x, kTextFields.description.y)) {
        instrumentDescriptions[currentInstrument] = String();
        descriptionEntryActive = 1;
    }
    if (descriptionEntryActive != 1) return;
    HoldStandbyDuringEntry();
    const int ch = InputNextChar();
    if (AcceptsCharacter(ch, instrumentDescriptions[currentInstrument], kDescriptionLength)) {
        instrumentDescriptions[currentInstrument] =
            TextConcat(instrumentDescriptions[currentInstrument], TextFromChar(ch));
    }
    if (InputKeyHit(kKeyEnter)) {
        while (TextLength(instrumentDescriptions[currentInstrument]) < kDescriptionLength) {
            instrumentDescriptions[currentInstrument] =
                TextConcat(instrumentDescriptions[currentInstrument], TextFromLiteral(" "));
        }
        descriptionEntryActive = 0;
    }
    if (EraseKeyHit()) instrumentDescriptions[currentInstrument] = String();
}
