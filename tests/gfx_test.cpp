#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/gfx.h"
#include "tests/test_support.h"

namespace {

c_Image Blank(int width, int height)
{
    c_Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return image;
}

using Bytes = std::vector<unsigned char>;

std::uint32_t Crc32(const unsigned char* data, size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(Bytes& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}

// A 1 x 1 BMP of 24 bits: a picture of a kind the loader does not take.
Bytes MakeBmp()
{
    // The file size, reserved, where the pixels begin; the header's size, 1 x 1, one plane,
    // 24 bits, no compression, the pixels' size, the resolution, no palette.
    const std::pair<std::uint32_t, int> fields[] = {{58, 4}, {0, 4}, {54, 4}, {40, 4},   {1, 4},    {1, 4}, {1, 2},
                                                    {24, 2}, {0, 4}, {4, 4},  {2835, 4}, {2835, 4}, {0, 4}, {0, 4}};
    Bytes b = {'B', 'M'};
    for (auto [value, bytes] : fields)
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(value >> (8 * i)));
    b.insert(b.end(), {200, 200, 200, 0});
    return b;
}

void PutChunk(Bytes& png, const char* type, const Bytes& data)
{
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig32(png, Crc32(&png[start], png.size() - start));
}

// A grey PNG, every pixel 200, its rows in stored (uncompressed) deflate blocks; claimed width
// and height in the header, which may lie about the rows that follow.
Bytes MakePng(std::uint32_t width, std::uint32_t height, std::uint32_t rows, std::uint32_t claimedWidth = 0,
              std::uint32_t claimedHeight = 0)
{
    Bytes raw;
    for (std::uint32_t y = 0; y < rows; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), width, 200);
    }
    Bytes zlib = {0x78, 0x01};
    for (size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        zlib.push_back(at + n >= raw.size() ? 1 : 0);
        zlib.insert(zlib.end(), {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                 static_cast<unsigned char>(~n), static_cast<unsigned char>(~n >> 8)});
        zlib.insert(zlib.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, claimedWidth ? claimedWidth : width);
    PutBig32(header, claimedHeight ? claimedHeight : height);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

struct CutCase {
    int width, height;
    bool padded;
    int cellWidth, cellHeight, columns, advance;
    int glyphW, glyphH;  // the rectangle cut for each glyph
};

TEST(CellFont, CutsOneRowOfNinetySixCells)
{
    const CutCase cases[] = {
        {1056, 12, false, 11, 12, 96, 11, 11, 12},  // the tracker's font
        {1248, 14, true, 13, 14, 96, 11, 11, 12},   // the default font: inset one pixel on every side
        {1060, 12, false, 11, 12, 96, 11, 11, 12},  // spare columns on the right are ignored
        {1000, 8, false, 10, 8, 100, 10, 10, 8},
        {96, 1, false, 1, 1, 96, 1, 1, 1},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.padded ? " padded" : ""));
        c_Image picture = Blank(c.width, c.height);
        const c_Font* font = GfxMakeCellFont(&picture, c.padded);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->cellWidth, c.cellWidth);
        EXPECT_EQ(font->cellHeight, c.cellHeight);
        EXPECT_EQ(font->columns, c.columns);
        EXPECT_EQ(font->advance, c.advance);
        const int inset = c.padded ? 1 : 0;
        for (int i = 0; i < 96; ++i) {
            const c_Font::Glyph& g = font->glyphs[i];
            ASSERT_EQ(g.x, (i % c.columns) * c.cellWidth + inset) << "glyph " << i;
            ASSERT_EQ(g.y, (i / c.columns) * c.cellHeight + inset) << "glyph " << i;
            ASSERT_EQ(g.w, c.glyphW) << "glyph " << i;
            ASSERT_EQ(g.h, c.glyphH) << "glyph " << i;
        }
    }
}

TEST(CellFont, NoPictureOrOneTooNarrowGivesNoFont)
{
    EXPECT_EQ(GfxMakeCellFont(nullptr, false), nullptr);
    c_Image narrow = Blank(95, 12);
    EXPECT_EQ(GfxMakeCellFont(&narrow, false), nullptr);
    EXPECT_EQ(GfxLoadCellFont(T("no such font.png"), false), nullptr);
}

