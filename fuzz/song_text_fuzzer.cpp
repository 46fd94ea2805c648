// Song texts read, saved and read again: a text the reader takes in must give a song that a save
// writes, and that a load of that save gives back unchanged.
//
// An input is the bytes of a file, decoded as a load decodes them; or, when its first byte is 1,
// a recipe: a valid song text of 1 to 256 patterns built from a few bytes and then edited, so that
// the largest songs and the texts just beside them are reached from small inputs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files/file.h"
#include "song/song_tables.h"
#include "song/song_text.h"

namespace {

constexpr uint8_t kRecipe = 1;
constexpr size_t kMaxEdits = 16;

// After the recipe byte: P - 1, the length in positions, the speed, a count n, n bytes that the
// cells repeat (empty cells without them), then edits of six bytes each: what (set a character,
// cut the text, insert or erase one), where (three bytes), and the character (two bytes).
String TextFromRecipe(const uint8_t* data, size_t size)
{
    auto at = [&](size_t i) -> unsigned { return i < size ? data[i] : 0; };
    const int patterns = static_cast<int>(at(0)) + 1;
    std::u16string text;
    text.reserve(static_cast<size_t>(1163 + 512 * patterns) + kMaxEdits);
    text += songFileMagic.View();
    text += static_cast<char16_t>(at(1));
    text += static_cast<char16_t>(at(2));
    text += static_cast<char16_t>(patterns);

    // The cells, copied in runs rather than one by one: this is most of a large text.
    const size_t fillAt = std::min<size_t>(4, size);
    const size_t fillCount = std::min<size_t>(at(3), size - fillAt);
    const size_t cells = static_cast<size_t>(kPatternRows) * patterns;
    if (fillCount > 0) {
        const size_t start = text.size();
        for (size_t i = 0; i < fillCount && i < kSongColumns * cells; ++i) text += static_cast<char16_t>(data[fillAt + i]);
        while (text.size() - start < kSongColumns * cells)
            text.append(text, start, std::min(text.size() - start, start + kSongColumns * cells - text.size()));
    } else {
        for (int k = 0; k < kSongColumns; ++k) text += EmptyColumn(k).View().substr(0, cells);
    }
    // The order list plays the last pattern first, so a save writes all P of them back.
    text += static_cast<char16_t>(patterns - 1);
    text.append(kOrderEntries - 1, u'\0');
    text.append(kStoredInstrumentEntries, u'\0');
    text.append(static_cast<size_t>(kStoredDescriptions) * kDescriptionLength, u' ');

    for (size_t e = fillAt + fillCount, n = 0; e + 6 <= size && n < kMaxEdits; e += 6, ++n) {
        const size_t where = data[e + 1] | (data[e + 2] << 8) | (data[e + 3] << 16);
        const char16_t ch = static_cast<char16_t>(data[e + 4] | (data[e + 5] << 8));
        switch (data[e] % 4) {
        case 0:
            if (!text.empty()) text[where % text.size()] = ch;
            break;
        case 1: text.resize(where % (text.size() + 1)); break;
        case 2: text.insert(text.begin() + static_cast<long>(where % (text.size() + 1)), ch); break;
        default:
            if (!text.empty()) text.erase(where % text.size(), 1);
            break;
        }
    }
    return String(std::move(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A load replaces every table that a save reads, so the tables are set up only once.
    static const bool ready = [] {
        InitSongTables();
        for (int k = 0; k < kSongColumns; ++k) songColumns[k] = EmptyColumn(k);
        return true;
    }();
    (void)ready;

    const String text = size > 0 && data[0] == kRecipe
                            ? TextFromRecipe(data + 1, size - 1)
                            : FileDecodeText(std::string(reinterpret_cast<const char*>(data), size));
    LoadedSong song;
    if (!ParseSongText(text, song)) return 0;

    ApplyLoadedSong(song);
    for (int j = 0; j < kOrderEntries; ++j)
        if (orderList[j] < 0 || orderList[j] > kMaxOrderEntry) std::abort();
    for (int k = 0; k < kSongColumns; ++k)
        if (TextLength(songColumns[k]) != kColumnCells) std::abort();
    const String saved = BuildSongText();
    if (TextLength(saved) != 1163 + 512 * StoredPatternCount()) std::abort();

    // The saved text reads back into the very same song.
    LoadedSong again;
    if (!ParseSongText(saved, again)) std::abort();
    ApplyLoadedSong(again);
    const String resaved = BuildSongText();
    if (resaved.Length() != saved.Length() ||
        std::memcmp(resaved.View().data(), saved.View().data(), saved.View().size() * sizeof(char16_t)) != 0)
        std::abort();
    return 0;
}
