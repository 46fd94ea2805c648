// The start-up screen as the real window shows it, against pixels composed here from
// the font picture: blending, texture filtering or a pixel's offset in the replay shows.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace {

struct FontPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool Load(const std::string& path)
    {
        int n = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &n, 4);
        if (pixels == nullptr) return false;
        rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
        stbi_image_free(pixels);
        return width == 96 * 11 && height == 12;
    }
};

// A reference of the screen built from the same primitives, blended as the framework
// promises: opaque rectangles, glyphs of 11 x 12 cells multiplied by the colour.
class Reference {
public:
    Reference() : rgb_(static_cast<size_t>(kKloxWindowWidth) * kKloxWindowHeight) {}

    void FillRect(int x, int y, int w, int h, KloxRgb c)
    {
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) Put(px, py, c, 255);
        }
    }

    void DrawText(const FontPicture& font, const std::string& text, int x, int y, KloxRgb c)
    {
        for (unsigned char ch : text) {
            if (ch < 32 || ch > 127) continue;
            const int cellX = (ch - 32) * 11;
            for (int gy = 0; gy < 12; ++gy) {
                for (int gx = 0; gx < 11; ++gx) {
                    const unsigned char* p = &font.rgba[(static_cast<size_t>(gy) * font.width + cellX + gx) * 4];
                    Put(x + gx, y + gy, {c.r * p[0] / 255, c.g * p[1] / 255, c.b * p[2] / 255}, p[3]);
                }
            }
            x += 11;
        }
    }

    KloxRgb At(int x, int y) const { return rgb_[static_cast<size_t>(y) * kKloxWindowWidth + x]; }
    // Pixels blended with a partial alpha may differ by one step of rounding.
    bool Partial(int x, int y) const { return partial_[static_cast<size_t>(y) * kKloxWindowWidth + x]; }

private:
    void Put(int x, int y, KloxRgb c, int a)
    {
        if (x < 0 || y < 0 || x >= kKloxWindowWidth || y >= kKloxWindowHeight || a == 0) return;
        KloxRgb& d = rgb_[static_cast<size_t>(y) * kKloxWindowWidth + x];
        d = {(c.r * a + d.r * (255 - a) + 127) / 255, (c.g * a + d.g * (255 - a) + 127) / 255,
             (c.b * a + d.b * (255 - a) + 127) / 255};
        partial_[static_cast<size_t>(y) * kKloxWindowWidth + x] = a != 255;
    }

    std::vector<KloxRgb> rgb_;
    std::vector<bool> partial_ = std::vector<bool>(static_cast<size_t>(kKloxWindowWidth) * kKloxWindowHeight);
};

const KloxRgb kFrame{86, 60, 106}, kTopBar{38, 38, 38}, kBlack{0, 0, 0}, kHighlight{71, 53, 85};
const KloxRgb kHeader{128, 128, 128}, kStatus{171, 37, 104}, kCursor{143, 31, 87}, kBeat{113, 110, 126};

// Compares one region pixel by pixel; reports the first few differences.
void ExpectRegion(const KloxPicture& shot, const Reference& expected, int x0, int y0, int x1, int y1,
                  const char* what)
{
    int differences = 0, inked = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const KloxRgb got = shot.At(x, y), want = expected.At(x, y);
            if (!(want == kTopBar || want == kBlack || want == kFrame)) ++inked;
            const int slack = expected.Partial(x, y) ? 1 : 0;
            if (std::abs(got.r - want.r) > slack || std::abs(got.g - want.g) > slack ||
                std::abs(got.b - want.b) > slack) {
                if (++differences <= 5) ADD_FAILURE() << what << " at (" << x << ", " << y << "): got "
                                                      << ::testing::PrintToString(got) << ", expected "
                                                      << ::testing::PrintToString(want);
            }
        }
    }
    EXPECT_EQ(differences, 0) << what;
    // The region must hold some glyph pixels, or the comparison proves nothing.
    EXPECT_GT(inked, 20) << what;
}

}  // namespace

TEST(Screenshot, StartUpScreenMatchesTheComposedPixels)
{
    FontPicture font;
    ASSERT_TRUE(font.Load(std::string(KLOX_BUILD_DIR) + "/data/tavifont.png"));

    KloxProcess klox;
    ASSERT_TRUE(klox.Start());
    ASSERT_TRUE(klox.WaitForWindow()) << klox.StdErr();
    // The first frames may take a while on a busy machine: wait for the frame colour.
    ASSERT_TRUE(WaitUntil([&] { return klox.Capture().At(1, 200) == kFrame; }, 10.0)) << klox.StdErr();
    klox.WaitFrames(5);
    const KloxPicture shot = klox.Capture();
    ASSERT_EQ(shot.width, kKloxWindowWidth);
    ASSERT_EQ(shot.height, kKloxWindowHeight);

    // The frame boxes at sample points away from any text.
    struct Sample {
        int x, y;
        KloxRgb colour;
    } samples[] = {
        {0, 0, kFrame},        {1, 200, kFrame},      {639, 474, kFrame},   {300, 200, kBlack},
        {2, 398, kBlack},      {381, 14, kHighlight}, {381, 24, kHighlight}, {305, 26, kBlack},
        {303, 200, kFrame},    {304, 400, kFrame},    {639, 13, kTopBar},   {2, 13, kTopBar},
        {394, 122, kBlack},    {629, 139, kBlack},    {4, 457, kBlack},     {388, 440, kBlack},
        {382, 200, kFrame},    {630, 122 - 1, kFrame},
        // The four meters at their 2-pixel floor, bottom edge at y 348.
        {407, 347, {81, 93, 149}}, {422, 346, {81, 93, 149}}, {422, 345, kFrame}, {407, 348, kFrame},
        {473, 346, {81, 93, 149}}, {488, 347, {81, 93, 149}}, {489, 347, kFrame},
    };
    for (const Sample& s : samples) EXPECT_EQ(shot.At(s.x, s.y), s.colour) << "at (" << s.x << ", " << s.y << ")";

    // The same layers of the first frame that lie under the compared texts.
    Reference expected;
    expected.FillRect(0, 0, 640, 475, kFrame);
    expected.FillRect(2, 0, 640, 14, kTopBar);
    expected.FillRect(2, 14, 380, 385, kBlack);
    expected.DrawText(font, "POS CHN1  CHN2  CHN3  CHN4  POS ## Status: ", 0, -1, kHeader);
    expected.DrawText(font, std::string(43, ' ') + "Standby...", 0, -1, kStatus);
    expected.DrawText(font, " [", 33, 12, kCursor);
    expected.DrawText(font, "00: ---00 ---00 ---00 ---00", 0, 12, kBeat);

    // "Status: " (characters 35 to 42 of the header), clipped by the window's top edge.
    ExpectRegion(shot, expected, 385, 0, 473, 11, "\"Status: \"");
    ExpectRegion(shot, expected, 473, 0, 583, 11, "\"Standby...\"");
    // The first pattern line over the text cursor's "[" and the top bar's last two rows.
    ExpectRegion(shot, expected, 0, 12, 297, 24, "first pattern line");

    if (HasFailure()) shot.SavePpm(::testing::TempDir() + "klox_startup_screen.ppm");
    ASSERT_TRUE(klox.RequestClose());
    EXPECT_EQ(klox.WaitExit(), 0) << klox.StdErr();
}
