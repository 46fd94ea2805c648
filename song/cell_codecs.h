// What the characters of the pattern cells mean: note keys and hex digits.
#pragma once
#include <optional>

#include "platform/files/text.h"

// Hex digits: the volume and instrument cells, and the two halves of the SWP/AMT field.
constexpr int kHexBase = 16;

constexpr int noteSlideDown = 127;
constexpr int noteOff = 128;
constexpr int noteSlideUp = 129;
constexpr int notePatternBreak = 130;
constexpr int noteEmpty = 255;

struct NoteKey {
    char16_t key;
    int value;
};
// The key of an empty note cell, which every empty note column is made of.
constexpr char16_t kEmptyNoteKey = u'.';
// The 34 note keys and their note values, in table order.
inline constexpr NoteKey noteKeyMap[] = {
    {u'<', noteOff}, {kEmptyNoteKey, noteEmpty}, {u'y', 0},  {u's', 1},  {u'x', 2},  {u'd', 3},  {u'c', 4},   {u'v', 5},   {u'g', 6},
    {u'b', 7},   {u'h', 8},   {u'n', 9},  {u'j', 10}, {u'm', 11}, {u'q', 12}, {u'2', 13},  {u'w', 14},  {u'3', 15},
    {u'e', 16},  {u'r', 17},  {u'5', 18}, {u't', 19}, {u'6', 20}, {u'z', 21}, {u'7', 22},  {u'u', 23},  {u'i', 24},
    {u'9', 25},  {u'o', 26},  {u'0', 27}, {u'p', 28}, {u'+', noteSlideDown}, {u'#', noteSlideUp}, {u'-', notePatternBreak},
};

// The one lookup in noteKeyMap: the note value of a cell character, none when it is no key.
std::optional<int> NoteKeyValue(int code);
// The decoders: 0 for a character that is no key, and for a cell past the column's end.
int NoteValueOfKey(const String& key);
int NoteValueAt(const String& column, int index);
int HexDigitValue(const String& cell);
String HexDigitText(int value);

// Cells read in place, with the results the decoders give for the cell's one-character
// slice (so a cell past the column's end reads as the empty text: 0).
int DecimalDigitAt(const String& column, int index);  // TextToInt of the cell
int HexDigitAt(const String& column, int index);      // HexDigitValue of the cell
