// The identification and comment headers, read by our own bit reader.
#include "platform/decoders/vorbis_headers.h"

#include "platform/audio/audio.h"
#include "platform/decoders/vorbis_bits.h"

uint64_t VorbisSetupCost::Bytes() const
{
    // Each count is weighted by its bytes: with 100 entries, 200 values, 50 quantized and no
    // residue maps, 2,200 + 800 + 400 = 3,400.
    return entries * 22 + values * 4 + quantized * 8 + residueBytes;
}

bool VorbisReadPacketStart(VorbisBits& bits, uint32_t type)
{
    // A mismatch, or a packet too short for these seven bytes, fails the whole header.
    if (!bits.Equals(8, type)) return false;
    for (const char c : {'v', 'o', 'r', 'b', 'i', 's'})
        if (!bits.Equals(8, static_cast<unsigned char>(c))) return false;
    return true;
}

bool VorbisReadIdentification(const std::string& file, const OggPacket& packet, VorbisIdentification& out)
{
    VorbisBits bits(file, packet);
    uint32_t channels = 0, rate = 0, small = 0, large = 0;
    // Every read fails past the packet's end, so a cut-short header is refused rather than read as
    // zeros.
    if (!VorbisReadPacketStart(bits, 1) || !bits.Equals(32, 0) || !bits.Read(8, channels) || !bits.Read(32, rate))
        return false;
    // The three bit rates are hints that the decoder does not use.
    if (!bits.Skip(96) || !bits.Read(4, small) || !bits.Read(4, large) || !bits.Equals(1, 1)) return false;
    if (channels < 1 || channels > 2 || rate < 1 || rate > static_cast<uint32_t>(kMaxSoundSampleRate)) return false;
    // The two 4-bit fields are powers of two: 6 to 13 gives 64 to 8192 frames, e.g. 8 and 11 give
    // 256 and 2048.
    if (small < 6 || large < small || large > 13) return false;
    out.channels = static_cast<int>(channels);
    out.rate = static_cast<long>(rate);
    return true;
}

bool VorbisReadComments(const std::string& file, const OggPacket& packet)
{
    VorbisBits bits(file, packet);
    uint32_t length = 0, count = 0;
    // Widening before multiplying keeps a length near 4 GB from wrapping; Skip refuses any string
    // longer than the bits left.
    if (!VorbisReadPacketStart(bits, 3) || !bits.Read(32, length) || !bits.Skip(uint64_t{length} * 8) ||
        !bits.Read(32, count))
        return false;
    // A huge count cannot run long: each comment takes at least 32 bits, so Read fails once the
    // packet ends.
    for (uint32_t i = 0; i < count; ++i)
        if (!bits.Read(32, length) || !bits.Skip(uint64_t{length} * 8)) return false;
    return bits.Equals(1, 1);
}
