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

namespace {

// The value of the first hex letter, "A" or "a"; the letters run up to the digit kHexBase - 1.
constexpr int kFirstHexLetterValue = 10;

// The value of a hex letter of either case, none for any other character.
std::optional<int> HexLetterValue(int code)
{
    if (code >= 'a' && code <= 'f') return kFirstHexLetterValue + (code - 'a');
    if (code >= 'A' && code <= 'F') return kFirstHexLetterValue + (code - 'A');
    return std::nullopt;
}

int CellCode(const String& column, int index) { return index >= 0 && index < column.Length() ? column.CharAt(index) : 0; }

}  // namespace

int HexDigitValue(const String& cell)
{
    int value = TextToInt(cell);
    if (cell.Length() == 1) value = HexLetterValue(cell.CharAt(0)).value_or(value);
    return value;
}

String HexDigitText(int value)
{
    if (value >= kFirstHexLetterValue && value < kHexBase) return TextFromChar('A' + (value - kFirstHexLetterValue));
    return TextFromInt(value);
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
    if (const std::optional<int> letter = HexLetterValue(code)) return *letter;
    return DecimalDigitAt(column, index);
}
