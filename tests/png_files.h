// PNG files put together by hand, chunk by chunk, and the CRCs that edits to them need: for the
// picture tests, the picture fuzzer and its seeds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

using PngBytes = std::vector<unsigned char>;

// A chunk of this type and data, its length before it and its CRC after it.
void PutPngChunk(PngBytes& png, const char* type, const PngBytes& data);
// The signature, the header, the palette when there is one, one IDAT chunk of this zlib stream
// and IEND.
PngBytes MakePngFile(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace,
                     const PngBytes& zlib, const PngBytes& palette = {});
// A zlib stream of these bytes in stored (uncompressed) blocks.
PngBytes ZlibStored(const PngBytes& raw);
// A zlib stream of one zero byte and then `copies` copies of 258 zero bytes, two bits each: about
// a thousand times smaller than the bytes it inflates to.
PngBytes ZlibZeroBomb(std::uint32_t copies);
// Sets the CRC of every whole chunk in the bytes, so an edited file passes the CRC check and
// reaches the checks behind it.
void FixPngCrcs(unsigned char* bytes, size_t size);
