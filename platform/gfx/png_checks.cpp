#include "platform/gfx/png_checks.h"

#include <cstdint>
#include <cstring>

#include <zlib.h>

#include "platform/gfx/png_data_stream.h"
#include "platform/gfx/png_layout.h"

namespace {
std::uint32_t ReadBig32(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t ReadBig32(const std::string& bytes, size_t at)
{
    return ReadBig32(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

bool IsType(const char* type, const char (&name)[5]) { return std::memcmp(type, name, 4) == 0; }

// A header PNG has, of at most maxSide pixels either way.
bool ReadHeader(const unsigned char* data, int maxSide, PngHeader& h)
{
    h.width = ReadBig32(data);
    h.height = ReadBig32(data + 4);
    h.depth = data[8];
    h.colourType = data[9];
    h.compression = data[10];
    h.filter = data[11];
    h.interlace = data[12];
    const std::uint32_t side = maxSide > 0 ? static_cast<std::uint32_t>(maxSide) : 0;
    if (h.width == 0 || h.height == 0 || h.width > side || h.height > side) return false;
    return PngChannels(h) != 0 && h.compression == 0 && h.filter == 0 && h.interlace <= 1;
}
}  // namespace

// PNG alone, the only kind of picture the program has: the decoder's readers of other kinds fail
// under fuzzing. Each chunk must lie wholly inside the file up to IEND, since the decoder reserves
// room for a chunk by the length it claims, and carry its right CRC, so a damaged file counts as
// missing rather than drawn wrong. The image data are inflated as the walk meets their chunks and
// refused at the first byte past the header's rows. CgBI makes the decoder read the image data
// without their zlib header, unlike the inflating here, so it is not taken.
PngFileCheck CheckPngFile(const std::string& bytes, int maxSide)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1A\n";
    PngFileCheck check;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return check;
    PngHeader header;
    int paletteEntries = 0;
    PngDataStream data;
    bool dataBegun = false;
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = ReadBig32(bytes, at);
        if (length > bytes.size() - at - 12) return check;
        const char* type = bytes.data() + at + 4;
        const auto* content = reinterpret_cast<const unsigned char*>(type + 4);
        if (crc32_z(0, reinterpret_cast<const Bytef*>(type), length + 4) != ReadBig32(bytes, at + 8 + length)) return check;
        // The header first, and only there.
        const bool isHeader = IsType(type, "IHDR");
        if (isHeader != (at == 8)) return check;
        if (isHeader && (length != 13 || !ReadHeader(content, maxSide, header))) return check;
        if (IsType(type, "IEND")) {
            check.usable = data.Complete();
            return check;
        }
        if (IsType(type, "CgBI")) return check;
        // The palette the decoder uses is the last before the image data.
        if (IsType(type, "PLTE")) {
            if (dataBegun || length == 0 || length % 3 != 0 || length > 256 * 3) return check;
            paletteEntries = static_cast<int>(length / 3);
        }
        if (IsType(type, "IDAT")) {
            if (!dataBegun && ((header.colourType == 3 && paletteEntries == 0) || !data.Start(header, paletteEntries)))
                return check;
            dataBegun = true;
            check.emptyDataChunks |= length == 0;
            if (!data.Take(content, length)) return check;
        }
        at += 12 + length;
    }
    return check;
}

std::string WithoutEmptyDataChunks(const std::string& bytes)
{
    std::string kept(bytes, 0, 8);
    kept.reserve(bytes.size());
    for (size_t at = 8; bytes.size() - at >= 12;) {
        const size_t size = 12 + size_t{ReadBig32(bytes, at)};
        if (size > bytes.size() - at) break;
        const char* type = bytes.data() + at + 4;
        if (size > 12 || !IsType(type, "IDAT")) kept.append(bytes, at, size);
        if (IsType(type, "IEND")) break;
        at += size;
    }
    return kept;
}
