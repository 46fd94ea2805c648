/*
 * Times three ways of decoding two 4096-square PNGs, each built once on first use and shared by
 * every run: stb_image alone, CheckPngFile then stb_image, and GfxDecodeImage. Argument 0 picks
 * the RGBA picture and 1 the palette one. Since Picture is called before each timing loop,
 * building a picture is never timed. A picture whose encoding failed is an empty string, which the
 * decoders refuse.
 */
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/gfx/gfx.h"
#include "platform/gfx/png_checks.h"
#include "tests/png_files.h"

namespace {
constexpr int kSide = 4096;

// A smooth gradient with a little noise in its low bits, as a photograph has.
unsigned char Sample(int x, int y, int c)
{
    // The product's top three bits survive the shift, so noise runs 0 to 7; the sum stays below
    // 2^31.
    const std::uint32_t noise = (static_cast<std::uint32_t>(x * 7919 + y * 104729 + c * 31) * 2654435761u) >> 29;
    // The cast wraps the gradient mod 256: at x = y = 4095, c = 3 it reaches 12477 / 16 = 779,
    // stored as 11 plus noise.
    return static_cast<unsigned char>((x + 2 * y + 64 * c) / 16 + noise);
}

void AppendToString(void* context, void* data, int size)
{
    // stb_image_write's callback; context is the std::string being filled.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// 4096 x 4096 RGBA of 8 bits, as stb_image_write writes it (each row's filter chosen for it).
const std::string& RgbaPicture()
{
    // The lambda runs once, on the first call; later calls return the same string.
    static const std::string png = [] {
        std::vector<unsigned char> pixels(size_t{kSide} * kSide * 4);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                for (int c = 0; c < 4; ++c) pixels[(size_t{1} * y * kSide + x) * 4 + c] = Sample(x, y, c);
        std::string out;
        if (stbi_write_png_to_func(AppendToString, &out, kSide, kSide, 4, pixels.data(), kSide * 4) == 0) out.clear();
        return out;
    }();
    return png;
}

unsigned char Paeth(int left, int up, int upLeft)
{
    // Picks whichever of left, up and upLeft is nearest to left + up - upLeft, ties going to left,
    // then up: for 10, 20, 15, p = 15 and upLeft wins.
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft);
}

// 4096 x 4096 of 8-bit indices into a palette of 200 entries, so every index is checked, each row
// Paeth-filtered, the dearest filter to undo.
const std::string& PalettePicture()
{
    static const std::string png = [] {
        // A row is one filter byte followed by 4096 one-byte indices.
        const size_t row = 1 + kSide;
        std::vector<unsigned char> raw(row * kSide), previous(kSide, 0), current(kSide);
        for (int y = 0; y < kSide; ++y) {
            // The modulo keeps each index from 0 to 199, inside the palette.
            for (int x = 0; x < kSide; ++x) current[x] = static_cast<unsigned char>(Sample(x, y, 0) % 200);
            unsigned char* out = &raw[row * y];
            out[0] = 4;
            for (int x = 0; x < kSide; ++x)
                out[1 + x] = static_cast<unsigned char>(current[x] - Paeth(x ? current[x - 1] : 0, previous[x],
                                                                           x ? previous[x - 1] : 0));
            // The row just encoded becomes the upper neighbour; its old contents are overwritten
            // next pass.
            previous.swap(current);
        }
        // compressBound is zlib's worst-case output size; compress2 then lowers size to the bytes
        // written.
        PngBytes zlib(compressBound(static_cast<uLong>(raw.size())));
        uLongf size = static_cast<uLongf>(zlib.size());
        if (compress2(zlib.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return std::string();
        zlib.resize(size);
        PngBytes palette;
        // 200 RGB triples; i * 7 wraps mod 256 through the cast.
        for (int i = 0; i < 200; ++i)
            palette.insert(palette.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i),
                                           static_cast<unsigned char>(i * 7)});
        // Colour type 3 is PNG's indexed colour, its palette given here.
        const PngBytes file = MakePngFile(kSide, kSide, 8, 3, 0, zlib, palette);
        return std::string(file.begin(), file.end());
    }();
    return png;
}

// Any kind other than 0 picks the palette picture.
const std::string& Picture(int kind) { return kind == 0 ? RgbaPicture() : PalettePicture(); }

const char* KindLabel(benchmark::State& state) { return state.range(0) == 0 ? "RGBA" : "palette"; }

// stb_image alone, the figure the others are held to.
void BM_PictureStbAlone(benchmark::State& state)
{
    const std::string& png = Picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int w = 0, h = 0, n = 0;
        // Asking for 4 channels gives RGBA for both pictures; the unique_ptr frees the pixels
        // within each iteration, so freeing is timed too.
        const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w, &h,
                                  &n, 4),
            &stbi_image_free);
        if (pixels == nullptr) state.SkipWithError("stb_image refused the picture");
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetLabel(KindLabel(state));
}

// The checks and then stb_image: what the checks add to the decoding.
void BM_PictureChecksThenStb(benchmark::State& state)
{
    const std::string& png = Picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!CheckPngFile(png, kMaxPictureSide).usable) state.SkipWithError("the checks refused the picture");
        int w = 0, h = 0, n = 0;
        const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w, &h,
                                  &n, 4),
            &stbi_image_free);
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetLabel(KindLabel(state));
}

// The loader's decoding whole: the checks, stb_image and the picture taking stb_image's pixels.
void BM_PictureGfxDecodeImage(benchmark::State& state)
{
    const std::string& png = Picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh image each iteration, so its allocation and release are timed.
        c_Image image;
        if (!GfxDecodeImage(png, image)) state.SkipWithError("the picture was refused");
        benchmark::DoNotOptimize(image.rgba.data());
    }
    state.SetLabel(KindLabel(state));
}
}  // namespace

// Each benchmark runs for both pictures and reports in milliseconds.
BENCHMARK(BM_PictureStbAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureChecksThenStb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureGfxDecodeImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
