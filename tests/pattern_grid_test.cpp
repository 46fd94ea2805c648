/*
 * These tests draw the pattern grid on its own and read its draw list back as 32 pattern lines and
 * 32 order lines, each with the colour set before it. Each test writes cells or sets the mode,
 * position, row and pattern base, and then checks the drawn text and colours. Together they cover
 * how cells are shown, how play mode scrolls into the following pattern, what is shown past the
 * last pattern, and how the order column follows the position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/pattern_grid.h"
#include "frontend/tracker_state.h"
#include "platform/gfx/gfx.h"
#include "player/sequencer.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

// The text of one draw call, with the colour that was set before it.
struct Line {
    std::string text;
    float r, g, b;
};

class PatternGrid : public TrackerTest {
protected:
    // Draws the step alone and splits it into the pattern lines and the order lines.
    void Draw()
    {
        // Starts a new frame, so the list holds only the calls of this step.
        GfxBeginFrame();
        DrawPatternGrid();
        patternLines.clear();
        orderLines.clear();
        const std::vector<c_DrawCall>& calls = GfxDrawList();
        // There are 32 lines of four calls each: colour, pattern text, colour, order text.
        ASSERT_EQ(calls.size(), 128u);
        for (int i = 0; i < 32; ++i) {
            // Pattern text is drawn at x 0 and order text at x 297, with line i at y 12 + 12i for
            // both.
            const c_DrawCall& pattern = calls[4 * i + 1];
            const c_DrawCall& order = calls[4 * i + 3];
            ASSERT_EQ(calls[4 * i].kind, c_DrawCall::Color);
            ASSERT_EQ(calls[4 * i + 2].kind, c_DrawCall::Color);
            ASSERT_EQ(pattern.kind, c_DrawCall::Text);
            ASSERT_EQ(order.kind, c_DrawCall::Text);
            EXPECT_EQ(pattern.x, 0.0f);
            EXPECT_EQ(order.x, 297.0f);
            EXPECT_EQ(pattern.y, 12.0f + 12.0f * i);
            EXPECT_EQ(order.y, 12.0f + 12.0f * i);
            patternLines.push_back({U(pattern.text), pattern.r, pattern.g, pattern.b});
            orderLines.push_back({U(order.text), order.r, order.g, order.b});
        }
        // The step leaves the text colour set.
        int r, g, b;
        GfxCurrentColor(r, g, b);
        EXPECT_EQ(r, 148);
        EXPECT_EQ(g, 144);
        EXPECT_EQ(b, 164);
    }

    static bool IsBeat(const Line& line)
    {
        // Beat rows use this colour. The floats are compared exactly, so a change of even one
        // rounding step in the grid's colour maths fails the test.
        return line.r == 113.84615f && line.g == 110.76923f && line.b == 126.15385f;
    }
    static bool IsText(const Line& line) { return line.r == 148.0f && line.g == 144.0f && line.b == 164.0f; }

    // Writes one cell of voice v: note key, volume, instrument and octave characters.
    static void PutCell(int v, int cell, char16_t note, char16_t volume, char16_t instrument, char16_t octave)
    {
        SetCell(NoteColumn(v), cell, note);
        SetCell(VolumeColumn(v), cell, volume);
        SetCell(InstrumentColumn(v), cell, instrument);
        SetCell(OctaveColumn(v), cell, octave);
    }

    std::vector<Line> patternLines, orderLines;
};

// Gives the low byte as two uppercase hex digits: 300 is 0x12C and becomes "2C", as the order line
// for entry 300 expects.
std::string Hex2(int v)
{
    static const char* digits = "0123456789ABCDEF";
    return {digits[(v >> 4) & 15], digits[v & 15]};
}

}  // namespace

TEST_F(PatternGrid, NewSongShowsEmptyRowsAndZeroOrder)
{
    ASSERT_NO_FATAL_FAILURE(Draw());
    for (int i = 0; i < 32; ++i) {
        // Each line is the row label and four empty voice groups, 27 characters long. Rows 0, 4, 8
        // and so on get the beat colour.
        EXPECT_EQ(patternLines[i].text, Hex2(i) + ": ---00 ---00 ---00 ---00") << i;
        EXPECT_EQ(patternLines[i].text.size(), 27u);
        EXPECT_EQ(IsBeat(patternLines[i]), i % 4 == 0) << i;
        EXPECT_EQ(IsText(patternLines[i]), i % 4 != 0) << i;
        EXPECT_EQ(orderLines[i].text, std::string(" ").append(Hex2(i)).append(": 00")) << i;
        EXPECT_TRUE(IsText(orderLines[i])) << i;
    }
}

TEST_F(PatternGrid, CellsShowAsStored)
{
    PutCell(2, 0, u'y', u'8', u'1', u'2');
    PutCell(4, 1, u'<', u'F', u'A', u'3');
    // The expectations show a '-' key at octave 1 drawn as "End".
    PutCell(1, 2, u'-', u'0', u'0', u'1');
    // An octave cell "5" drops the note text: the group is "81" and the others move left.
    PutCell(1, 3, u'y', u'8', u'1', u'5');
    PutCell(3, 4, u'Q', u'9', u'9', u'2');
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_EQ(patternLines[0].text, "00: ---00 C-281 ---00 ---00");
    EXPECT_EQ(patternLines[1].text, "01: ---00 ---00 ---00 {|}FA");
    EXPECT_EQ(patternLines[2].text, "02: End00 ---00 ---00 ---00");
    EXPECT_EQ(patternLines[3].text, "03: 81 ---00 ---00 ---00");
    EXPECT_EQ(patternLines[4].text, "04: ---00 ---00 ???99 ---00");
}

// Line i shows row (5 + i) % 32. Past row 31 the lines continue into pattern 4, the pattern after
// patternBase / 32, and not into pattern 9, which order entry 1 holds.
TEST_F(PatternGrid, PlayingScrollsIntoTheNextPatternInTheColumns)
{
    trackerMode = kModePlay;
    orderList[0] = 3;
    orderList[1] = 9;  // not what the lines past row 31 show
    patternBase = 3 * 32;
    patternRow = 5;
    PutCell(1, 4 * 32 + 0, u'y', u'8', u'1', u'2');
    // This cell must not appear, since the grid never reads order entry 1.
    PutCell(1, 9 * 32 + 0, u'p', u'8', u'1', u'2');
    ASSERT_NO_FATAL_FAILURE(Draw());
    for (int i = 0; i < 32; ++i) {
        const int row = (5 + i) % 32;
        EXPECT_EQ(patternLines[i].text.substr(0, 4), Hex2(row) + ": ") << i;
        // Lines 3, 7, ..., 31: rows 8, ..., 28 of pattern 3, then rows 0 and 4 of pattern 4.
        EXPECT_EQ(IsBeat(patternLines[i]), i % 4 == 3) << i;
    }
    EXPECT_EQ(patternLines[0].text.substr(0, 2), "05");
    EXPECT_EQ(patternLines[27].text, "00: C-281 ---00 ---00 ---00");
    EXPECT_EQ(patternLines[31].text.substr(0, 2), "04");
    EXPECT_EQ(orderLines[0].text, " 00: 03");
    EXPECT_EQ(orderLines[1].text, " 01: 09");
}

TEST_F(PatternGrid, LastPatternShowsOnlyLabelsPastTheColumns)
{
    trackerMode = kModePlay;
    patternBase = 255 * 32;
    patternRow = 10;
    ASSERT_NO_FATAL_FAILURE(Draw());
    for (int i = 0; i < 22; ++i) EXPECT_EQ(patternLines[i].text, Hex2(10 + i) + ": ---00 ---00 ---00 ---00") << i;
    for (int i = 22; i < 32; ++i) {
        EXPECT_EQ(patternLines[i].text, Hex2(i - 22) + ":    ") << i;
        EXPECT_EQ(IsBeat(patternLines[i]), (i - 22) % 4 == 0) << i;
    }
}

// A pattern past the columns draws only labels, and its order entry is shown by its low byte.
TEST_F(PatternGrid, PatternNumberPastTheColumnsShowsOnlyLabels)
{
    // An order entry of 256 or more can come from a song file.
    orderList[0] = 300;
    patternBase = 300 * 32;
    ASSERT_NO_FATAL_FAILURE(Draw());
    for (int i = 0; i < 32; ++i) EXPECT_EQ(patternLines[i].text, Hex2(i) + ":    ") << i;
    EXPECT_EQ(orderLines[0].text, " 00: 2C");
}

TEST_F(PatternGrid, EditModeShowsThePatternOfTheCurrentPosition)
{
    trackerMode = kModeEdit;
    orderPosition = 2;
    orderList[2] = 7;
    patternBase = 7 * 32;
    PutCell(3, 7 * 32 + 31, u'c', u'4', u'2', u'1');
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_EQ(patternLines[0].text.substr(0, 2), "00");
    EXPECT_EQ(patternLines[31].text, "1F: ---00 ---00 E-142 ---00");
    EXPECT_EQ(orderLines[0].text, " 02: 07");
    EXPECT_EQ(orderLines[31].text, " 21: 00");
}

TEST_F(PatternGrid, OrderColumnFollowsThePosition)
{
    struct Case {
        int position;
        int line;
        const char* text;
    } cases[] = {
        {16, 0, " 10: AB"}, {16, 31, " 2F: 00"}, {224, 31, " FF: 05"},
        // Past the last entry of the list: the label alone, the list is not read.
        {225, 31, " 00: "},  {255, 0, " FF: 05"}, {255, 1, " 00: "},   {255, 31, " 1E: "},
    };
    orderList[16] = 171;
    orderList[255] = 5;
    for (const Case& c : cases) {
        orderPosition = c.position;
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(orderLines[c.line].text, c.text) << c.position << " line " << c.line;
    }
}
