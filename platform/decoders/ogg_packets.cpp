// The packets of an Ogg file through libogg's sync and stream layers, and the rules on its pages.
#include "platform/decoders/ogg_packets.h"

#include <algorithm>
#include <cstring>

namespace {
// The bytes libogg is handed at a time: it holds them, with what is left of the page they cut.
constexpr size_t kFeedBytes = 1 << 16;
// The longest page: its header, 255 lacing values and 255 segments of 255 bytes.
constexpr size_t kMaxPageBytes = 27 + 255 + 255 * 255;
// The page flags of the format: a continued packet, the first page and the last page.
constexpr unsigned char kKnownFlags = 1 | 2 | 4;
constexpr long kHeaderPackets = 3;

unsigned char PageFlags(const ogg_page& page) { return page.header[5]; }

// Hands libogg the next bytes of the file; false when it has them all.
bool Feed(ogg_sync_state& sync, const std::string& file, size_t& fed)
{
    const size_t count = std::min(kFeedBytes, file.size() - fed);
    if (count == 0) return false;
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(count));
    if (buffer == nullptr) return false;
    std::memcpy(buffer, file.data() + fed, count);
    ogg_sync_wrote(&sync, static_cast<long>(count));
    fed += count;
    return true;
}
}  // namespace

bool OggReadEnd(const std::string& file, OggEnd& end)
{
    end = OggEnd();
    const size_t window = std::min(file.size(), 2 * kMaxPageBytes);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    size_t fed = file.size() - window;
    size_t at = fed;
    bool found = false;
    while (Feed(sync, file, fed)) {
        ogg_page page;
        long step = 0;
        while ((step = ogg_sync_pageseek(&sync, &page)) != 0) {
            at += static_cast<size_t>(step < 0 ? -step : step);
            if (step < 0) continue;
            const int64_t granule = ogg_page_granulepos(&page);
            if (at == file.size()) {
                found = ogg_page_eos(&page) != 0;
                end.granule = granule;
            }
            if (granule != -1 && at < file.size()) end.knownGranule = granule;
        }
    }
    ogg_sync_clear(&sync);
    if (end.granule != -1) end.knownGranule = end.granule;
    return found;
}

OggPackets::OggPackets(const std::string& file) : file_(file)
{
    ogg_sync_init(&sync_);
}

OggPackets::~OggPackets()
{
    if (started_) ogg_stream_clear(&stream_);
    ogg_sync_clear(&sync_);
}

bool OggPackets::Fail()
{
    damaged_ = true;
    return false;
}

bool OggPackets::Next(ogg_packet& packet)
{
    if (damaged_) return false;
    for (;;) {
        const int got = started_ ? ogg_stream_packetout(&stream_, &packet) : 0;
        if (got > 0) {
            if (++packets_ > kHeaderPackets && packet.bytes > kMaxOggAudioPacketBytes) return Fail();
            return true;
        }
        if (got < 0) {
            // A hole: pages missing, or numbered on after a gap. Taken once, right after the
            // headers and before a first audio page that begins a packet of its own.
            if (packets_ != kHeaderPackets || continued_ || gapTaken_) return Fail();
            gapTaken_ = true;
            continue;
        }
        // Nothing may follow the page that ends the stream.
        if (ended_) {
            if (paged_ != file_.size()) Fail();
            return false;
        }
        if (!NextPage()) return Fail();
    }
}

bool OggPackets::NextPage()
{
    ogg_page page;
    for (;;) {
        const int got = ogg_sync_pageout(&sync_, &page);
        // Bytes that make no page: a cut, a wrong checksum, something between the pages.
        if (got < 0) return false;
        if (got > 0) break;
        if (!Feed(sync_, file_, fed_)) return false;
    }
    paged_ += static_cast<size_t>(page.header_len + page.body_len);
    const bool first = !started_;
    if ((PageFlags(page) & ~kKnownFlags) != 0 || (ogg_page_bos(&page) != 0) != first) return false;
    if (first) {
        ogg_stream_init(&stream_, ogg_page_serialno(&page));
        // The stream's first page may have any number, as libvorbisfile takes it.
        ogg_stream_reset(&stream_);
        started_ = true;
    }
    // libogg refuses a page of another stream and a version other than 0.
    if (ogg_stream_pagein(&stream_, &page) != 0) return false;
    continued_ = ogg_page_continued(&page) != 0;
    ended_ = ogg_page_eos(&page) != 0;
    return true;
}
