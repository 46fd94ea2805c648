// Typing into the pattern grid of the real program with real key events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/file.h"
#include "platform/gfx.h"
#include "tests/e2e/e2e_support.h"

namespace {

// How strongly a glyph pixel of the font covers its cell: 0 transparent or black, 1 opaque white.
float GlyphInk(const c_Font& font, int code, int dx, int dy)
{
    const c_Font::Glyph& g = font.glyphs[code - 32];
    if (dx >= g.w || dy >= g.h) return 0.0f;
    const c_Image& picture = *font.picture;
    const unsigned char* p = &picture.rgba[(static_cast<size_t>(g.y + dy) * picture.width + (g.x + dx)) * 4];
    return (p[3] / 255.0f) * (std::max({p[0], p[1], p[2]}) / 255.0f);
}

// Compares the screen under a text drawn at (x, y) with the font's glyphs: clear ink must be lit,
// clear background must stay black. Only pixels inside the black pattern area are judged.
// Returns the first mismatch as text, or "" when the text is shown.
std::string CompareText(const KloxPicture& shot, const c_Font& font, const std::string& text, int x, int y)
{
    for (size_t n = 0; n < text.size(); ++n) {
        const int code = static_cast<unsigned char>(text[n]);
        for (int dy = 0; dy < font.cellHeight; ++dy) {
            for (int dx = 0; dx < font.cellWidth; ++dx) {
                const int px = x + 11 * static_cast<int>(n) + dx;
                const int py = y + dy;
                if (px < 2 || px >= 303 || py < 14 || py >= 399) continue;
                const float ink = GlyphInk(font, code, dx, dy);
                const KloxRgb c = shot.At(px, py);
                const int level = std::max({c.r, c.g, c.b});
                if ((ink >= 0.8f && level < 60) || (ink <= 0.2f && level > 30)) {
                    return "character " + std::to_string(n) + " '" + text[n] + "' of \"" + text + "\" at pixel (" +
                           std::to_string(px) + ", " + std::to_string(py) + ")";
                }
            }
        }
    }
    return "";
}

class TypingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileSetDataFolder(std::string(KLOX_BUILD_DIR) + "/data");
        font = GfxLoadCellFont(TextFromLiteral("tavifont.png"), false);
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
