// The bits of a packet that lies in spans of the file, read least significant bit first, as
// Vorbis packs them, without putting the packet together.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/decoders/ogg_pages.h"

class VorbisBits {
public:
    VorbisBits(const std::string& file, const OggPacket& packet)
        : file_(reinterpret_cast<const unsigned char*>(file.data())), packet_(packet),
          size_(static_cast<uint64_t>(OggPacketSize(packet)) * 8), left_(size_)
    {
    }

    // Up to 32 bits; false, with nothing read, past the end of the packet.
    bool Read(int count, uint32_t& value)
    {
        if (static_cast<uint64_t>(count) > left_) return false;
        left_ -= static_cast<uint64_t>(count);
        value = 0;
        for (int got = 0; got < count;) {
            const unsigned byte = file_[packet_[span_].at + byte_];
            const int take = std::min(8 - bit_, count - got);
            value |= ((byte >> bit_) & ((1u << take) - 1)) << got;
            got += take;
            bit_ += take;
            if (bit_ == 8) {
                bit_ = 0;
                Advance(1);
            }
        }
        return true;
    }
    bool Equals(int count, uint32_t expected)
    {
        uint32_t value = 0;
        return Read(count, value) && value == expected;
    }
    bool Skip(uint64_t count)
    {
        if (count > left_) return false;
        left_ -= count;
        const uint64_t bits = static_cast<uint64_t>(bit_) + count;
        bit_ = static_cast<int>(bits % 8);
        Advance(bits / 8);
        return true;
    }
    // The bytes that the bits read so far touch.
    uint64_t BytesUsed() const { return (size_ - left_ + 7) / 8; }

private:
    void Advance(uint64_t bytes)
    {
        while (bytes > 0 && span_ < packet_.size()) {
            const uint64_t room = packet_[span_].size - byte_;
            if (bytes < room) {
                byte_ += static_cast<size_t>(bytes);
                return;
            }
            bytes -= room;
            ++span_;
            byte_ = 0;
        }
    }

    const unsigned char* file_;
    const OggPacket& packet_;
    uint64_t size_;
    uint64_t left_;
    size_t span_ = 0;  // where the next bit lies: a span, a byte in it, a bit in that byte
    size_t byte_ = 0;
    int bit_ = 0;
};

// The packet's type byte and "vorbis", with which each header begins.
bool VorbisReadPacketStart(VorbisBits& bits, uint32_t type);

// The bits that hold values up to `value`, as Vorbis counts them (0 for 0).
inline int VorbisBitsFor(uint64_t value)
{
    int bits = 0;
    for (; value > 0; value >>= 1) ++bits;
    return bits;
}
