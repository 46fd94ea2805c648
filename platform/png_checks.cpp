#include "platform/png_checks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <stb/stb_image.h>

namespace {
struct PngHeader {
    unsigned long width = 0, height = 0;
    int depth = 0, colourType = 0, compression = 0, filter = 0, interlace = 0;
};

// Where the header and the image data of a file lie: IDAT chunks as (offset, length).
struct PngChunks {
    PngHeader header;
    std::vector<std::pair<size_t, size_t>> data;
};

unsigned long ReadBig32(const std::string& bytes, size_t at)
{
    unsigned long v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Eight tables, to take the CRC eight bytes at a step: a file of megabytes is refused in a few
// milliseconds. Table k gives the CRC of a byte followed by k zero bytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr CrcTables MakeCrcTables()
{
    CrcTables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (size_t k = 1; k < 8; ++k)
        for (size_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFFu];
    return t;
}
constexpr CrcTables kCrc = MakeCrcTables();

std::uint32_t Crc32(const char* data, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; size >= 8; p += 8, size -= 8) {
        crc ^= std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
        crc = kCrc[7][crc & 0xFFu] ^ kCrc[6][(crc >> 8) & 0xFFu] ^ kCrc[5][(crc >> 16) & 0xFFu] ^ kCrc[4][crc >> 24] ^
              kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
    }
    for (; size > 0; ++p, --size) crc = kCrc[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

// PNG alone, the only kind of picture the program has: the decoder's readers of other kinds fail
// under fuzzing. Each chunk must lie wholly inside the file up to IEND, since the decoder reserves
// room for a chunk by the length it claims, and carry its right CRC, so a damaged file counts as
// missing rather than drawn wrong. An empty IDAT chunk, which holds nothing, makes the decoder
// copy to a null pointer; CgBI makes it read the image data without their zlib header, unlike the
// inflating here, so neither is taken.
bool PngChunksUsable(const std::string& bytes, PngChunks& chunks)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1A\n";
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const unsigned long length = ReadBig32(bytes, at);
        if (length > bytes.size() - at - 12) return false;
        const char* type = bytes.data() + at + 4;
        if (Crc32(type, length + 4) != ReadBig32(bytes, at + 8 + length)) return false;
        // The header first, and only there.
        const bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
        if (isHeader != (at == 8)) return false;
        if (isHeader) {
            if (length != 13) return false;
            const auto* data = reinterpret_cast<const unsigned char*>(type + 4);
            PngHeader& h = chunks.header;
            h.width = ReadBig32(bytes, at + 8);
            h.height = ReadBig32(bytes, at + 12);
            h.depth = data[8];
            h.colourType = data[9];
            h.compression = data[10];
            h.filter = data[11];
            h.interlace = data[12];
        }
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        if (std::memcmp(type, "CgBI", 4) == 0) return false;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (length == 0) return false;
            chunks.data.emplace_back(at + 8, length);
        }
        at += 12 + length;
    }
    return false;
}

// Samples per pixel of each colour type; 0 for a type PNG does not have or a depth it does not
// give that type.
int Channels(const PngHeader& h)
{
    const bool eightOrSixteen = h.depth == 8 || h.depth == 16;
    switch (h.colourType) {
    case 0: return h.depth == 1 || h.depth == 2 || h.depth == 4 || eightOrSixteen ? 1 : 0;
    case 2: return eightOrSixteen ? 3 : 0;
    case 3: return h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8 ? 1 : 0;
    case 4: return eightOrSixteen ? 2 : 0;
    case 6: return eightOrSixteen ? 4 : 0;
    default: return 0;
    }
}

// The bytes of the inflated image data: per row, a filter byte and the row's packed samples; an
// interlaced picture has a row set for each of the seven passes that holds any pixel.
size_t InflatedSize(const PngHeader& h, int channels)
{
    auto rows = [&](size_t width, size_t height) -> size_t {
        if (width == 0 || height == 0) return 0;
        const size_t row = 1 + (width * static_cast<size_t>(channels * h.depth) + 7) / 8;
        return row > SIZE_MAX / height ? SIZE_MAX : height * row;
    };
    if (h.interlace == 0) return rows(h.width, h.height);
    // Each pass: its first column and row, then its steps across and down.
    static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    size_t size = 0;
    for (const auto& p : kPasses) {
        const size_t width = h.width > static_cast<size_t>(p[0]) ? (h.width - p[0] + p[2] - 1) / p[2] : 0;
        const size_t height = h.height > static_cast<size_t>(p[1]) ? (h.height - p[1] + p[3] - 1) / p[3] : 0;
        size += std::min(rows(width, height), SIZE_MAX - size);
    }
    return size;
}

// Inflated into a buffer of exactly the size the header gives: a stream that would run past it
// stops there, so data that inflate a thousandfold cost no more than the picture they claim. The
// IDAT chunks are one stream; several are joined first, a copy no larger than the file.
bool DataFillTheRows(const std::string& bytes, const PngChunks& chunks, size_t size)
{
    std::string joined;
    const char* in = bytes.data() + chunks.data[0].first;
    size_t inLength = chunks.data[0].second;
    if (chunks.data.size() > 1) {
        for (auto [at, length] : chunks.data) joined.append(bytes, at, length);
        in = joined.data();
        inLength = joined.size();
    }
    if (size > static_cast<size_t>(INT_MAX) || inLength > static_cast<size_t>(INT_MAX)) return false;
    const auto out = std::make_unique_for_overwrite<char[]>(size);
    return stbi_zlib_decode_buffer(out.get(), static_cast<int>(size), in, static_cast<int>(inLength)) ==
           static_cast<int>(size);
}
}  // namespace

bool PngFileUsable(const std::string& bytes, int maxSide)
{
    PngChunks chunks;
    if (!PngChunksUsable(bytes, chunks) || chunks.data.empty()) return false;
    const PngHeader& h = chunks.header;
    const unsigned long side = maxSide > 0 ? static_cast<unsigned long>(maxSide) : 0;
    if (h.width == 0 || h.height == 0 || h.width > side || h.height > side) return false;
    const int channels = Channels(h);
    if (channels == 0 || h.compression != 0 || h.filter != 0 || h.interlace > 1) return false;
    return DataFillTheRows(bytes, chunks, InflatedSize(h, channels));
}
