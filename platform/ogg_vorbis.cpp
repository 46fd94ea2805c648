// The Ogg Vorbis decoder: our own walk over the pages first, then libvorbisfile from memory.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include <vorbis/vorbisfile.h>

#include "platform/audio.h"

namespace {
using Bytes = std::vector<unsigned char>;

// An Ogg Vorbis file read from memory.
struct MemoryReader {
    const Bytes* bytes;
    size_t at = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    auto* reader = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (reader->bytes->size() - reader->at) / size);
    std::memcpy(out, reader->bytes->data() + reader->at, items * size);
    reader->at += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* reader = static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader->bytes->size());
    ogg_int64_t from = 0;
    if (whence == SEEK_CUR) from = static_cast<ogg_int64_t>(reader->at);
    else if (whence == SEEK_END) from = size;
    else if (whence != SEEK_SET) return -1;
    if (offset < -from || offset > size - from) return -1;
    reader->at = static_cast<size_t>(from + offset);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

// Our own walk over the pages before the decoder opens the file: one whole stream (pages from the
// first byte to the last, each with its checksum right and the stream's serial number, the last
// one closing it) whose three headers read, with a format the loader takes. A cut file would
// otherwise decode to the pages it still has, and the decoder leaks when it meets bad headers.
class OggStreamCheck {
public:
    OggStreamCheck()
    {
        ogg_sync_init(&sync_);
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    ~OggStreamCheck()
    {
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
        if (streamOpen_) ogg_stream_clear(&stream_);
        ogg_sync_clear(&sync_);
    }
    OggStreamCheck(const OggStreamCheck&) = delete;
    OggStreamCheck& operator=(const OggStreamCheck&) = delete;

    bool Usable(const Bytes& bytes)
    {
        char* buffer = ogg_sync_buffer(&sync_, static_cast<long>(bytes.size()));
        if (buffer == nullptr) return false;
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&sync_, static_cast<long>(bytes.size()));
        size_t read = 0;
        bool ended = false;
        ogg_page page;
        long step = 0;
        while ((step = ogg_sync_pageseek(&sync_, &page)) > 0) {
            read += static_cast<size_t>(step);
            if (ended || !TakePage(page)) return false;
            ended = ogg_page_eos(&page) != 0;
        }
        if (step != 0 || read != bytes.size() || !ended || headers_ < 3) return false;
        return (info_.channels == 1 || info_.channels == 2) && info_.rate > 0 && info_.rate <= kMaxSoundSampleRate;
    }

private:
    bool TakePage(ogg_page& page)
    {
        if (!streamOpen_) {
            if (!ogg_page_bos(&page) || ogg_stream_init(&stream_, ogg_page_serialno(&page)) != 0) return false;
            streamOpen_ = true;
        }
        if (ogg_page_serialno(&page) != stream_.serialno) return false;
        if (headers_ == 3) return true;
        if (ogg_stream_pagein(&stream_, &page) != 0) return false;
        ogg_packet packet;
        int got = 0;
        while (headers_ < 3 && (got = ogg_stream_packetout(&stream_, &packet)) == 1) {
            if (vorbis_synthesis_headerin(&info_, &comment_, &packet) != 0) return false;
            ++headers_;
        }
        return got >= 0;
    }

    ogg_sync_state sync_;
    ogg_stream_state stream_;
    bool streamOpen_ = false;
    vorbis_info info_;
    vorbis_comment comment_;
    int headers_ = 0;
};
}  // namespace

c_Sound* AudioDecodeOgg(const Bytes& bytes)
{
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return nullptr;
    if (bytes.size() > static_cast<size_t>(LONG_MAX)) return nullptr;
    if (!OggStreamCheck().Usable(bytes)) return nullptr;
    MemoryReader reader{&bytes};
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return nullptr;
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> opened(&file, &ov_clear);

    // The length the last page claims, checked before anything is decoded.
    const vorbis_info* info = ov_info(&file, 0);
    if (ov_streams(&file) != 1 || info == nullptr) return nullptr;
    const int channels = info->channels;
    const ogg_int64_t claimed = ov_pcm_total(&file, -1);
    if (claimed <= 0 || claimed > kMaxSoundFrames) return nullptr;

    auto sound = std::make_unique<c_Sound>();
    sound->sampleRate = static_cast<int>(info->rate);
    sound->channels = channels;
    sound->bitsPerSample = 16;
    const size_t limit = static_cast<size_t>(kMaxSoundFrames) * static_cast<size_t>(channels);
    short chunk[4096];
    for (;;) {
        int link = 0;
        const long got = ov_read(&file, reinterpret_cast<char*>(chunk), static_cast<int>(sizeof chunk),
                                 std::endian::native == std::endian::big, 2, 1, &link);
        if (got == 0) break;
        // A hole or a bad packet: the file is damaged.
        if (got < 0) return nullptr;
        const size_t samples = static_cast<size_t>(got) / sizeof(short);
        if (samples > limit - sound->frames.size()) return nullptr;
        sound->frames.insert(sound->frames.end(), chunk, chunk + samples);
    }
    if (sound->frames.empty() || sound->frames.size() % static_cast<size_t>(channels) != 0) return nullptr;
    return sound.release();
}
