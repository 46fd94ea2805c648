// How a PNG's header lays out its image data: the samples of a pixel, the passes of an interlaced
// picture, the bytes of a row and of all the rows.
#pragma once
#include <cstddef>
#include <cstdint>

// The colour types a PNG header names.
enum PngColourType { kPngGrey = 0, kPngRgb = 2, kPngPalette = 3, kPngGreyAlpha = 4, kPngRgba = 6 };

struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0, compression = 0, filter = 0, interlace = 0;
};

// Samples per pixel of each colour type; 0 for a type PNG does not have or a depth it does not
// give that type.
int PngChannels(const PngHeader& h);

// The pixels of one pass over the picture: the whole of it when it is not interlaced, else one of
// the seven passes of Adam7, which may be empty in a picture of a few pixels.
struct PngPass {
    std::uint32_t width = 0, height = 0;
};
constexpr int kMaxPngPasses = 7;
// Fills in the passes in the order their rows come and gives their number, 1 or 7.
int PngPasses(const PngHeader& h, PngPass (&passes)[kMaxPngPasses]);

// The packed samples of a row of this many pixels, without its filter byte.
size_t PngRowBytes(const PngHeader& h, std::uint32_t width);

// The bytes the image data inflate to: a filter byte and the packed samples of each row of each
// pass that holds a pixel; SIZE_MAX when they would not fit in a size_t.
size_t PngInflatedSize(const PngHeader& h);
