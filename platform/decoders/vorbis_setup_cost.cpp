// The setup header's cost, judged over libogg's bit reader as the header is read to its framing bit.
#include "platform/decoders/vorbis_setup_cost.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <vector>

namespace {
// libogg's reader over the packet, with each read and skip checked against the bits left, so
// that none runs past the end: a read of 32 bits is taken in two halves, which any long holds.
class PacketBits {
public:
    explicit PacketBits(const ogg_packet& packet) : size_(static_cast<uint64_t>(packet.bytes) * 8)
    {
        oggpack_readinit(&bits_, packet.packet, static_cast<int>(packet.bytes));
    }

    bool Read(int count, uint32_t& value)
    {
        if (static_cast<uint64_t>(count) > Left()) return false;
        const int low = std::min(count, 16);
        value = static_cast<uint32_t>(oggpack_read(&bits_, low));
        if (count > low) value |= static_cast<uint32_t>(oggpack_read(&bits_, count - low)) << low;
        return true;
    }
    bool Equals(int count, uint32_t expected)
    {
        uint32_t value = 0;
        return Read(count, value) && value == expected;
    }
    bool Skip(uint64_t count)
    {
        if (count > Left()) return false;
        // Within a packet that oggpack_readinit takes, so within an int of bits.
        oggpack_adv(&bits_, static_cast<int>(count));
        return true;
    }

private:
    uint64_t Left() { return size_ - static_cast<uint64_t>(oggpack_bits(&bits_)); }

