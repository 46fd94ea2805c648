/*
 * Turns a PNG header's fields into sizes: samples per pixel from colour type and depth, the pixel
 * extent of each pass, the packed bytes of a row, and the total of filter bytes and rows the image
 * data must inflate to. PngInflatedSize builds on the other three, and PaletteRows uses the same
 * passes and row bytes to walk the rows in the same order.
 */
#include "platform/gfx/png_layout.h"

#include <algorithm>
#include <cstdint>

int PngChannels(const PngHeader& h)
{
    // PNG's allowed pairings: grey takes depth 1, 2, 4, 8 or 16 and palette 1 to 8, while the
    // other types take only 8 or 16. Any other pairing gives 0, which ReadHeader refuses.
    const bool eightOrSixteen = h.depth == 8 || h.depth == 16;
    switch (h.colourType) {
    case kPngGrey: return h.depth == 1 || h.depth == 2 || h.depth == 4 || eightOrSixteen ? 1 : 0;
    case kPngRgb: return eightOrSixteen ? 3 : 0;
    case kPngPalette: return h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8 ? 1 : 0;
    case kPngGreyAlpha: return eightOrSixteen ? 2 : 0;
    case kPngRgba: return eightOrSixteen ? 4 : 0;
    default: return 0;
    }
}

int PngPasses(const PngHeader& h, PngPass (&passes)[kMaxPngPasses])
{
    if (h.interlace == 0) {
        passes[0] = {h.width, h.height};
        return 1;
    }
    // Each pass: its first column and row, then its steps across and down.
    static constexpr std::uint32_t kAdam7[kMaxPngPasses][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (int i = 0; i < kMaxPngPasses; ++i) {
        const auto& p = kAdam7[i];
        // Ceiling division of the columns from the pass's first column onward by its step. A width
        // of 10 in the second pass (start 4, step 8) gives (10 - 4 + 7) / 8 = 1 column, and a
        // picture no wider than the start column gives 0.
        passes[i].width = h.width > p[0] ? (h.width - p[0] + p[2] - 1) / p[2] : 0;
        passes[i].height = h.height > p[1] ? (h.height - p[1] + p[3] - 1) / p[3] : 0;
    }
    return kMaxPngPasses;
}

size_t PngRowBytes(const PngHeader& h, std::uint32_t width)
{
    // Bits per row, rounded up to whole bytes: 5 palette pixels at depth 2 are 10 bits, so 2
    // bytes.
    return (size_t{width} * static_cast<size_t>(PngChannels(h) * h.depth) + 7) / 8;
}

size_t PngInflatedSize(const PngHeader& h)
{
    PngPass passes[kMaxPngPasses];
    const int count = PngPasses(h, passes);
    size_t size = 0;
    for (int i = 0; i < count; ++i) {
        const PngPass& p = passes[i];
        // An empty Adam7 pass has no rows and so adds no filter bytes.
        if (p.width == 0 || p.height == 0) continue;
        const size_t row = 1 + PngRowBytes(h, p.width);
        // The product and the running sum stop at SIZE_MAX instead of wrapping, so an oversized
        // header cannot yield a small total.
        const size_t rows = row > SIZE_MAX / p.height ? SIZE_MAX : p.height * row;
        size += std::min(rows, SIZE_MAX - size);
    }
    return size;
}
