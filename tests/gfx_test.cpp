#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "frontend/asset_names.h"
#include "platform/files/file.h"
#include "platform/gfx/gfx.h"
#include "tests/png_files.h"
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

using Bytes = PngBytes;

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
    return MakePngFile(claimedWidth ? claimedWidth : width, claimedHeight ? claimedHeight : height, 8, 0, 0,
                       ZlibStored(raw));
}

// Rows of zero samples, each with its filter byte, as a picture that is not interlaced has them.
Bytes ZeroRows(std::uint32_t width, std::uint32_t height, int samplesPerPixel, int depth)
{
    return Bytes(height * (1 + (width * samplesPerPixel * depth + 7) / 8), 0);
}

// The bytes with one of the header's fields (8 the depth ... 12 the interlacing) set, its CRC
// made right again.
Bytes WithHeaderField(Bytes png, int field, unsigned char value)
{
    png[16 + field] = value;
    FixPngCrcs(png.data(), png.size());
    return png;
}

// A CgBI picture, 513 x 127 grey, whose data read one way as a zlib stream of exactly its rows,
// and the other way, as the decoder reads them after CgBI (deflate without a zlib header), as a
// stored block of 257 bytes and then 51 MB of zeros.
Bytes CgbiTwoWays()
{
    const size_t rows = 127 * (1 + 513);  // 65278, 0xFEFE
    // As zlib: the header 78 01, then a last stored block of 0xFEFE bytes (LEN FE FE, NLEN 01 01).
    // As deflate: 78 opens a stored block that is not the last, of 0x0101 bytes (LEN 01 01, NLEN
    // FE FE); the block after it begins 255 bytes into the zlib stream's stored bytes.
    Bytes zlib = {0x78, 0x01, 0x01, 0xFE, 0xFE, 0x01, 0x01};
    zlib.resize(zlib.size() + 255, 0);
    const Bytes bomb = ZlibZeros(1 + 258 * 200000);
    zlib.insert(zlib.end(), bomb.begin() + 2, bomb.end() - 4);
    zlib.resize(7 + rows + 4, 0);
    Bytes png = MakePngFile(513, 127, 8, 0, 0, zlib);
    Bytes cgbi;
    PutPngChunk(cgbi, "CgBI", {0x50, 0x00, 0x20, 0x06});
    png.insert(png.begin() + 33, cgbi.begin(), cgbi.end());
    return png;
}

// The pixel the loader must give: samples scaled to 8 bits (the top byte of 16), grey spread to
// red, green and blue, palette indices looked up, opaque where there is no alpha.
std::array<unsigned char, 4> ExpectedPixel(const SampleLayout& p, std::uint32_t x, std::uint32_t y)
{
    auto eight = [&](int c) {
        const unsigned v = SampleAt(x, y, c, p.depth);
        return static_cast<unsigned char>(p.depth == 16 ? v >> 8 : v * 255 / ((1u << p.depth) - 1));
    };
    switch (p.colourType) {
    case 0: return {eight(0), eight(0), eight(0), 255};
    case 2: return {eight(0), eight(1), eight(2), 255};
    case 3: {
        const Bytes palette = PaletteFor(p.depth);
        const unsigned i = SampleAt(x, y, 0, p.depth) * 3;
        return {palette[i], palette[i + 1], palette[i + 2], 255};
    }
    case 4: return {eight(0), eight(0), eight(0), eight(1)};
    default: return {eight(0), eight(1), eight(2), eight(3)};
    }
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

TEST_F(PictureFiles, EveryColourTypeAndDepthLoadsPixelForPixel)
{
    const std::pair<int, int> kinds[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                                         {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    // 13 x 11 fills all seven passes in part, 3 x 3 leaves two empty and 1 x 1 all but the first.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{13, 11}, {3, 3}, {1, 1}};
    for (auto [colourType, depth] : kinds)
        for (auto [width, height] : sizes)
            for (int interlace : {0, 1}) {
                const SampleLayout p{width, height, colourType, depth, interlace};
                SCOPED_TRACE(testing::Message() << "colour type " << colourType << ", depth " << depth << ", "
                                                << width << " x " << height << (interlace ? ", interlaced" : ""));
                const c_Image* image = Load(EncodePicture(p));
                ASSERT_NE(image, nullptr);
                ASSERT_EQ(image->width, static_cast<int>(width));
                ASSERT_EQ(image->height, static_cast<int>(height));
                for (std::uint32_t y = 0; y < height; ++y)
                    for (std::uint32_t x = 0; x < width; ++x) {
                        const unsigned char* got = &image->rgba[(y * width + x) * 4];
                        const std::array<unsigned char, 4> pixel = {got[0], got[1], got[2], got[3]};
                        ASSERT_EQ(pixel, ExpectedPixel(p, x, y)) << "at " << x << ", " << y;
                    }
            }
}

// The program's own pictures, as the generator wrote them (compressed, filtered): the checks take
// them whole, and the pixels are those the decoder alone reads.
TEST(ProgramPictures, LoadAsTheDecoderAloneReadsThem)
{
    UseBuildDataFolder();
    for (const char* name : {kFontPictureFile, kDefaultFontFile, kSpinArrowPictureFile}) {
        SCOPED_TRACE(name);
        std::string bytes;
        ASSERT_TRUE(FileLoadBytes(T(name), kMaxPictureFileBytes, bytes));
        int w = 0, h = 0, n = 0;
        const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w,
                                  &h, &n, 4),
            &stbi_image_free);
        ASSERT_NE(pixels, nullptr);
        const c_Image* image = GfxLoadImage(T(name), 1, 0);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, w);
        EXPECT_EQ(image->height, h);
        const std::vector<unsigned char> alone(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 4);
        EXPECT_TRUE(image->rgba == alone);
    }
}

