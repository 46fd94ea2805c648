// The real program with its dialog module missing or broken: saving and loading answer as a
// cancelled dialog does, and the program goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pattern_text.h"

namespace fs = std::filesystem;

namespace {

// Compares the status line (43 cells in, clipped by the window's top edge) with the font's glyphs
// of `text` and two blank cells after it. Returns the first mismatch as text, or "".
std::string StatusMismatch(const KloxPicture& shot, const c_Font& font, const std::string& text)
{
    const std::string cells = text + "  ";
    for (size_t n = 0; n < cells.size(); ++n) {
        for (int dy = 1; dy < font.cellHeight; ++dy) {
            for (int dx = 0; dx < font.cellWidth; ++dx) {
                const float ink = GlyphInk(font, static_cast<unsigned char>(cells[n]), dx, dy);
                const KloxRgb c = shot.At(43 * 11 + 11 * static_cast<int>(n) + dx, dy - 1);
                // The status colour's red (171) against the top bar's (38).
                if ((ink >= 0.8f && c.r < 110) || (ink <= 0.2f && c.r > 70))
                    return "character " + std::to_string(n) + " of \"" + text + "\" at (" + std::to_string(dx) +
                           ", " + std::to_string(dy) + ") of its cell";
            }
        }
    }
    return "";
}

TEST(DialogModule, WhenItCannotBeOpenedSavingAndLoadingCountAsCancelled)
{
    const struct {
        const char* what;
        bool replaceWithText;
    } cases[] = {{"module missing", false}, {"module not a library", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = MakeTempFolder("klox-no-dialogs");
        ASSERT_FALSE(folder.empty());
        const std::string exe = CopyKloxTo(folder);
        ASSERT_FALSE(exe.empty());
        const fs::path module = fs::path(folder) / fs::path(KLOX_DIALOGS).filename();
        fs::remove(module);
        if (c.replaceWithText) std::ofstream(module) << "not a shared object\n";
        const fs::path songs = fs::path(folder) / "data" / "songs";
        fs::create_directories(songs);
        c_Font* font = LoadPatternFont((fs::path(folder) / "data").string());
        ASSERT_NE(font, nullptr);

        KloxProcess klox;
        ASSERT_TRUE(klox.Start({exe, {}, folder}));
        ASSERT_TRUE(klox.WaitForWindow()) << klox.StdErr();
        klox.WaitFrames(10);
        ASSERT_TRUE(klox.Click(100, 450));
        klox.WaitFrames(4);
        ASSERT_TRUE(klox.Type("kept.dat", 150));
        ASSERT_TRUE(klox.Key("Return"));
        klox.WaitFrames(6);

        std::string mismatch;
        ASSERT_TRUE(klox.Key("F11"));
        EXPECT_TRUE(WaitUntil([&] { return (mismatch = StatusMismatch(klox.Capture(), *font, "Save Failed...")).empty(); },
                              5.0))
            << mismatch;
        EXPECT_TRUE(fs::is_empty(songs));

        ASSERT_TRUE(klox.Key("F12"));
        EXPECT_TRUE(
            WaitUntil([&] { return (mismatch = StatusMismatch(klox.Capture(), *font, "Loading Failed!")).empty(); },
                      5.0))
            << mismatch;

        EXPECT_TRUE(klox.Running()) << klox.StdErr();
        EXPECT_NE(klox.StdErr().find("klox: no dialogs"), std::string::npos) << klox.StdErr();
        ASSERT_TRUE(klox.RequestClose());
        EXPECT_EQ(klox.WaitExit(), 0) << klox.StdErr();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}

}  // namespace
