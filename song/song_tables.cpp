/*
 * Builds empty cell columns and gives the song tables their starting values.
 */
#include "song/song_tables.h"

String EmptyPatterns(int columnIndex, int patterns)
{
    const char16_t cell = IsNoteColumn(columnIndex) ? kEmptyNoteKey : u'0';
    // Example: 3 patterns give 96 cells, and zero or a negative count gives the empty text.
    return String(std::u16string(static_cast<size_t>(patterns > 0 ? patterns * kPatternRows : 0), cell));
}

String EmptyColumn(int columnIndex)
{
    // Built once per kind: every empty column of the run shares these characters.
    static const String kEmptyNotes = EmptyPatterns(ColumnIndex(kNoteColumns, 1), kPatternCount);
    static const String kEmptyDigits = EmptyPatterns(ColumnIndex(kVolumeColumns, 1), kPatternCount);
    return IsNoteColumn(columnIndex) ? kEmptyNotes : kEmptyDigits;
}

void InitSongTables()
{
    // Every column starts as the empty text rather than as kColumnCells empty cells.
    for (String& column : songColumns) column = String();
    orderList = Array<int>(kOrderEntries);
    initialOrderText = String();
    instrumentTable = Array<int>(kInstrumentEntries);
    instrumentDescriptions = Array<String>(kDescriptionEntries);
    songLengthRows = kPatternRows;  // one position
    songSpeed = 4;
    songFileName = String();
}
