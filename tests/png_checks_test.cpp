// The checks before the decoder, through GfxDecodeImage: image data cut into chunks of any length,
// empty ones among them; palettes and the indices into them; zlib streams as the decoder takes
// them.
#include <gtest/gtest.h>

#include <cstdint>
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
using Bytes = PngBytes;

bool Decode(const Bytes& png, c_Image& image)
{
    return GfxDecodeImage(std::string(png.begin(), png.end()), image);
}

// The pixels stb_image alone gives for a file (RGBA), empty when it refuses it.
std::vector<unsigned char> DecoderAlone(const Bytes& png)
{
    int w = 0, h = 0, n = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4), &stbi_image_free);
    if (pixels == nullptr) return {};
    return std::vector<unsigned char>(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 4);
}

std::uint32_t Big32(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Where the image data of a file go: in chunks of `length` bytes, with an empty IDAT chunk before
// the first, after every `emptyEvery`-th one (0: none) and after the last, as asked.
struct DataCut {
    const char* name;
    size_t length;
    bool emptyFirst;
    size_t emptyEvery;
    bool emptyLast;
};

// The file with its image data (the IDAT chunks taken as one stream) cut as asked, in place of
// the first IDAT chunk; the other chunks as they were.
Bytes CutData(const Bytes& png, const DataCut& cut)
{
    Bytes data, before(png.begin(), png.begin() + 8), after;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = Big32(&png[at]);
        const auto chunk = png.begin() + static_cast<long>(at);
        if (std::string(chunk + 4, chunk + 8) == "IDAT")
            data.insert(data.end(), chunk + 8, chunk + 8 + static_cast<long>(length));
        else
            (data.empty() ? before : after).insert((data.empty() ? before : after).end(), chunk,
                                                   chunk + 12 + static_cast<long>(length));
        at += 12 + length;
    }
    Bytes out = before;
    if (cut.emptyFirst) PutPngChunk(out, "IDAT", {});
    for (size_t at = 0, n = 1; at < data.size(); ++n) {
        const size_t length = std::min(cut.length, data.size() - at);
        const auto from = data.begin() + static_cast<long>(at);
        PutPngChunk(out, "IDAT", Bytes(from, from + static_cast<long>(length)));
        at += length;
        if (cut.emptyEvery != 0 && n % cut.emptyEvery == 0 && at < data.size()) PutPngChunk(out, "IDAT", {});
    }
    if (cut.emptyLast) PutPngChunk(out, "IDAT", {});
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

// A palette picture of `entries` entries, its indices those of SampleAt wrapped into them, but
// `outside` (an index past them) at one place when asked; its rows filtered with each filter type.
struct PalettePlace {
    std::uint32_t x, y;
};
Bytes PalettePicture(const SampleLayout& p, int entries, const PalettePlace* outside = nullptr)
{
    const Bytes full = PaletteFor(p.depth);
    const Bytes palette(full.begin(), full.begin() + 3 * entries);
    const auto index = [&](std::uint32_t x, std::uint32_t y, int) -> unsigned {
        if (outside != nullptr && x == outside->x && y == outside->y) return static_cast<unsigned>(entries);
        return SampleAt(x, y, 0, p.depth) % static_cast<unsigned>(entries);
    };
    return MakePngFile(p.width, p.height, p.depth, 3, p.interlace, ZlibStored(ImageRows(p, index, true)), palette);
}

// The program's own pictures (written compressed and filtered by the asset generator) and a
// palette picture of 2 bits, interlaced: each with its image data cut every way loads as the
// decoder alone reads the file as it was.
TEST(PictureData, CutIntoChunksOfAnyLengthOrWithEmptyOnesLoadsAsInOne)
{
    UseBuildDataFolder();
    std::vector<std::pair<std::string, Bytes>> pictures;
    for (const char* name : {kFontPictureFile, kDefaultFontFile, kSpinArrowPictureFile}) {
        std::string bytes;
        ASSERT_TRUE(FileLoadBytes(T(name), kMaxPictureFileBytes, bytes)) << name;
        pictures.emplace_back(name, Bytes(bytes.begin(), bytes.end()));
    }
    pictures.emplace_back("palette of 2 bits", PalettePicture({13, 11, 3, 2, 1}, 3));
    const DataCut cuts[] = {
        {"in one chunk", SIZE_MAX, false, 0, false},
        {"in chunks of one byte", 1, false, 0, false},
        {"in chunks of 7 bytes", 7, false, 0, false},
        {"an empty chunk first", SIZE_MAX, true, 0, false},
        {"an empty chunk between data chunks", 50, false, 2, false},
        {"an empty chunk after the data", SIZE_MAX, false, 0, true},
        {"an empty chunk around every byte", 1, true, 1, true},
    };
    for (const auto& [name, png] : pictures) {
        const std::vector<unsigned char> alone = DecoderAlone(png);
        ASSERT_FALSE(alone.empty()) << name;
        for (const DataCut& cut : cuts) {
            SCOPED_TRACE(name + ", " + cut.name);
            c_Image image;
            ASSERT_TRUE(Decode(CutData(png, cut), image));
            EXPECT_TRUE(image.rgba == alone);
        }
    }
}

const SampleLayout kPaletteLayouts[] = {{13, 11, 3, 1, 0}, {13, 11, 3, 2, 0}, {13, 11, 3, 4, 1}, {13, 11, 3, 8, 0},
                                        {13, 11, 3, 8, 1}, {70, 3, 3, 4, 0},  {3, 3, 3, 2, 1},   {1, 1, 3, 8, 1}};

// Fewer entries than the depth can index, every index inside them: as the decoder alone reads it.
TEST(PictureData, PaletteIndicesInsideTheEntriesLoadAsTheDecoderAloneReadsThem)
{
    for (const SampleLayout& p : kPaletteLayouts)
        for (int entries : {1, 2, (1 << p.depth) - 1}) {
            SCOPED_TRACE(testing::Message() << p.width << " x " << p.height << ", depth " << p.depth
                                            << (p.interlace ? ", interlaced, " : ", ") << entries << " entries");
            const Bytes png = PalettePicture(p, entries);
            const std::vector<unsigned char> alone = DecoderAlone(png);
            ASSERT_FALSE(alone.empty());
            c_Image image;
            ASSERT_TRUE(Decode(png, image));
            EXPECT_TRUE(image.rgba == alone);
        }
}

// An index past the palette's entries would be drawn in colours the decoder never wrote: refused
// wherever it lies, in every pass and after every filter.
TEST(PictureData, APaletteIndexPastTheEntriesLoadsAsNull)
{
    for (const SampleLayout& p : kPaletteLayouts)
        for (const PalettePlace place : {PalettePlace{0, 0}, PalettePlace{p.width - 1, p.height - 1},
                                         PalettePlace{p.width / 2, p.height / 2}, PalettePlace{p.width - 1, 0}}) {
            const int entries = (1 << p.depth) - 1;
            SCOPED_TRACE(testing::Message() << p.width << " x " << p.height << ", depth " << p.depth
                                            << (p.interlace ? ", interlaced" : "") << ", index " << entries << " at "
                                            << place.x << ", " << place.y);
            c_Image image;
            EXPECT_FALSE(Decode(PalettePicture(p, entries, &place), image));
        }
}

// A palette must come before the image data and hold 1 to 256 entries of three bytes, in a
// picture of any colour type; a palette picture needs one.
TEST(PictureData, PalettesOutOfPlaceOrOfAWrongLengthLoadAsNull)
{
    const SampleLayout palette{5, 4, 3, 4, 0}, rgb{5, 4, 2, 8, 0};
    const Bytes paletteRows = ZlibStored(ImageRows(palette, [](std::uint32_t, std::uint32_t, int) { return 3u; }));
    const Bytes rgbRows = ZlibStored(ImageRows(rgb));
    enum Where { kNone, kBefore, kAfter };
    auto file = [&](const SampleLayout& p, Where where, const Bytes& entries) {
        Bytes png = PngFileStart(p.width, p.height, p.depth, p.colourType, 0);
        if (where == kBefore) PutPngChunk(png, "PLTE", entries);
        PutPngChunk(png, "IDAT", p.colourType == 3 ? paletteRows : rgbRows);
        if (where == kAfter) PutPngChunk(png, "PLTE", entries);
        PutPngChunk(png, "IEND", {});
        return png;
    };
    const Bytes four(12, 7);
    struct Case {
        const char* name;
        Bytes bytes;
        bool loads;
    };
    const Case cases[] = {
        {"a palette of four entries before the data", file(palette, kBefore, four), true},
        {"a palette of 256 entries", file(palette, kBefore, Bytes(768, 1)), true},
        {"RGB with a palette before the data", file(rgb, kBefore, four), true},
        {"no palette", file(palette, kNone, {}), false},
        {"the palette after the data", file(palette, kAfter, four), false},
        {"a palette of 257 entries", file(palette, kBefore, Bytes(771, 1)), false},
        {"a palette of 13 bytes", file(palette, kBefore, Bytes(13, 1)), false},
        {"RGB with a palette after the data", file(rgb, kAfter, four), false},
        {"RGB with an empty palette", file(rgb, kBefore, {}), false},
        {"RGB with a palette of 4 bytes", file(rgb, kBefore, Bytes(4, 1)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c_Image image;
        EXPECT_EQ(Decode(c.bytes, image), c.loads);
    }
}

// The zlib stream of the image data is taken as the decoder takes it: its header's method, check
// bits and dictionary flag looked at, its window size and its checksum not, nor bytes after its
// end; and refused where the decoder refuses it, or where it fills the rows short or long, in
// however many chunks.
TEST(PictureData, ZlibStreamsLoadWhereTheDecoderTakesThem)
{
    const SampleLayout p{13, 11, 6, 8, 0};
    const Bytes rows = ImageRows(p);
    const Bytes zlib = ZlibStored(rows);
    auto withHeader = [&](unsigned cmf, unsigned flg, bool fixCheckBits) {
        Bytes z = zlib;
        if (fixCheckBits) flg = (flg & ~31u) | (31 - (cmf * 256 + (flg & ~31u)) % 31) % 31;
        z[0] = static_cast<unsigned char>(cmf);
        z[1] = static_cast<unsigned char>(flg);
        return z;
    };
    Bytes wrongSum = zlib, noSum(zlib.begin(), zlib.end() - 4), trailing = zlib, badBlock = zlib;
    wrongSum.back() ^= 1;
    trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
    badBlock[2] = 0x07;  // the last block, of type 3
    Bytes short1(rows.begin(), rows.end() - 1), long1 = rows;
    long1.push_back(0);
    auto inBytes = [&](const Bytes& z) {
        Bytes png = PngFileStart(p.width, p.height, p.depth, p.colourType, p.interlace);
        PutPngData(png, z, 1);
        PutPngChunk(png, "IEND", {});
        return png;
    };
    Bytes onlyEmpty = PngFileStart(p.width, p.height, p.depth, p.colourType, p.interlace);
    PutPngChunk(onlyEmpty, "IDAT", {});
    PutPngChunk(onlyEmpty, "IDAT", {});
    PutPngChunk(onlyEmpty, "IEND", {});
    auto file = [&](const Bytes& z) { return MakePngFile(p.width, p.height, p.depth, p.colourType, p.interlace, z); };
    struct Case {
        const char* name;
        Bytes bytes;
        bool loads;
    };
    const Case cases[] = {
        {"a window of 64 kB claimed", file(withHeader(0x88, 0, true)), true},
        {"its checksum wrong", file(wrongSum), true},
        {"no checksum", file(noSum), true},
        {"bytes after its end", file(trailing), true},
        {"in chunks of one byte", inBytes(zlib), true},
        {"a preset dictionary", file(withHeader(0x78, 0x20, true)), false},
        {"compression method 7", file(withHeader(0x77, 0, true)), false},
        {"its check bits wrong", file(withHeader(0x78, 0x02, false)), false},
        {"a block of type 3", file(badBlock), false},
        {"one byte short, in chunks of one byte", inBytes(ZlibStored(short1)), false},
        {"one byte long, in chunks of one byte", inBytes(ZlibStored(long1)), false},
        {"its header alone", inBytes(Bytes(zlib.begin(), zlib.begin() + 2)), false},
        {"only empty IDAT chunks", onlyEmpty, false},
    };
    const std::vector<unsigned char> alone = DecoderAlone(file(zlib));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c_Image image;
        ASSERT_EQ(Decode(c.bytes, image), c.loads);
        if (c.loads) {
            EXPECT_TRUE(image.rgba == alone);
        }
    }
}
}  // namespace
