#include "song/cell_codecs.h"

std::optional<int> NoteKeyValue(int code)
{
    for (const NoteKey& noteKey : noteKeyMap) {
        if (noteKey.key == code) return noteKey.value;
    }
    return std::nullopt;
}

int NoteValueAt(const String& column, int index)
{
    // Reads the cell in place, with no slice made: 0 past the end or for a character that is no key.
    if (index < 0 || index >= column.Length()) return 0;
    return NoteKeyValue(column.CharAt(index)).value_or(0);
}

// Only the key's first character counts.
int NoteValueOfKey(const String& key) { return NoteValueAt(key, 0); }

int HexDigitValue(const String& cell)
{
    int value = TextToInt(cell);
    if (cell.Length() == 1) {
        const int c = cell.CharAt(0);
        if (c >= 'a' && c <= 'f') value = 10 + (c - 'a');
        if (c >= 'A' && c <= 'F') value = 10 + (c - 'A');
    }
    return value;
}

String HexDigitText(int value)
{
    if (value >= 10 && value <= 15) return TextFromChar('A' + (value - 10));
    return TextFromInt(value);
}

static int CellCode(const String& column, int index)
{
    return index >= 0 && index < column.Length() ? column.CharAt(index) : 0;
}

int DecimalDigitAt(const String& column, int index)
{
    // TextToInt reads a character by its low byte.
    const int low = CellCode(column, index) & 0xFF;
    return low >= '0' && low <= '9' ? low - '0' : 0;
}

int HexDigitAt(const String& column, int index)
{
    // The letters are compared as whole characters, as HexDigitValue compares the text.
    const int code = CellCode(column, index);
    if (code >= 'a' && code <= 'f') return 10 + (code - 'a');
    if (code >= 'A' && code <= 'F') return 10 + (code - 'A');
    return DecimalDigitAt(column, index);
}
