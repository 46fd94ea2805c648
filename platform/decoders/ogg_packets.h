// The packets of an Ogg Vorbis sample file held in memory: libogg finds the pages, checks their
// checksums and joins the packets; the rules a sample must meet beyond them are kept here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <ogg/ogg.h>

// The largest audio packet a sample may hold. A Vorbis packet holds one block of at most 4096 new
// frames per channel, a few kilobytes at any quality.
constexpr long kMaxOggAudioPacketBytes = 1 << 20;

// The file's end, read by libogg from the bytes that its last two pages may take: the granule
// position of its last page (-1 when no packet ends there), and the last one that a page there
// sets. False when the file does not end with a whole page that ends its stream.
struct OggEnd {
    int64_t granule = -1;
    int64_t knownGranule = -1;
};
bool OggReadEnd(const std::string& file, OggEnd& end);

// The file's packets in order, each as libogg joins it, with the file fed to libogg 64 KiB at a
// time. The pages run from the first byte to the last, each with its right checksum, version 0
// and known flags, all of one stream that the first page begins and the last ends; the page
// numbers run on from the first page's, whatever it is, without a gap, except once between the
// pages of the three headers and the first page of audio, where a tool that rewrote the header
// pages may leave one (libvorbisfile reads it, beginning the audio afresh there); no packet after
// the third is longer than kMaxOggAudioPacketBytes.
class OggPackets {
public:
    explicit OggPackets(const std::string& file);
    ~OggPackets();
    OggPackets(const OggPackets&) = delete;
    OggPackets& operator=(const OggPackets&) = delete;

    // The next packet, pointing into libogg's buffer until the next call; false at the end of the
    // stream and where the file breaks a rule above (then Damaged()).
    bool Next(ogg_packet& packet);
    bool Damaged() const { return damaged_; }

private:
    bool NextPage();
    bool Fail();

    const std::string& file_;
    ogg_sync_state sync_;
    ogg_stream_state stream_;
    size_t fed_ = 0;    // bytes handed to libogg
    size_t paged_ = 0;  // bytes of the pages it found in them
    long packets_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool damaged_ = false;
    bool continued_ = false;  // the last page went on with a packet from the page before
    bool gapTaken_ = false;
};