    oggpack_buffer bits_;
    uint64_t size_;
};

// The packet type byte and "vorbis", with which each header begins.
bool ReadPacketStart(PacketBits& bits, uint32_t type)
{
    if (!bits.Equals(8, type)) return false;
    for (const char c : {'v', 'o', 'r', 'b', 'i', 's'})
        if (!bits.Equals(8, static_cast<unsigned char>(c))) return false;
    return true;
}

// The bits that hold values up to `value`, as Vorbis counts them (0 for 0).
int BitsFor(uint64_t value)
{
    return static_cast<int>(std::bit_width(value));
}

struct Book {
    uint32_t entries = 0;
    uint32_t dimensions = 0;
};

// The most values r for which r to the power `dimensions` is at most `entries` (0 for no
// dimensions, as libvorbis has it).
uint64_t Lookup1Values(uint32_t entries, uint32_t dimensions)
{
    if (dimensions == 0 || entries == 0) return 0;
    auto fits = [&](uint64_t r) {
        uint64_t power = 1;
        for (uint32_t i = 0; i < dimensions && power <= entries; ++i) power *= r;
        return power <= entries;
    };
    uint64_t low = 1, high = entries;  // fits(low) holds
    while (low < high) {
        const uint64_t middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

class SetupReader {
public:
    SetupReader(PacketBits& bits, int channels, VorbisSetupCost& cost) : bits_(bits), channels_(channels), cost_(cost) {}

    bool Read()
    {
        if (!ReadPacketStart(bits_, 5)) return false;
        uint32_t count = 0;
        if (!bits_.Read(8, count)) return false;
        for (uint32_t i = 0; i <= count; ++i)
            if (!ReadCodebook()) return false;
        // The time domain transforms: placeholders of 16 bits each.
        if (!bits_.Read(6, count) || !bits_.Skip(16 * (uint64_t{count} + 1))) return false;
        uint32_t type = 0;
        if (!bits_.Read(6, count)) return false;
        for (uint32_t i = 0; i <= count; ++i)
            if (!bits_.Read(16, type) || !(type == 0 ? ReadFloor0() : type == 1 && ReadFloor1())) return false;
        if (!bits_.Read(6, count)) return false;
        for (uint32_t i = 0; i <= count; ++i)
            if (!bits_.Read(16, type) || type > 2 || !ReadResidue()) return false;
        if (!bits_.Read(6, count)) return false;
        for (uint32_t i = 0; i <= count; ++i)
            if (!bits_.Skip(16) || !ReadMapping()) return false;
        // The modes: block flag, window and transform types, mapping.
        if (!bits_.Read(6, count) || !bits_.Skip(41 * (uint64_t{count} + 1))) return false;
        return bits_.Equals(1, 1);
    }

private:
    bool Affordable() const { return cost_.Bytes() <= kMaxVorbisSetupBytes; }

    // Judged by its entries and dimensions before its lengths and values are read.
    bool ReadCodebook()
    {
        uint32_t dimensions = 0, entries = 0, ordered = 0, lookup = 0;
        if (!bits_.Equals(24, 0x564342) || !bits_.Read(16, dimensions) || !bits_.Read(24, entries)) return false;
        cost_.entries += entries;
        if (entries > kMaxVorbisBookEntries || !Affordable() || !bits_.Read(1, ordered)) return false;
        if (ordered == 0) {
            uint32_t sparse = 0, used = 0;
            if (!bits_.Read(1, sparse)) return false;
            if (sparse == 0 && !bits_.Skip(5 * uint64_t{entries})) return false;
            for (uint32_t i = 0; sparse != 0 && i < entries; ++i)
                if (!bits_.Read(1, used) || (used != 0 && !bits_.Skip(5))) return false;
        } else {
            // Runs of entries of one length, each length one more than the last.
            uint32_t length = 0, run = 0;
            if (!bits_.Read(5, length)) return false;
            for (uint32_t at = 0; at < entries; ++length) {
                if (length >= 32 || !bits_.Read(BitsFor(entries - at), run) || run > entries - at) return false;
                at += run;
            }
        }
        if (!bits_.Read(4, lookup) || lookup > 2) return false;
        if (lookup != 0) {
            uint32_t valueBits = 0;
            if (!bits_.Skip(64) || !bits_.Read(4, valueBits) || !bits_.Skip(1)) return false;
            const uint64_t values = lookup == 1 ? Lookup1Values(entries, dimensions) : uint64_t{entries} * dimensions;
            cost_.values += uint64_t{entries} * dimensions;
            cost_.quantized += values;
            if (!Affordable() || !bits_.Skip(values * (valueBits + 1))) return false;
        }
        books_.push_back({entries, dimensions});
        return true;
    }

    bool ReadFloor0()
    {
        // Order, rate, bark map size, amplitude bits and offset; then the books.
        uint32_t books = 0;
        return bits_.Skip(54) && bits_.Read(4, books) && bits_.Skip(8 * (uint64_t{books} + 1));
    }

    bool ReadFloor1()
    {
        uint32_t partitions = 0, value = 0, rangeBits = 0;
        if (!bits_.Read(5, partitions)) return false;
        std::vector<uint32_t> classOf(partitions);
        uint32_t classes = 0;
        for (uint32_t& c : classOf) {
            if (!bits_.Read(4, c)) return false;
            classes = std::max(classes, c + 1);
        }
        std::vector<uint32_t> dimensions(classes);
        for (uint32_t& d : dimensions) {
            uint32_t subclasses = 0;
            if (!bits_.Read(3, d) || !bits_.Read(2, subclasses)) return false;
            ++d;
            // The master book when there are subclasses, then a book for each subclass.
            if (!bits_.Skip((subclasses != 0 ? 8 : 0) + 8 * (uint64_t{1} << subclasses))) return false;
        }
        if (!bits_.Read(2, value) || !bits_.Read(4, rangeBits)) return false;
        for (uint32_t c : classOf)
            if (!bits_.Skip(uint64_t{dimensions[c]} * rangeBits)) return false;
        return true;
    }

    // libvorbis keeps a map of every classification word its class book can give, each word a
    // block of its own; it refuses a book with fewer entries than words.
    bool ReadResidue()
    {
        uint32_t classifications = 0, classBook = 0, low = 0, high = 0, flag = 0;
        if (!bits_.Skip(72) || !bits_.Read(6, classifications) || !bits_.Read(8, classBook)) return false;
        ++classifications;
        uint64_t books = 0;
        for (uint32_t i = 0; i < classifications; ++i) {
            high = 0;
            if (!bits_.Read(3, low) || !bits_.Read(1, flag) || (flag != 0 && !bits_.Read(5, high))) return false;
            books += static_cast<uint64_t>(std::popcount(high << 3 | low));
        }
        if (!bits_.Skip(8 * books) || classBook >= books_.size()) return false;
        const Book& book = books_[classBook];
        if (book.dimensions == 0) return false;
        uint64_t words = 1;
        for (uint32_t d = 0; d < book.dimensions; ++d) {
            words *= classifications;
            if (words > book.entries) return false;
        }
        // A pointer to each word's block of ints, which malloc rounds up to at least 32 bytes.
        cost_.residueBytes += words * (40 + 4 * uint64_t{book.dimensions});
        return Affordable();
    }

    bool ReadMapping()
    {
        uint32_t flag = 0, submaps = 0, steps = 0;
        if (!bits_.Read(1, flag) || (flag != 0 && !bits_.Read(4, submaps))) return false;
        ++submaps;
        if (!bits_.Read(1, flag) || (flag != 0 && !bits_.Read(8, steps))) return false;
        // Each coupling step names a magnitude and an angle channel.
        const uint64_t channelBits = static_cast<uint64_t>(BitsFor(static_cast<uint64_t>(channels_ - 1)));
        if (flag != 0 && !bits_.Skip((uint64_t{steps} + 1) * 2 * channelBits)) return false;
        if (!bits_.Equals(2, 0)) return false;
        if (submaps > 1 && !bits_.Skip(4 * static_cast<uint64_t>(channels_))) return false;
        // Per submap: a placeholder, a floor and a residue.
        return bits_.Skip(24 * uint64_t{submaps});
    }

    PacketBits& bits_;
    int channels_;
    VorbisSetupCost& cost_;
    std::vector<Book> books_;
};
}  // namespace

uint64_t VorbisSetupCost::Bytes() const
{
    return entries * 22 + values * 4 + quantized * 8 + residueBytes;
}

bool VorbisJudgeSetup(const ogg_packet& packet, int channels, VorbisSetupCost& cost)
{
    cost = VorbisSetupCost();
    // libogg's reader takes a packet of at most INT_MAX bytes and counts its bits in a long.
    if (packet.bytes < 0 || packet.bytes > INT_MAX / 8) return false;
    PacketBits bits(packet);
    return SetupReader(bits, channels, cost).Read();
}
