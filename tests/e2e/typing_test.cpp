// Typing into the pattern grid of the real program with real key events.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pattern_text.h"

namespace {

class TypingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        font = LoadPatternFont(std::string(KLOX_BUILD_DIR) + "/data");
    }
    // Sends one key and gives the tracker a few updates to take it.
    void KeyAndWait(const std::string& key)
    {
        ASSERT_TRUE(klox.Key(key)) << key;
        klox.WaitFrames(6);
    }
    void TypeAndWait(const std::string& text)
    {
        ASSERT_TRUE(klox.Type(text)) << text;
        klox.WaitFrames(6);
    }

    KloxProcess klox;
    c_Font* font = nullptr;
};

TEST_F(TypingTest, TypedNotesAndVolumeDigitsAppearInThePatternGrid)
{
    ASSERT_NE(font, nullptr) << "the build's data folder holds no usable tavifont.png";
    ASSERT_EQ(font->cellWidth, 11);
    ASSERT_TRUE(klox.Start());
    ASSERT_TRUE(klox.WaitForWindow()) << klox.StdErr();
    // The first frames may still be black while a slow build starts up: wait for the window frame colour.
    ASSERT_TRUE(WaitUntil([&] { return klox.Capture().At(0, 200) == (KloxRgb{86, 60, 106}); }, 15.0));
    klox.WaitFrames(10);

    const std::string empty = "---00 ---00 ---00 ---00";
    const KloxPicture before = klox.Capture();
    EXPECT_EQ(CompareText(before, *font, "01: " + empty, 0, 24), "");

    KeyAndWait("space");  // edit mode
    TypeAndWait("y");     // row 00, voice 1: C-2, instrument 1, volume 0 turned into 8
    TypeAndWait("e");     // row 01: E-3
    KeyAndWait("Right");  // the volume column of voice 1
    KeyAndWait("Up");
    KeyAndWait("Up");
    TypeAndWait("f");  // row 00 volume F
    TypeAndWait("3");  // row 01 volume 3
    KeyAndWait("Tab");
    KeyAndWait("Left");  // the note column of voice 2, row 02
    TypeAndWait("<");
    KeyAndWait("space");  // standby: no cursor bar behind the lines
    klox.WaitFrames(4);

    const KloxPicture shot = klox.Capture();
    const struct {
        int line;
        std::string text;
    } lines[] = {
        {0, "00: C-2F1 ---00 ---00 ---00"},
        {1, "01: E-331 ---00 ---00 ---00"},
        {2, "02: ---00 {|}81 ---00 ---00"},
        {5, "05: " + empty},
    };
    for (const auto& l : lines) {
        const std::string mismatch = CompareText(shot, *font, l.text, 0, 12 + 12 * l.line);
        EXPECT_EQ(mismatch, "") << "line " << l.line;
        if (!mismatch.empty()) shot.SavePpm(::testing::TempDir() + "typing_test_failure.ppm");
    }

    ASSERT_TRUE(klox.RequestClose());
    EXPECT_EQ(klox.WaitExit(), 0) << klox.StdErr();
}

}  // namespace
