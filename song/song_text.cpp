#include "song/song_text.h"

#include <string>

#include "song/song_tables.h"

namespace {

// Every number is one character whose code is the number's low 16 bits.
char16_t NumberChar(int value) { return static_cast<char16_t>(value & 0xFFFF); }

// The header: the magic, then one character each for the length in positions, the speed and P.
constexpr int kLengthAt = kMagicLength;
constexpr int kSpeedAt = kLengthAt + 1;
constexpr int kPatternCountAt = kSpeedAt + 1;
constexpr int kHeaderLength = kPatternCountAt + 1;

// Where the fields of a text with P stored patterns begin, each behind the one before it.
int ColumnStart(int patterns, int k) { return kHeaderLength + kPatternRows * patterns * k; }
int OrderStart(int patterns) { return ColumnStart(patterns, kSongColumns); }
int InstrumentStart(int patterns) { return OrderStart(patterns) + kOrderEntries; }
int DescriptionStart(int patterns, int i)
{
    return InstrumentStart(patterns) + kStoredInstrumentEntries + kDescriptionLength * (i - 1);
}
int TextLengthOf(int patterns) { return DescriptionStart(patterns, kStoredDescriptions + 1); }

}  // namespace

int StoredPatternCount()
{
    int largest = 0;
    for (int j = 0; j < kOrderEntries; ++j)
        if (orderList[j] > largest) largest = orderList[j];
    return 1 + largest;
}

String BuildSongText()
{
    // 1. P from the order list.
    const int patterns = StoredPatternCount();
    std::u16string text;
    text.reserve(static_cast<size_t>(TextLengthOf(patterns)));

    // 2. The magic, the length in positions, the speed and P.
    text += songFileMagic.View();
    text += NumberChar(songLengthRows / kPatternRows);
    text += NumberChar(songSpeed);
    text += NumberChar(patterns);

    // 3. The first 32P cells of each column; a shorter column gives what it has.
    for (const String& column : songColumns) text += column.View().substr(0, static_cast<size_t>(kPatternRows * patterns));

    // 4. The order list.
    for (int j = 0; j < kOrderEntries; ++j) text += NumberChar(orderList[j]);

    // 5. Instrument entries 0 to 248.
    for (int j = 0; j < kStoredInstrumentEntries; ++j) text += NumberChar(instrumentTable[j]);

    // 6. Descriptions 1 to 31, each filled with spaces to 21 characters.
    for (int i = 1; i <= kStoredDescriptions; ++i) {
        const std::u16string_view description = instrumentDescriptions[i].View();
        text += description;
        if (description.size() < static_cast<size_t>(kDescriptionLength))
            text.append(static_cast<size_t>(kDescriptionLength) - description.size(), u' ');
    }
    return String(std::move(text));
}

bool ParseSongText(const String& text, LoadedSong& song)
{
    // The checks, before anything is read: the header, P, the length P asks for, the order list.
    const int length = TextLength(text);
    if (length < kHeaderLength) return false;
    const int patterns = TextCharAt(text, kPatternCountAt);
    if (patterns > kMaxStoredPatterns) return false;
    if (length < DescriptionStart(patterns, 1)) return false;
    for (int j = 0; j < kOrderEntries; ++j)
        if (TextCharAt(text, OrderStart(patterns) + j) > kMaxOrderEntry) return false;

    // Length and speed; a stored speed of 0 plays at 5.
    song.lengthRows = TextCharAt(text, kLengthAt) * kPatternRows;
    song.speed = TextCharAt(text, kSpeedAt);
    if (song.speed == 0) song.speed = 5;

    // The columns, padded back to 256 patterns with empty ones; each made in one piece.
    const size_t stored = static_cast<size_t>(kPatternRows) * patterns;
    for (int k = 0; k < kSongColumns; ++k) {
        std::u16string column;
        column.reserve(kColumnCells);
        column += text.View().substr(static_cast<size_t>(ColumnStart(patterns, k)), stored);
        column += EmptyColumn(k).View().substr(stored);
        song.columns[k] = String(std::move(column));
    }

    song.order = Array<int>(kOrderEntries);
    for (int j = 0; j < kOrderEntries; ++j) song.order[j] = TextCharAt(text, OrderStart(patterns) + j);

    song.instruments = Array<int>(kStoredInstrumentEntries);
    for (int j = 0; j < kStoredInstrumentEntries; ++j) song.instruments[j] = TextCharAt(text, InstrumentStart(patterns) + j);

    // A text that ends inside the descriptions gives the fields it does not reach empty.
    for (int i = 1; i <= kStoredDescriptions; ++i)
        song.descriptions[i - 1] = TextSlice(text, DescriptionStart(patterns, i), DescriptionStart(patterns, i + 1));
    return true;
}

void ApplyLoadedSong(const LoadedSong& song)
{
    songLengthRows = song.lengthRows;
    songSpeed = song.speed;
    for (int k = 0; k < kSongColumns; ++k) songColumns[k] = song.columns[k];
    for (int j = 0; j < kOrderEntries; ++j) orderList[j] = song.order[j];
    for (int j = 0; j < kStoredInstrumentEntries; ++j) instrumentTable[j] = song.instruments[j];
    for (int i = 1; i <= kStoredDescriptions; ++i) instrumentDescriptions[i] = song.descriptions[i - 1];
}

String SongNameFromPath(const String& path)
{
    // The last "/" with "songs" right before it: the dialog gives the system's path, where a
    // backslash is a character of a name ("songs\x.dat" is a file of the songs folder).
    static const String kSongsFolder = TextFromLiteral(kSongsFolderName);
    const int folderLength = TextLength(kSongsFolder);
    for (int b = TextLength(path) - 1; b >= folderLength; --b) {
        const int c = TextCharAt(path, b);
        if (c == '/' && TextEquals(TextSlice(path, b - folderLength, b), kSongsFolder)) return TextSlice(path, b + 1);
    }
    return TextSlice(path, 1);
}