TEST(CellFont, TheBuildsFontPicturesCutTo11By12Glyphs)
{
    UseBuildDataFolder();
    for (auto [name, padded] : {std::pair{"tavifont.png", false}, std::pair{"tavi_font.png", true}}) {
        SCOPED_TRACE(name);
        const c_Font* font = GfxLoadCellFont(T(name), padded);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->glyphs[0].w, 11);
        EXPECT_EQ(font->glyphs[0].h, 12);
        EXPECT_EQ(font->advance, 11);
        // White glyphs on a transparent background: "A" has opaque white pixels, " " none.
        const c_Image& picture = *font->picture;
        auto opaqueIn = [&](int glyph) {
            const c_Font::Glyph& g = font->glyphs[glyph];
            int opaque = 0;
            for (int y = g.y; y < g.y + g.h; ++y)
                for (int x = g.x; x < g.x + g.w; ++x) {
                    const unsigned char* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
                    if (p[3] == 0) continue;
                    EXPECT_EQ(p[0], 255);
                    ++opaque;
                }
            return opaque;
        };
        EXPECT_EQ(opaqueIn(0), 0);
        EXPECT_GT(opaqueIn('A' - 32), 10);
        EXPECT_GT(opaqueIn('[' - 32), 40);
    }
}

TEST(SpinArrows, FitTheirTwoHitZones)
{
    UseBuildDataFolder();
    const c_Image* arrows = GfxLoadImage(T("button1.png"), 1, 0);
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->width, 32);
    int left = 0, right = 0;
    for (int y = 0; y < arrows->height; ++y)
        for (int x = 0; x < arrows->width; ++x) {
            const unsigned char* p = &arrows->rgba[(static_cast<size_t>(y) * arrows->width + x) * 4];
            if (p[3] == 0) continue;
            // Drawn within the rows that take the hits, and light enough to stay as drawn in white.
            EXPECT_GT(y, 2);
            EXPECT_LT(y, 14);
            EXPECT_GE(p[0], 200);
            (x < 16 ? left : right) += 1;
        }
    EXPECT_GT(left, 0);
    EXPECT_EQ(left, right);
}

// Pictures in a data folder of the test's own, loaded as the program loads its pictures.
class PictureFiles : public DataFolderTest {
protected:
    const c_Image* Load(const Bytes& bytes)
    {
        WriteFile("picture.png", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return GfxLoadImage(T("picture.png"), 1, 0);
    }
};

TEST_F(PictureFiles, UpTo4096PixelsEitherWayLoad)
{
    for (auto [w, h] : {std::pair{3u, 2u}, std::pair{4096u, 1u}, std::pair{1u, 4096u}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const c_Image* image = Load(MakePng(w, h, h));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, static_cast<int>(w));
        EXPECT_EQ(image->height, static_cast<int>(h));
        ASSERT_EQ(image->rgba.size(), static_cast<size_t>(w) * h * 4);
        EXPECT_EQ(image->rgba[0], 200);
        EXPECT_EQ(image->rgba[3], 255);
    }
}

// Refused as a missing file is, before anything is allocated for the size the header claims.
TEST_F(PictureFiles, DamagedOrOversizedPicturesLoadAsNull)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Bytes good = MakePng(3, 2, 2);
    const size_t afterHeader = 8 + 25;  // the signature, then the IHDR chunk
    Bytes emptyData;
    PutChunk(emptyData, "IDAT", {});
    Bytes withEmptyData = good;
    withEmptyData.insert(withEmptyData.begin() + afterHeader, emptyData.begin(), emptyData.end());
    Bytes hugeChunk = good;
    hugeChunk[afterHeader] = 0x66;  // an IDAT chunk that claims 1.7 GB
    const Case cases[] = {
        {"a header claiming 100000 x 100000", MakePng(3, 2, 2, 100000, 100000)},
        {"a header claiming 20000 x 20000", MakePng(3, 2, 2, 20000, 20000)},
        {"a header claiming 4097 x 16", MakePng(3, 2, 2, 4097, 16)},
        {"a header claiming 16 x 4097", MakePng(3, 2, 2, 16, 4097)},
        {"4097 pixels wide", MakePng(4097, 1, 1)},
        {"rows missing", MakePng(3, 2, 1)},
        {"a chunk claiming more than the file holds", hugeChunk},
        {"an empty IDAT chunk", withEmptyData},
        {"no IEND chunk", Bytes(good.begin(), good.end() - 12)},
        {"a BMP", MakeBmp()},
        {"cut in its header", Bytes(good.begin(), good.begin() + 20)},
        {"cut in its pixels", Bytes(good.begin(), good.end() - 20)},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), nullptr);
    }
}

