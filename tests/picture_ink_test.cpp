// The inked part of a picture's source rectangles, by which the replay trims its quads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "platform/gfx/picture_ink.h"

namespace {

// A picture drawn from rows of characters: '.' clear, '#' opaque, '+' partial alpha.
c_Image Picture(const std::vector<std::string>& rows)
{
    c_Image image;
    image.height = static_cast<int>(rows.size());
    image.width = static_cast<int>(rows[0].size());
    std::vector<unsigned char> rgba;
    for (const std::string& row : rows)
        for (char c : row) rgba.insert(rgba.end(), {255, 255, 255, static_cast<unsigned char>(c == '#' ? 255 : c == '+' ? 128 : 0)});
    image.rgba.assign(rgba);
    return image;
}

bool operator==(const c_PictureInk::Box& a, const c_PictureInk::Box& b)
{
    return a.dx == b.dx && a.dy == b.dy && a.w == b.w && a.h == b.h;
}

TEST(PictureInk, TrimsARectangleToItsInkedTexels)
{
    const c_Image image = Picture({
        "..........",
        "..#.......",
        "....#.....",
        "......##..",
        "..........",
    });
    const c_PictureInk ink(image);
    const struct {
        int sx, sy, sw, sh;
        c_PictureInk::Box box;
    } cases[] = {
        {0, 0, 10, 5, {2, 1, 6, 3}},   // the whole picture
        {0, 0, 5, 5, {2, 1, 3, 2}},    // a cell holding two marks
        {5, 0, 5, 5, {1, 3, 2, 1}},
        {2, 1, 1, 1, {0, 0, 1, 1}},    // one inked texel
        {0, 4, 10, 1, {0, 0, 0, 0}},   // a clear row
        {8, 0, 2, 5, {0, 0, 0, 0}},    // a clear column
        {6, 3, 8, 8, {0, 0, 2, 1}},    // reaching past the picture: clipped
        {-3, -2, 6, 4, {5, 3, 1, 1}},  // starting before it
        {10, 0, 3, 3, {0, 0, 0, 0}},   // wholly outside
        {3, 1, 0, 4, {0, 0, 0, 0}},    // empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << ", " << c.sy << ", " << c.sw << " x " << c.sh);
        const c_PictureInk::Box box = ink.Trim(c.sx, c.sy, c.sw, c.sh);
        EXPECT_TRUE(box == c.box) << box.dx << ", " << box.dy << ", " << box.w << " x " << box.h;
        // Asked again (the answer is kept by the rectangle's corner), the same.
        EXPECT_TRUE(ink.Trim(c.sx, c.sy, c.sw, c.sh) == c.box);
    }
    // One corner, two sizes: each measured for itself.
    EXPECT_TRUE(ink.Trim(2, 1, 3, 2) == (c_PictureInk::Box{0, 0, 3, 2}));
    EXPECT_TRUE(ink.Trim(2, 1, 1, 2) == (c_PictureInk::Box{0, 0, 1, 1}));
    EXPECT_TRUE(ink.Trim(2, 1, 3, 2) == (c_PictureInk::Box{0, 0, 3, 2}));
}

TEST(PictureInk, TellsWhetherBlendingMatters)
{
    EXPECT_FALSE(c_PictureInk(Picture({"..#", "##."})).HasPartialAlpha());
    EXPECT_TRUE(c_PictureInk(Picture({"..#", "#+."})).HasPartialAlpha());
    const c_PictureInk partial(Picture({"...", ".+."}));
    EXPECT_TRUE(partial.Trim(0, 0, 3, 2) == (c_PictureInk::Box{1, 1, 1, 1}));
}

TEST(PictureInk, APictureWithoutPixelsHasNoInk)
{
    c_Image broken;
    broken.width = 4;
    broken.height = 4;  // no pixel data
    const c_PictureInk ink(broken);
    EXPECT_TRUE(ink.Trim(0, 0, 4, 4) == (c_PictureInk::Box{0, 0, 0, 0}));
    EXPECT_FALSE(ink.HasPartialAlpha());
}

}  // namespace
