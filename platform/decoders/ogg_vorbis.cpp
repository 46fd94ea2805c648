// The Ogg Vorbis decoder: the packets as libogg joins them, the headers and the audio through
// libvorbis, our judge of the setup header's cost before libvorbis builds anything from it, and
// the 16-bit samples made as libvorbisfile's ov_read makes them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <vorbis/codec.h>

#include "platform/audio/audio.h"
#include "platform/decoders/little_endian.h"
#include "platform/decoders/ogg_packets.h"
#include "platform/decoders/vorbis_setup_cost.h"

namespace {
// The most frames that one packet adds past the length a page gives: half the longest block.
constexpr size_t kMaxPacketFrames = 4096;

// libvorbis's state for one stream, each part cleared when it was made.
struct VorbisDecoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    bool dspMade = false;
    bool blockMade = false;

    VorbisDecoder()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisDecoder()
    {
        if (blockMade) vorbis_block_clear(&block);
        if (dspMade) vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;
};

uint64_t ReadU32(const unsigned char* b) { return ReadLittleEndian(b, 4); }

// The comment header: its type and "vorbis", the vendor string and each comment inside the
// packet, then its framing bit. Only the lengths are read: no library is handed the comments.
bool CommentsFit(const ogg_packet& packet)
{
    static const unsigned char kStart[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    const unsigned char* b = packet.packet;
    const uint64_t size = static_cast<uint64_t>(packet.bytes);
    uint64_t at = sizeof kStart;
    if (size < at || std::memcmp(b, kStart, sizeof kStart) != 0) return false;
    auto skipString = [&] {
        if (size - at < 4) return false;
        const uint64_t length = ReadU32(b + at);
        at += 4;
        if (length > size - at) return false;
        at += length;
        return true;
    };
    if (!skipString() || size - at < 4) return false;
    const uint64_t count = ReadU32(b + at);
    at += 4;
    for (uint64_t i = 0; i < count; ++i)
        if (!skipString()) return false;
    return at < size && (b[at] & 1) != 0;
}

// One sample as ov_read makes a signed 16-bit one: scaled by 32768 in float, rounded as libvorbis
// rounds on this processor (to nearest, ties to even, through SSE2, where a value out of the int
// range becomes the lowest int; else half up), then clipped.
short ToSample(float value)
{
    const double scaled = value * 32768.f;
#if defined(__SSE2__)
    const int rounded = _mm_cvtsd_si32(_mm_load_sd(&scaled));
#else
    const double half = std::floor(scaled + .5);
    const int rounded = std::isnan(half) ? 0 : static_cast<int>(std::clamp(half, -32768.0, 32767.0));
#endif
    return static_cast<short>(std::clamp(rounded, -32768, 32767));
}

// The length the file claims: its last page's granule position less where its first frame lies,
// which the first audio packet with a granule position tells (less the frames of the packets up
// to it), as libvorbisfile reckons it. A last page where no packet ends claims nothing; the page
// before it then tells only how much room the frames will take.
class ClaimedLength {
public:
    explicit ClaimedLength(const OggEnd& end) : end_(end) {}

    // Counts the packet's block. At the first packet with a granule position, false when the
    // claim is past the loader's limit or not even one frame; else room made for the frames.
    bool Take(vorbis_info& info, ogg_packet& packet, std::vector<short>& samples)
    {
        if (placed_) return true;
        const long block = vorbis_packet_blocksize(&info, &packet);
        if (block >= 0) {
            if (lastBlock_ >= 0) before_ += (lastBlock_ + block) / 4;
            lastBlock_ = block;
        }
        if (packet.granulepos == -1) return true;
        // A position below -1 is no frame count: no encoder writes one.
        if (packet.granulepos < 0 || end_.granule < -1 || end_.knownGranule < -1) return false;
        placed_ = true;
        const int64_t start = std::max<int64_t>(0, packet.granulepos - before_);
        if (!Fits(start)) return false;
        int64_t room = 0;
        if (end_.granule != -1)
            room = end_.granule - start;
        else if (end_.knownGranule != -1)
            room = std::min<int64_t>(end_.knownGranule - start, kMaxSoundFrames) + static_cast<int64_t>(kMaxPacketFrames);
        samples.reserve(static_cast<size_t>(std::clamp<int64_t>(room, 0, kMaxSoundFrames)) *
                       static_cast<size_t>(info.channels));
        return true;
    }
    // A stream none of whose audio packets tells its start begins at 0.
    bool Finish() const { return placed_ || Fits(0); }

private:
    bool Fits(int64_t start) const
    {
        return end_.granule == -1 || (end_.granule > start && end_.granule - start <= kMaxSoundFrames);
    }

    const OggEnd& end_;
    bool placed_ = false;
    long lastBlock_ = -1;
    int64_t before_ = 0;
};

// The frames libvorbis has ready, added to the sound; false past the loader's limit.
bool TakeFrames(VorbisDecoder& vorbis, std::vector<short>& samples)
{
    const auto channels = static_cast<size_t>(vorbis.info.channels);
    const size_t limit = static_cast<size_t>(kMaxSoundFrames) * channels;
    float** pcm = nullptr;
    int ready = 0;
    while ((ready = vorbis_synthesis_pcmout(&vorbis.dsp, &pcm)) > 0) {
        const auto count = static_cast<size_t>(ready);
        if (count * channels > limit - samples.size()) return false;
        const size_t at = samples.size();
        samples.resize(at + count * channels);
        for (size_t c = 0; c < channels; ++c)
            for (size_t i = 0; i < count; ++i) samples[at + i * channels + c] = ToSample(pcm[c][i]);
        vorbis_synthesis_read(&vorbis.dsp, ready);
    }
    return true;
}
}  // namespace

c_Sound* AudioDecodeOgg(const std::string& bytes)
{
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return nullptr;
    OggEnd end;
    if (!OggReadEnd(bytes, end)) return nullptr;
    OggPackets packets(bytes);
    VorbisDecoder vorbis;
    ogg_packet packet;

    // The identification header, of a format the loader takes.
    if (!packets.Next(packet) || vorbis_synthesis_headerin(&vorbis.info, &vorbis.comment, &packet) != 0) return nullptr;
    if (vorbis.info.channels < 1 || vorbis.info.channels > kMaxSoundChannels || vorbis.info.rate < 1 ||
        vorbis.info.rate > kMaxSoundSampleRate)
        return nullptr;
    // The comment header, checked and left aside: libvorbis is handed one with no vendor string
    // and no comments, so that no copy of them is made.
    unsigned char noComments[] = {3, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 0, 0, 0, 0, 1};
    ogg_packet empty{};
    empty.packet = noComments;
    empty.bytes = sizeof noComments;
    empty.packetno = 1;
    if (!packets.Next(packet) || !CommentsFit(packet) ||
        vorbis_synthesis_headerin(&vorbis.info, &vorbis.comment, &empty) != 0)
        return nullptr;
    // The setup header, judged before libvorbis builds its codebooks.
    VorbisSetupCost cost;
    if (!packets.Next(packet) || !VorbisJudgeSetup(packet, vorbis.info.channels, cost) ||
        vorbis_synthesis_headerin(&vorbis.info, &vorbis.comment, &packet) != 0)
        return nullptr;
    vorbis.dspMade = vorbis_synthesis_init(&vorbis.dsp, &vorbis.info) == 0;
    vorbis.blockMade = vorbis.dspMade && vorbis_block_init(&vorbis.dsp, &vorbis.block) == 0;
    if (!vorbis.blockMade) return nullptr;

    auto sound = std::make_unique<c_Sound>();
    sound->sampleRate = static_cast<int>(vorbis.info.rate);
    sound->channels = vorbis.info.channels;
    sound->bitsPerSample = 16;
    std::vector<short>& samples = sound->samples;
    ClaimedLength length(end);
    while (packets.Next(packet)) {
        if (!length.Take(vorbis.info, packet, samples)) return nullptr;
        // A packet that is not audio, or not one libvorbis can read, is passed over, as ov_read
        // passes over it. libvorbis ends the last block at the last page's granule position.
        if (vorbis_synthesis(&vorbis.block, &packet) != 0) continue;
        if (vorbis_synthesis_blockin(&vorbis.dsp, &vorbis.block) != 0 || !TakeFrames(vorbis, samples)) return nullptr;
    }
    if (packets.Damaged() || !length.Finish()) return nullptr;
    if (samples.empty()) return nullptr;
    // The room reserved past the frames the file held: the sound is kept for the whole run.
    if (samples.capacity() - samples.size() > kMaxPacketFrames * static_cast<size_t>(sound->channels))
        samples.shrink_to_fit();
    return sound.release();
}
