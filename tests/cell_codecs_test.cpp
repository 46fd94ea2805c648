#include <gtest/gtest.h>

#include "song/cell_codecs.h"
#include "song/song_tables.h"
#include "frontend/startup.h"
#include "tests/test_support.h"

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
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(U(HexDigitText(v)), digits[v]);
        EXPECT_EQ(HexDigitValue(HexDigitText(v)), v);
    }
    EXPECT_EQ(U(HexDigitText(16)), "16");
    EXPECT_EQ(U(HexDigitText(-1)), "-1");
}

TEST(CellCodecs, CellsReadInPlaceAsTheirSlicesDecode)
{
    // Every kind of character a loaded file may hold, including codes whose low byte is a digit.
    const std::u16string cells = u"0379aAfFgG .+<~\u0137\u0138\u0146\u0161\u3033\uFF41";
    const String column{std::u16string(cells)};
    for (int i = 0; i <= column.Length(); ++i) {  // the last index lies past the end
        const String slice = TextSlice(column, i, i + 1);
        EXPECT_EQ(DecimalDigitAt(column, i), TextToInt(slice)) << i;
        EXPECT_EQ(HexDigitAt(column, i), HexDigitValue(slice)) << i;
        EXPECT_EQ(NoteValueAt(column, i), NoteValueOfKey(slice)) << i;
    }
    EXPECT_EQ(DecimalDigitAt(column, -1), 0);
    EXPECT_EQ(HexDigitAt(String(), 0), 0);
}

TEST(CellCodecs, EmptyPatternDecodesAsNothing)
{
    StartTracker();
    for (int v = 1; v <= 4; ++v) {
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
    EXPECT_EQ(NoteValueAt(noteColumn1, 0), 0);
    EXPECT_EQ(HexDigitValue(TextSlice(volumeColumn3, 5, 6)), 0);
    orderList[255] = 7;
    EXPECT_EQ(orderList[255], 7);
    EXPECT_EQ(InstrumentParam(15, kWav), 0);
    EXPECT_EQ(InstrumentParam(31, kSpd), instrumentTable[253]);
}