class DrawList : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseBuildDataFolder();
        GfxLoadDefaultFont();
        GfxBeginFrame();
    }
    void TearDown() override
    {
        UseBuildDataFolder();
        GfxLoadDefaultFont();
        GfxSetDrawColor(255, 255, 255);
        GfxBeginFrame();
    }
};

TEST_F(DrawList, ANullFontSelectsTheDefaultFontAndWithoutItTextDrawsNothing)
{
    c_Font* defaultFont = GfxCurrentFont();
    ASSERT_NE(defaultFont, nullptr);
    EXPECT_TRUE(defaultFont->padded);
    c_Font* trackerFont = GfxLoadCellFont(T("tavifont.png"), false);
    GfxUseFont(trackerFont);
    EXPECT_EQ(GfxCurrentFont(), trackerFont);
    GfxUseFont(nullptr);
    EXPECT_EQ(GfxCurrentFont(), defaultFont);

    const std::string empty = MakeTempFolder("klox-gfx");
    ASSERT_FALSE(empty.empty());
    FileSetDataFolder(empty);
    GfxLoadDefaultFont();
    GfxUseFont(nullptr);
    EXPECT_EQ(GfxCurrentFont(), nullptr);
    GfxDrawText(T("Standby..."), 0, 0);
    ASSERT_EQ(GfxDrawList().size(), 1u);
    EXPECT_EQ(GfxDrawList()[0].font, nullptr);
    std::vector<c_GlyphQuad> quads{{1, 1, 1, 1, 1, 1}};
    GfxTextQuads(GfxDrawList()[0], quads);
    EXPECT_TRUE(quads.empty());
    std::filesystem::remove_all(empty);
}

TEST_F(DrawList, TextLandsCellByCellAndCharactersWithoutAGlyphTakeNoRoom)
{
    GfxUseFont(GfxLoadCellFont(T("tavifont.png"), false));
    struct Case {
        std::u16string text;
        std::vector<float> xs;   // where each drawn glyph starts
        std::vector<int> cells;  // which cell it is cut from
    };
    const Case cases[] = {
        {u"POS", {473, 484, 495}, {'P' - 32, 'O' - 32, 'S' - 32}},
        {u" [", {473, 484}, {0, '[' - 32}},
        {u"a\u00e4b", {473, 484}, {'a' - 32, 'b' - 32}},  // no glyph for the umlaut
        {u"\u001f\u007f\u0080", {473}, {95}},             // only 127 lies within 32..127
        {u"", {}, {}},
    };
    std::vector<c_GlyphQuad> quads;
    for (const Case& c : cases) {
        GfxBeginFrame();
        GfxDrawText(TextFromLiteral(std::u16string_view(c.text)), 473, -1);
        GfxTextQuads(GfxDrawList().back(), quads);
        ASSERT_EQ(quads.size(), c.xs.size());
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_EQ(quads[i].x, c.xs[i]);
            EXPECT_EQ(quads[i].y, -1.0f);
            EXPECT_EQ(quads[i].sx, c.cells[i] * 11);
            EXPECT_EQ(quads[i].sw, 11);
            EXPECT_EQ(quads[i].sh, 12);
        }
    }
}

TEST_F(DrawList, ColoursActByTheirIntegerPartsAndTheClearKeepsTheDrawingColour)
{
    GfxSetDrawColor(171.6f, 37.2f, 104.4f);
    GfxClearScreen(0, 0, 0);
    int r = 0, g = 0, b = 0;
    GfxCurrentColor(r, g, b);
    EXPECT_EQ(r, 171);
    EXPECT_EQ(g, 37);
    EXPECT_EQ(b, 104);
    GfxFillRect(10, 20, 30, -5);
    GfxDrawImageFrame(nullptr, 561, 144, 0);  // a missing picture draws nothing and does not fail
    const std::vector<c_DrawCall>& calls = GfxDrawList();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, c_DrawCall::Color);
    EXPECT_EQ(calls[1].kind, c_DrawCall::Clear);
    EXPECT_EQ(calls[2].kind, c_DrawCall::Rect);
    EXPECT_EQ(calls[2].r, 171.6f);
    EXPECT_EQ(calls[2].h, -5.0f);
}

}  // namespace
