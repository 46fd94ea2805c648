// Any file's bytes, decoded and read as a song text: a text the reader takes in must give a song
// that a save writes, and that a load of that save gives back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/file.h"
#include "song/song_tables.h"
#include "song/song_text.h"

namespace {

void FreshSong()
{
    InitSongTables();
    for (int k = 0; k < 16; ++k) songColumns[k] = EmptyColumn(k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const String text = FileDecodeText(std::string(reinterpret_cast<const char*>(data), size));
    LoadedSong song;
    if (!ParseSongText(text, song)) return 0;

    FreshSong();
    ApplyLoadedSong(song);
    for (int j = 0; j < kOrderEntries; ++j)
        if (orderList[j] < 0 || orderList[j] > kMaxOrderEntry) std::abort();
    for (int k = 0; k < 16; ++k)
        if (TextLength(songColumns[k]) != kColumnCells) std::abort();
    const String saved = BuildSongText();
    if (TextLength(saved) != 1163 + 512 * StoredPatternCount()) std::abort();

    // The saved text reads back into the very same song.
    LoadedSong again;
    if (!ParseSongText(saved, again)) std::abort();
    FreshSong();
    ApplyLoadedSong(again);
    if (!TextEquals(BuildSongText(), saved)) std::abort();
    return 0;
}
