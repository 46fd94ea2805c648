#include "song/song_tables.h"

String EmptyPatterns(int columnIndex, int patterns)
{
    const char16_t cell = columnIndex < 4 ? u'.' : u'0';
    return String(std::u16string(static_cast<size_t>(patterns > 0 ? patterns * kPatternRows : 0), cell));
}

String EmptyColumn(int columnIndex)
{
    // Built once per kind: every empty column of the run shares these characters.
    static const String emptyNotes = EmptyPatterns(0, kPatternCount);
    static const String emptyDigits = EmptyPatterns(4, kPatternCount);
    return columnIndex < 4 ? emptyNotes : emptyDigits;
}

void InitSongTables()
{
    for (String& column : songColumns) column = String();
    orderList = Array<int>(kOrderEntries);
    initialOrderText = String();
    instrumentTable = Array<int>(kInstrumentEntries);
    instrumentDescriptions = Array<String>(kDescriptionEntries);
    songLengthRows = kPatternRows;  // one position
    songSpeed = 4;
    songFileName = String();
}
