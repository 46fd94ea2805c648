// PNG files put together by hand, chunk by chunk, and the CRCs that edits to them need: for the
// picture tests, the picture fuzzer and its seeds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

using PngBytes = std::vector<unsigned char>;

// A chunk of this type and data, its length before it and its CRC after it.
void PutPngChunk(PngBytes& png, const char* type, const PngBytes& data);
// The signature, the header and the palette when there is one: a file for its image data to follow.
PngBytes PngFileStart(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace,
                      const PngBytes& palette = {});
// The zlib stream in IDAT chunks of `chunkLength` bytes, the last one holding what is left.
void PutPngData(PngBytes& png, const PngBytes& zlib, size_t chunkLength);
// PngFileStart, one IDAT chunk of this zlib stream and IEND.
PngBytes MakePngFile(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace,
                     const PngBytes& zlib, const PngBytes& palette = {});
// A zlib stream of these bytes in stored (uncompressed) blocks.
PngBytes ZlibStored(const PngBytes& raw);
// A zlib stream of `size` zero bytes (at least one): copies of 258 of them, two bits each, and
// single zeros for the rest, about a thousand times smaller than the bytes it inflates to.
PngBytes ZlibZeros(std::uint64_t size);
// Sets the CRC of every whole chunk in the bytes, so an edited file passes the CRC check and
// reaches the checks behind it.
void FixPngCrcs(unsigned char* bytes, size_t size);

// Pictures of every colour type and depth PNG has, put together by hand: each sample is the top
// bits of a hash of its place, packed to the depth as PNG lays out rows, pass by pass when
// interlaced.
struct SampleLayout {
    std::uint32_t width, height;
    int colourType, depth, interlace;
};
int SamplesPerPixel(int colourType);
unsigned SampleAt(std::uint32_t x, std::uint32_t y, int c, int depth);
// The palette of a picture of colour type 3: an entry for every index the depth can hold.
PngBytes PaletteFor(int depth);
// The sample of channel c at a place, of the layout's depth.
using SampleFunction = std::function<unsigned(std::uint32_t x, std::uint32_t y, int c)>;
// The rows as the image data inflate: a filter byte and the packed samples of each row, for each
// of the seven passes in turn that holds a pixel. The samples are SampleAt's unless given; the
// rows are not filtered, or with `filtered` the n-th row of each pass is filtered by filter type
// n % 5 (none, sub, up, average, Paeth).
PngBytes ImageRows(const SampleLayout& p, const SampleFunction& sample = {}, bool filtered = false);
// The rows of ImageRows in one IDAT chunk, with the palette of PaletteFor for colour type 3.
PngBytes EncodePicture(const SampleLayout& p);
