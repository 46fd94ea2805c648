// The walk over an Ogg file's pages, by our own parser over the bytes as they lie in the file.
#include "platform/decoders/ogg_pages.h"

#include <array>
#include <cstring>

namespace {
// The fixed page header: flags at offset 5, serial at 14, sequence number at 18, checksum at 22
// and segment count at 26, followed by the lacing table.
constexpr size_t kPageHeaderBytes = 27;
// Bits of the flags byte: the page goes on with a packet from the page before, opens the stream,
// closes it.
constexpr unsigned kContinued = 1;
constexpr unsigned kFirstPage = 2;
constexpr unsigned kLastPage = 4;

// Eight tables, so that the checksum takes eight bytes a step: table k gives a byte's remainder
// when k zero bytes follow it.
using ChecksumTables = std::array<std::array<uint32_t, 256>, 8>;
constexpr ChecksumTables MakeChecksumTables()
{
    ChecksumTables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        // Eight steps of long division, most significant bit first: when the top bit is set, shift
        // and fold in the polynomial.
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        tables[0][i] = r;
    }
    for (size_t k = 1; k < 8; ++k)
        for (size_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    return tables;
}
// Built at compile time.
constexpr ChecksumTables kChecksumTables = MakeChecksumTables();

uint32_t ReadU32(const unsigned char* b)
{
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}

// The page's checksum, taken with its own checksum field as zeros.
uint32_t PageChecksum(const unsigned char* page, size_t size)
{
    static const unsigned char kZeros[4] = {};
    // Bytes 22 to 25 are replaced by four zeros; the caller ensures size is at least 27.
    uint32_t crc = OggChecksum(0, page, 22);
    crc = OggChecksum(crc, kZeros, 4);
    return OggChecksum(crc, page + 26, size - 26);
}
}  // namespace

uint32_t OggChecksum(uint32_t crc, const unsigned char* data, size_t size)
{
    const auto& t = kChecksumTables;
    // Eight bytes a step: the first four are folded into crc, then each byte's table is the one
    // for how many bytes follow it, from t[7] for crc's top byte to t[0] for data[7].
    for (; size >= 8; size -= 8, data += 8) {
        crc ^= (uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) | (uint32_t{data[2]} << 8) | data[3];
        crc = t[7][crc >> 24] ^ t[6][(crc >> 16) & 0xFF] ^ t[5][(crc >> 8) & 0xFF] ^ t[4][crc & 0xFF] ^
              t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
    }
    // The last 0 to 7 bytes, one at a time.
    for (; size > 0; --size, ++data) crc = (crc << 8) ^ t[0][((crc >> 24) ^ *data) & 0xFF];
    return crc;
}

size_t OggPacketSize(const OggPacket& packet)
{
    size_t size = 0;
    for (const OggSpan& span : packet) size += span.size;
    return size;
}

bool OggWalkStream(const std::string& bytes, OggStreamLayout& layout)
{
    layout = OggStreamLayout();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t at = 0;
    // Sequence numbers must start at 0 and rise by one per page.
    uint32_t sequence = 0;
    bool ended = false;
    int packets = 0;          // packets finished so far
    bool open = false;        // the last page left a packet unfinished
    size_t packetBytes = 0;   // of the packet being read
    while (at < size) {
        // Fails on bytes after the closing page, fewer than 27 bytes left, no capture pattern, or
        // a version other than 0.
        if (ended || size - at < kPageHeaderBytes || std::memcmp(b + at, "OggS", 4) != 0 || b[at + 4] != 0)
            return false;
        const unsigned flags = b[at + 5];
        const size_t segments = b[at + 26];
        // Since size - at is at least 27 here, the subtraction cannot wrap.
        if ((flags & ~(kContinued | kFirstPage | kLastPage)) != 0 || size - at - kPageHeaderBytes < segments)
            return false;
        const unsigned char* lacing = b + at + kPageHeaderBytes;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += lacing[i];
        const size_t bodyAt = at + kPageHeaderBytes + segments;
        if (size - bodyAt < body) return false;
        const size_t pageEnd = bodyAt + body;
        if (ReadU32(b + at + 22) != PageChecksum(b + at, pageEnd - at)) return false;

        // For the first page open is false, so it may not be marked as continued.
        if (((flags & kFirstPage) != 0) != (at == 0) || ((flags & kContinued) != 0) != open) return false;
        if (at == 0) layout.serial = ReadU32(b + at + 14);
        if (ReadU32(b + at + 14) != layout.serial || ReadU32(b + at + 18) != sequence) return false;

        // The packets' parts on this page; a lacing value under 255 ends a packet.
        size_t offset = bodyAt;
        for (size_t i = 0; i < segments; ++i) {
            const size_t value = lacing[i];
            // Spans are kept only for the first three packets; a zero lacing value adds none.
            // Segments on one page are contiguous and merge: lacing 255, 45 gives one span of 300
            // bytes.
            if (packets < 3 && value > 0) {
                OggPacket& packet = layout.headers[packets];
                if (!packet.empty() && packet.back().at + packet.back().size == offset)
                    packet.back().size += value;
                else
                    packet.push_back({offset, value});
            }
            offset += value;
            packetBytes += value;
            // Checked as bytes add up, so a long run of 255s fails before the packet ends.
            if (packets >= 3 && packetBytes > kMaxOggAudioPacketBytes) return false;
            // A 255 as the page's last lacing value leaves the packet open for the next page.
            open = value == 255;
            if (open) continue;
            ++packets;
            packetBytes = 0;
            // Set only when the third packet ends on the page's last segment, so the audio begins
            // on a page of its own.
            if (packets == 3 && i + 1 == segments) layout.audioPages = pageEnd;
        }
        if (at == 0) layout.secondPage = pageEnd;
        ended = (flags & kLastPage) != 0;
        at = pageEnd;
        ++sequence;
    }
    // Empty input never enters the loop, so ended stays false.
    return ended && !open && packets >= 3;
}