// Refused as a missing file is: data that inflate to more or fewer bytes than the header's rows,
// cut off as they pass them (a thousandfold would cost gigabytes), a chunk whose CRC is wrong, and
// a header that is not one PNG has.
TEST_F(PictureFiles, DataNotFillingTheRowsWrongCrcsAndBadHeadersLoadAsNull)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Bytes good = MakePng(3, 2, 2);
    auto flipped = [&](size_t at) {
        Bytes b = good;
        b[at] ^= 0x10;
        return b;
    };
    Bytes oneMore = ZeroRows(3, 2, 1, 8);
    oneMore.push_back(0);
    const SampleLayout interlaced{13, 11, 6, 8, 1};
    Bytes interlacedOneMore = ImageRows(interlaced);
    interlacedOneMore.push_back(0);
    Bytes beforeHeader(good.begin(), good.begin() + 8);
    PutPngChunk(beforeHeader, "tEXt", {'a', 0, 'b'});
    beforeHeader.insert(beforeHeader.end(), good.begin() + 8, good.end());
    Bytes twoHeaders = good;
    twoHeaders.insert(twoHeaders.begin() + 33, good.begin() + 8, good.begin() + 33);
    const size_t idat = 33, iend = good.size() - 12;
    const Case cases[] = {
        {"1 x 1, its data inflating to 64 MiB", MakePngFile(1, 1, 8, 0, 0, ZlibZeros(std::uint64_t{64} << 20))},
        {"3 x 2, one byte past its rows", MakePngFile(3, 2, 8, 0, 0, ZlibStored(oneMore))},
        {"interlaced, one byte past its passes", MakePngFile(13, 11, 8, 6, 1, ZlibStored(interlacedOneMore))},
        {"interlaced, its rows laid out as if not", MakePngFile(13, 11, 8, 6, 1, ZlibStored(ZeroRows(13, 11, 4, 8)))},
        {"CgBI: data that read two ways", CgbiTwoWays()},
        {"the header's CRC wrong", flipped(idat - 2)},
        {"a pixel changed", flipped(idat + 8 + 2 + 5 + 1)},
        {"the image data's CRC wrong", flipped(iend - 1)},
        {"IEND's CRC wrong", flipped(good.size() - 4)},
        {"a chunk before the header", beforeHeader},
        {"two headers", twoHeaders},
        {"RGB of 4 bits", MakePngFile(3, 2, 4, 2, 0, ZlibStored(ZeroRows(3, 2, 3, 4)))},
        {"a palette of 16 bits", MakePngFile(3, 2, 16, 3, 0, ZlibStored(ZeroRows(3, 2, 1, 16)), PaletteFor(8))},
        {"grey and alpha of 1 bit", MakePngFile(3, 2, 1, 4, 0, ZlibStored(ZeroRows(3, 2, 2, 1)))},
        {"RGBA of 2 bits", MakePngFile(3, 2, 2, 6, 0, ZlibStored(ZeroRows(3, 2, 4, 2)))},
        {"grey of 3 bits", WithHeaderField(good, 8, 3)},
        {"colour type 1", WithHeaderField(good, 9, 1)},
        {"colour type 5", WithHeaderField(good, 9, 5)},
        {"colour type 7", WithHeaderField(good, 9, 7)},
        {"compression method 1", WithHeaderField(good, 10, 1)},
        {"filter method 1", WithHeaderField(good, 11, 1)},
        {"interlace method 2", WithHeaderField(good, 12, 2)},
        {"0 pixels wide", MakePngFile(0, 2, 8, 0, 0, ZlibStored(Bytes(2, 0)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), nullptr);
    }
    EXPECT_NE(Load(good), nullptr);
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
