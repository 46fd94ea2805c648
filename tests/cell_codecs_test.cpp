/*
 * Checks how single pattern cells decode: note keys to note values, hex and decimal digit cells to
 * numbers, and a column read at an index, where any index outside the column gives 0. The *At
 * readers work on a column in place, and one test proves they agree with slicing one character out
 * and decoding the slice. Two tests check global state, so their setup call must come first:
 * StartTracker leaves every voice's patterns decoding as empty, and InitGlobals alone sizes the
 * song tables and maps an instrument and field to one table entry.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "song/cell_codecs.h"
#include "song/song_tables.h"
#include "frontend/startup.h"
#include "tests/test_support.h"

// Only the first character counts: "qy" reads as "q", 12. Upper case, empty and unlisted
// characters all give 0, the same value as "y", so a 0 cannot tell C-0 from no key.
TEST(CellCodecs, NoteValueOfKey)
{
    struct Case {
        const char* key;
        int value;
    } cases[] = {
        {"y", 0},   {"q", 12},  {"i", 24},  {"p", 28}, {"0", 27}, {"+", 127}, {"<", 128}, {"#", 129}, {"-", 130},
        {".", 255}, {"", 0},    {"a", 0},   {"k", 0},  {"1", 0},  {"/", 0},   {"Y", 0},   {"qy", 12}, {"m", 11},
    };
    for (const Case& c : cases) EXPECT_EQ(NoteValueOfKey(T(c.key)), c.value) << c.key;
}

TEST(CellCodecs, NoteValueAtReadsInsideTheColumnOnly)
{
    // A column built for 256 patterns holds 8192 cells, each ".", which decodes as 255; replacing
    // the last cell with "p" shows index 8191 reads 28 while 8192, one past the end, reads 0.
    String column = TextConcat(EmptyPatterns(0, 256), String());
    ASSERT_EQ(column.Length(), 8192);
    column = TextConcat(TextSlice(column, 0, 8191), T("p"));
    EXPECT_EQ(NoteValueAt(column, 8191), 28);
    EXPECT_EQ(NoteValueAt(column, 8192), 0);
    EXPECT_EQ(NoteValueAt(column, 0), 255);
    EXPECT_EQ(NoteValueAt(String(), 0), 0);
    EXPECT_EQ(NoteValueAt(T("a"), 0), 0);
}

TEST(CellCodecs, HexDigits)
{
    struct Case {
        const char* cell;
        int value;
    } cases[] = {
        {"7", 7},  {"0", 0},  {"9", 9}, {"A", 10}, {"a", 10}, {"F", 15}, {"f", 15}, {"G", 0},
        {" ", 0},  {".", 0},  {"+", 0}, {"", 0},   {"a5", 0}, {"12", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(HexDigitValue(T(c.cell)), c.value) << c.cell;
    const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"};
    const char* lowerDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f"};
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(U(HexDigitText(v)), digits[v]);
        EXPECT_EQ(HexDigitValue(T(digits[v])), v) << digits[v];
        EXPECT_EQ(HexDigitValue(T(lowerDigits[v])), v) << lowerDigits[v];
    }
    EXPECT_EQ(U(HexDigitText(16)), "16");
    EXPECT_EQ(U(HexDigitText(-1)), "-1");
}

TEST(CellCodecs, CellsReadInPlaceAsTheirSlicesDecode)
{
    // Every kind of character a loaded file may hold, including codes whose low byte is a digit
    // (U+0137, U+0138, U+3033: read as a decimal digit) or a hex letter (U+0146, U+0161, U+FF41: not).
    const std::u16string cells = u"0379aAfFgG .+<~\u0137\u0138\u0146\u0161\u3033\uFF41";
    const String column{std::u16string(cells)};
    struct Read {
        int decimal, hex, note;
    };
    const Read expected[] = {
        {0, 0, 27}, {3, 3, 15}, {7, 7, 22}, {9, 9, 25},  {0, 10, 0},  {0, 10, 0},  // 0 3 7 9 a A
        {0, 15, 0}, {0, 15, 0}, {0, 0, 6},  {0, 0, 0},   {0, 0, 0},   {0, 0, 255}, // f F g G space .
        {0, 0, 127}, {0, 0, 128}, {0, 0, 0}, {7, 7, 0},  {8, 8, 0},   {0, 0, 0},   // + < ~ U+0137 U+0138 U+0146
        {0, 0, 0},  {3, 3, 0},  {0, 0, 0},  {0, 0, 0},                             // U+0161 U+3033 U+FF41, past the end
    };
    // expected holds one entry more than cells, for the read at Length(), one past the end, where
    // every reader gives 0.
    ASSERT_EQ(std::size(expected), cells.size() + 1);
    // The loop runs to Length() inclusive so that read past the end is included.
    for (int i = 0; i <= column.Length(); ++i) {
        const String slice = TextSlice(column, i, i + 1);
        const Read& e = expected[i];
        EXPECT_EQ(DecimalDigitAt(column, i), e.decimal) << i;
        EXPECT_EQ(HexDigitAt(column, i), e.hex) << i;
        EXPECT_EQ(NoteValueAt(column, i), e.note) << i;
        EXPECT_EQ(TextToInt(slice), e.decimal) << i;
        EXPECT_EQ(HexDigitValue(slice), e.hex) << i;
        EXPECT_EQ(NoteValueOfKey(slice), e.note) << i;
    }
    // A negative index and an empty column both read 0.
    EXPECT_EQ(DecimalDigitAt(column, -1), 0);
    EXPECT_EQ(HexDigitAt(String(), 0), 0);
}

TEST(CellCodecs, EmptyPatternDecodesAsNothing)
{
    StartTracker();
    for (int v = 1; v <= 4; ++v) {
        // Cells 0, 31, 32 and 8191 cover the start, both sides of a 32-row edge and the last cell
        // of an 8192-cell column.
        for (int cell : {0, 31, 32, 8191}) {
            EXPECT_EQ(NoteValueAt(NoteColumn(v), cell), noteEmpty);
            EXPECT_EQ(HexDigitValue(TextSlice(VolumeColumn(v), cell, cell + 1)), 0);
            EXPECT_EQ(HexDigitValue(TextSlice(InstrumentColumn(v), cell, cell + 1)), 0);
            EXPECT_EQ(TextToInt(TextSlice(OctaveColumn(v), cell, cell + 1)), 0);
        }
    }
}

TEST(SongTables, BeforeCreateEveryCellReadsEmpty)
{
    InitGlobals();
    // Before any song is created the note column is empty, so it reads 0 rather than the 255 of an
    // empty "." cell, while the tables already have their sizes: 256 order entries and 255
    // instrument entries.
    EXPECT_EQ(NoteValueAt(noteColumn1, 0), 0);
    EXPECT_EQ(HexDigitValue(TextSlice(volumeColumn3, 5, 6)), 0);
    EXPECT_EQ(orderList.Length(), 256);
    EXPECT_EQ(instrumentTable.Length(), 255);
    EXPECT_EQ(InstrumentParam(15, kWav), 0);
}

// Instrument i's fields at entries 8i to 8i + 7: WAV, PWM, E2P, SWP and AMT in one, ENV, SPD,
// then the two arpeggio intervals.
TEST(SongTables, InstrumentParamReadsTheEntryOfItsInstrumentAndField)
{
    InitGlobals();
    // Filling entry j with 1000 + j makes each value read name the entry used: instrument 15's
    // kArp2 is 8 × 15 + 7 = 127. Instrument 31's cases stop at kArp1, entry 254, the table's last.
    for (int j = 0; j < instrumentTable.Length(); ++j) instrumentTable[j] = 1000 + j;
    struct Case {
        int instrument, field, entry;
    } cases[] = {
        {0, kWav, 0},     {1, kWav, 8},      {1, kPwm, 9},     {1, kE2p, 10},  {1, kSwpAmt, 11}, {1, kEnv, 12},
        {1, kSpd, 13},    {1, kArp1, 14},    {1, kArp2, 15},   {2, kWav, 16},  {15, kWav, 120},  {15, kArp2, 127},
        {31, kSpd, 253},  {31, kArp1, 254},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstrumentParam(c.instrument, c.field), 1000 + c.entry) << c.instrument << " " << c.field;
}
