// The song file's text: built from the song tables, checked and read into values of its
// own, and the song's name taken from a chosen path. Nothing here touches a file or a dialog.
#pragma once
#include <string_view>

#include "platform/files/array.h"
#include "platform/files/text.h"
#include "song/song_tables.h"

// The first four characters of every song text; a load does not examine them.
constexpr std::u16string_view kSongFileMagicChars = u"TRZ1";
inline const String songFileMagic = TextFromLiteral(kSongFileMagicChars);
constexpr int kMagicLength = static_cast<int>(kSongFileMagicChars.size());

// Instruments 0 to 30 whole, then the wav of 31.
constexpr int kStoredInstrumentEntries = InstrumentEntry(kLastInstrument, kWav) + 1;
constexpr int kStoredDescriptions = kLastInstrument;  // descriptions 1 to 31, kDescriptionLength characters each
// The largest P and order entry a save can write (every pattern, and the last pattern's
// number): a text with more is refused.
constexpr int kMaxStoredPatterns = kPatternCount;
constexpr int kMaxOrderEntry = kPatternCount - 1;

// The folder below the data folder that holds the song files.
constexpr std::string_view kSongsFolderName = "songs";

// A song as read from a text, held apart until every check has passed.
struct LoadedSong {
    int lengthRows = 0;
    int speed = 0;
    String columns[kSongColumns];  // each padded back to 256 patterns
    Array<int> order;           // 256 entries
    Array<int> instruments;     // entries 0 to 248
    String descriptions[kStoredDescriptions];  // of instruments 1 to 31
};

// 1 + the largest order list entry.
int StoredPatternCount();
// The whole song text of the current tables, field by field.
String BuildSongText();
// Checks the text and reads it into song; false (song then unspecified) for a text that
// is too short for its P, or that holds a P above 256 or an order entry above 255.
bool ParseSongText(const String& text, LoadedSong& song);
// Replaces the song tables that a song file holds, all at once.
void ApplyLoadedSong(const LoadedSong& song);
// The name inside the songs folder: what follows the last "/" behind "songs" (a backslash is a
// character of a name), otherwise the path less its first character.
String SongNameFromPath(const String& path);
