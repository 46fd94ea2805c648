#include <gtest/gtest.h>

#include "frontend/cell_format.h"
#include "tests/test_support.h"

TEST(CellFormat, HexByteTextShowsTheLowByteInUpperCase)
{
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "00"},   {9, "09"},   {10, "0A"},   {31, "1F"},   {171, "AB"},  {255, "FF"},
        {256, "00"}, {300, "2C"}, {4095, "FF"}, {-1, "FF"},   {-256, "00"}, {2147483647, "FF"},
        {-2147483647 - 1, "00"},
    };
    for (const Case& c : cases) EXPECT_EQ(U(HexByteText(c.value)), c.text) << c.value;
}

TEST(CellFormat, NoteNameTextsAreTheSemitonesThenTheSpecials)
{
    ASSERT_EQ(noteNameTexts.Length(), 71);
    EXPECT_EQ(U(noteNameTexts[0]), "C-0");
    EXPECT_EQ(U(noteNameTexts[13]), "C#1");
    EXPECT_EQ(U(noteNameTexts[27]), "D#2");
    EXPECT_EQ(U(noteNameTexts[64]), "E-5");
    const char* specials[] = {"???", "{|}", "---", "-dn", "-up", "End"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(U(noteNameTexts[65 + k]), specials[k]);
    for (int k = 0; k < 71; ++k) EXPECT_EQ(noteNameTexts[k].Length(), 3) << k;
}

TEST(CellFormat, NoteCellTextOfOneCell)
{
    struct Case {
        const char* key;
        const char* octave;
        const char* text;
    } cases[] = {
        // Empty cells, whatever the octave digit.
        {".", "0", "---"}, {".", "1", "---"}, {".", "2", "---"}, {".", "3", "---"},
        {"y", "2", "C-2"}, {"y", "0", "C-0"}, {"y", "1", "C-1"}, {"y", "3", "C-3"},
        {"0", "0", "D#2"}, {"p", "3", "E-5"}, {"p", "0", "E-2"}, {"q", "0", "C-1"},
        {"u", "0", "B-1"}, {"i", "0", "C-2"}, {"9", "1", "C#3"}, {"m", "2", "B-2"},
        // The special texts stand for every octave digit.
        {"<", "3", "{|}"}, {"<", "0", "{|}"}, {"-", "1", "End"}, {"+", "2", "-dn"}, {"#", "0", "-up"},
        // No note key: upper case, or a character the decoder would read as 0.
        {"Y", "2", "???"}, {"Q", "2", "???"}, {"a", "2", "???"}, {"k", "0", "???"}, {"1", "1", "???"},
        // An octave digit other than "0" to "3" hides the whole cell.
        {"y", "4", ""},    {"y", "9", ""},    {".", "A", ""},    {"<", " ", ""},    {"y", "/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(NoteCellText(T(c.key), 0, T(c.octave))), c.text) << c.key << " at octave " << c.octave;
    }
}

TEST(CellFormat, NoteCellTextReadsInsideTheColumnsOnly)
{
    const String notes = T(".yp");
    const String octaves = T("0123");
    EXPECT_EQ(U(NoteCellText(notes, 1, octaves)), "C-1");
    EXPECT_EQ(U(NoteCellText(notes, 2, octaves)), "E-4");
    // Past the end of the octave column: empty.
    EXPECT_EQ(U(NoteCellText(notes, 4, octaves)), "");
    EXPECT_EQ(U(NoteCellText(notes, 8192, octaves)), "");
    // Past the end of the note column: empty too, though the octave digit is there.
    EXPECT_EQ(U(NoteCellText(notes, 3, octaves)), "");
    EXPECT_EQ(U(NoteCellText(String(), 0, T("2"))), "");
    EXPECT_EQ(U(NoteCellText(T("y"), 0, String())), "");
}
