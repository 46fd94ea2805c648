#include "tests/png_files.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {
// A table of our own, apart from the loader's: a second way to the CRC that it computes, and quick
// enough for the fuzzer to set the CRCs of a file of megabytes at every edit.
std::uint32_t Crc32(const unsigned char* data, size_t size)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void PutBig32(PngBytes& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}

std::uint32_t ReadBig32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Deflate's bits: fields from their lowest bit up, Huffman codes from their highest bit down.
class BitWriter {
public:
    explicit BitWriter(PngBytes& out) : out_(out) {}
    void Field(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
    }
    void Code(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
    }
    void Flush()
    {
        if (used_ > 0) out_.push_back(byte_);
        byte_ = 0;
        used_ = 0;
    }

private:
    void Bit(std::uint32_t bit)
    {
        byte_ = static_cast<unsigned char>(byte_ | (bit << used_));
        if (++used_ == 8) Flush();
    }
    PngBytes& out_;
    unsigned char byte_ = 0;
    int used_ = 0;
};

unsigned char Paeth(int left, int up, int upLeft)
{
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft);
}

// A row of packed samples filtered against the row before it in its pass; `unit` is the filter's
// step back, the bytes of a pixel or one byte below 8 bits a pixel.
PngBytes FilterRow(int filter, const PngBytes& row, const PngBytes& previous, size_t unit)
{
    PngBytes out = {static_cast<unsigned char>(filter)};
    for (size_t i = 0; i < row.size(); ++i) {
        const int left = i >= unit ? row[i - unit] : 0, up = previous[i], upLeft = i >= unit ? previous[i - unit] : 0;
        const int predicted = filter == 1 ? left : filter == 2 ? up : filter == 3 ? (left + up) / 2
                            : filter == 4 ? Paeth(left, up, upLeft) : 0;
        out.push_back(static_cast<unsigned char>(row[i] - predicted));
    }
    return out;
}
}  // namespace

void PutPngChunk(PngBytes& png, const char* type, const PngBytes& data)
{
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig32(png, Crc32(&png[start], png.size() - start));
}

PngBytes PngFileStart(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace,
                      const PngBytes& palette)
{
    PngBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngBytes header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {static_cast<unsigned char>(depth), static_cast<unsigned char>(colourType), 0, 0,
                                 static_cast<unsigned char>(interlace)});
    PutPngChunk(png, "IHDR", header);
    if (!palette.empty()) PutPngChunk(png, "PLTE", palette);
    return png;
}

void PutPngData(PngBytes& png, const PngBytes& zlib, size_t chunkLength)
{
    for (size_t at = 0; at < zlib.size(); at += chunkLength) {
        const auto from = zlib.begin() + static_cast<long>(at);
        PutPngChunk(png, "IDAT", PngBytes(from, from + static_cast<long>(std::min(chunkLength, zlib.size() - at))));
    }
}

PngBytes MakePngFile(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace,
                     const PngBytes& zlib, const PngBytes& palette)
{
    PngBytes png = PngFileStart(width, height, depth, colourType, interlace, palette);
    PutPngChunk(png, "IDAT", zlib);
    PutPngChunk(png, "IEND", {});
    return png;
}

