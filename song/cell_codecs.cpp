#include "song/cell_codecs.h"

int NoteKeyIndexOfCode(int c)
{
    for (int i = 0; i < 34; ++i) {
        if (noteKeyMap[i].key == c) return i;
    }
    return -1;
}

static int NoteValueOfCell(const String& cell)
{
    const int i = cell.Length() == 1 ? NoteKeyIndexOfCode(cell.CharAt(0)) : -1;
    return i < 0 ? 0 : noteKeyMap[i].value;
}

int NoteValueOfKey(const String& key) { return NoteValueOfCell(TextSlice(key, 0, 1)); }

int NoteValueAt(const String& column, int index)
{
    // Reads the cell in place: the same as decoding its one-character slice.
    if (index < 0 || index >= column.Length()) return 0;
    const int i = NoteKeyIndexOfCode(column.CharAt(index));
    return i < 0 ? 0 : noteKeyMap[i].value;
}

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
