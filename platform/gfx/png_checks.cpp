#include "platform/gfx/png_checks.h"

#include <cstdint>
#include <cstring>

#include <zlib.h>

#include "platform/gfx/png_data_stream.h"
#include "platform/gfx/png_layout.h"

namespace {
// A chunk: its length (4 bytes), its type (4), the content, its CRC (4) over the type and content.
constexpr size_t kChunkTypeAt = 4;
constexpr size_t kChunkTypeBytes = 4;
constexpr size_t kChunkFrame = 12;  // every chunk's bytes beside its content
constexpr size_t kHeaderBytes = 13;
constexpr char kSignature[] = "\x89PNG\r\n\x1A\n";
constexpr size_t kSignatureBytes = sizeof kSignature - 1;
constexpr size_t kPaletteEntryBytes = 3;  // red, green, blue
constexpr size_t kMaxPaletteEntries = 256;

std::uint32_t ReadBig32(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t ReadBig32(const std::string& bytes, size_t at)
{
    return ReadBig32(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

bool IsType(const char* type, const char (&name)[kChunkTypeBytes + 1]) { return std::memcmp(type, name, kChunkTypeBytes) == 0; }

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
    PngFileCheck check;
    if (bytes.size() < kSignatureBytes || std::memcmp(bytes.data(), kSignature, kSignatureBytes) != 0) return check;
    PngHeader header;
    int paletteEntries = 0;
    PngDataStream data;
    bool dataBegun = false;
    size_t at = kSignatureBytes;
    while (bytes.size() - at >= kChunkFrame) {
        const std::uint32_t length = ReadBig32(bytes, at);
        if (length > bytes.size() - at - kChunkFrame) return check;
        const char* type = bytes.data() + at + kChunkTypeAt;
        const auto* content = reinterpret_cast<const unsigned char*>(type + kChunkTypeBytes);
        const size_t crcAt = at + kChunkTypeAt + kChunkTypeBytes + length;
        if (crc32_z(0, reinterpret_cast<const Bytef*>(type), length + kChunkTypeBytes) != ReadBig32(bytes, crcAt)) return check;
        // The header first, and only there.
        const bool isHeader = IsType(type, "IHDR");
        if (isHeader != (at == kSignatureBytes)) return check;
        if (isHeader && (length != kHeaderBytes || !ReadHeader(content, maxSide, header))) return check;
        if (IsType(type, "IEND")) {
            check.usable = data.Complete();
            return check;
        }
        if (IsType(type, "CgBI")) return check;
        // The palette the decoder uses is the last before the image data.
        if (IsType(type, "PLTE")) {
            if (dataBegun || length == 0 || length % kPaletteEntryBytes != 0 || length > kMaxPaletteEntries * kPaletteEntryBytes)
                return check;
            paletteEntries = static_cast<int>(length / kPaletteEntryBytes);
        }
        if (IsType(type, "IDAT")) {
            if (!dataBegun && ((header.colourType == kPngPalette && paletteEntries == 0) || !data.Start(header, paletteEntries)))
                return check;
            dataBegun = true;
            check.emptyDataChunks |= length == 0;
            if (!data.Take(content, length)) return check;
        }
        at += kChunkFrame + length;
    }
    return check;
}

std::string WithoutEmptyDataChunks(const std::string& bytes)
{
    std::string kept(bytes, 0, kSignatureBytes);
    kept.reserve(bytes.size());
    for (size_t at = kSignatureBytes; bytes.size() - at >= kChunkFrame;) {
        const size_t size = kChunkFrame + size_t{ReadBig32(bytes, at)};
        if (size > bytes.size() - at) break;
        const char* type = bytes.data() + at + kChunkTypeAt;
        if (size > kChunkFrame || !IsType(type, "IDAT")) kept.append(bytes, at, size);
        if (IsType(type, "IEND")) break;
        at += size;
    }
    return kept;
}