PngBytes ZlibStored(const PngBytes& raw)
{
    PngBytes zlib = {0x78, 0x01};
    for (size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        zlib.push_back(at + n >= raw.size() ? 1 : 0);
        zlib.insert(zlib.end(), {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                 static_cast<unsigned char>(~n), static_cast<unsigned char>(~n >> 8)});
        zlib.insert(zlib.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);
    return zlib;
}

PngBytes ZlibZeros(std::uint64_t size)
{
    const std::uint64_t copies = (size - 1) / 258, singles = size - 258 * copies;
    PngBytes zlib = {0x78, 0x01};
    zlib.reserve((copies + singles) / 4 + 64);
    BitWriter bits(zlib);
    bits.Field(1, 1);   // the last block
    bits.Field(2, 2);   // with Huffman codes of its own
    bits.Field(29, 5);  // 286 literal and length codes, up to 285 (a copy of 258)
    bits.Field(0, 5);   // one distance code
    bits.Field(14, 4);  // 18 code length codes, up to the one for length 1
    // The code lengths' own code: 18 (a run of zeros) in one bit, lengths 1 and 2 in two.
    const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (int symbol : order) bits.Field(symbol == 18 ? 1 : symbol == 1 || symbol == 2 ? 2 : 0, 3);
    auto zeros = [&](std::uint32_t run) {
        bits.Code(0, 1);
        bits.Field(run - 11, 7);
    };
    const std::uint32_t lengthOne = 2, lengthTwo = 3;  // the canonical codes of lengths 1 and 2
    // Literal 0 and the end of the block in two bits, a copy of 258 in one; distance 1 in one.
    bits.Code(lengthTwo, 2);
    zeros(138);
    zeros(117);
    bits.Code(lengthTwo, 2);
    zeros(28);
    bits.Code(lengthOne, 2);
    bits.Code(lengthOne, 2);
    // Then a zero byte (code 10), the copies (0 for 258, 0 for distance 1), the other zero bytes
    // and the end (11).
    bits.Code(2, 2);
    for (std::uint64_t i = 0; i < copies; ++i) bits.Code(0, 2);
    for (std::uint64_t i = 1; i < singles; ++i) bits.Code(2, 2);
    bits.Code(3, 2);
    bits.Flush();
    PutBig32(zlib, (static_cast<std::uint32_t>(size % 65521) << 16) | 1u);  // zeros leave the first sum at 1
    return zlib;
}

void FixPngCrcs(unsigned char* bytes, size_t size)
{
    size_t at = 8;
    while (size >= at && size - at >= 12) {
        const std::uint32_t length = ReadBig32(bytes + at);
        if (length > size - at - 12) return;
        const std::uint32_t crc = Crc32(bytes + at + 4, length + 4);
        for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

int SamplesPerPixel(int colourType) { return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1; }

unsigned SampleAt(std::uint32_t x, std::uint32_t y, int c, int depth)
{
    return ((x * 31u + y * 17u + static_cast<unsigned>(c) * 7u + 1u) * 2654435761u) >> (32 - depth);
}

PngBytes PaletteFor(int depth)
{
    PngBytes palette;
    for (unsigned i = 0; i < (1u << depth); ++i)
        palette.insert(palette.end(), {static_cast<unsigned char>(i * 3 + 10), static_cast<unsigned char>(255 - i),
                                       static_cast<unsigned char>(i ^ 0x5A)});
    return palette;
}

PngBytes ImageRows(const SampleLayout& p, const SampleFunction& sample, bool filtered)
{
    // Each pass: its first column and row, then its steps across and down.
    static constexpr std::uint32_t kWhole[1][4] = {{0, 0, 1, 1}};
    static constexpr std::uint32_t kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    using Passes = std::span<const std::uint32_t[4]>;
    const Passes passes = p.interlace ? Passes(kAdam7) : Passes(kWhole);
    const int channels = SamplesPerPixel(p.colourType);
    const size_t unit = std::max(1, channels * p.depth / 8);
    PngBytes raw;
    for (const auto& pass : passes) {
        if (pass[0] >= p.width) continue;
        PngBytes previous;
        int n = 0;
        for (std::uint32_t y = pass[1]; y < p.height; y += pass[3], ++n) {
            PngBytes row;
            unsigned bits = 0;
            int used = 0;
            for (std::uint32_t x = pass[0]; x < p.width; x += pass[2])
                for (int c = 0; c < channels; ++c) {
                    const unsigned v = sample ? sample(x, y, c) : SampleAt(x, y, c, p.depth);
                    if (p.depth == 16) {
                        row.insert(row.end(), {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
                        continue;
                    }
                    bits = (bits << p.depth) | v;
                    used += p.depth;
                    if (used == 8) {
                        row.push_back(static_cast<unsigned char>(bits));
                        bits = 0;
                        used = 0;
                    }
                }
            if (used > 0) row.push_back(static_cast<unsigned char>(bits << (8 - used)));
            if (previous.empty()) previous.assign(row.size(), 0);
            const PngBytes out = FilterRow(filtered ? n % 5 : 0, row, previous, unit);
            raw.insert(raw.end(), out.begin(), out.end());
            previous = row;
        }
    }
    return raw;
}

PngBytes EncodePicture(const SampleLayout& p)
{
    return MakePngFile(p.width, p.height, p.depth, p.colourType, p.interlace, ZlibStored(ImageRows(p)),
                       p.colourType == 3 ? PaletteFor(p.depth) : PngBytes{});
}
