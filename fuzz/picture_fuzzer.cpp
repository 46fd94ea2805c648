// Any bytes as a picture file, through the decoding the picture loader uses: a picture that comes
// back is 1 to 4096 pixels either way with all of its pixels; a refused one is left untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gfx/gfx.h"
#include "tests/png_files.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    c_Image image;
    if (!GfxDecodeImage(std::string(reinterpret_cast<const char*>(data), size), image)) {
        if (image.width != 0 || image.height != 0 || !image.rgba.empty()) std::abort();
        return 0;
    }
    if (image.width < 1 || image.width > kMaxPictureSide || image.height < 1 || image.height > kMaxPictureSide)
        std::abort();
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) std::abort();
    return 0;
}

// Nearly every edit to a PNG file breaks a chunk's CRC, and the file is then refused before the
// inflating and the decoder see it: three edits in four have the CRCs set right again.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 4 != 0) FixPngCrcs(data, size);
    return size;
}
