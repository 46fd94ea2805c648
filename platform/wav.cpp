// The sample decoders: RIFF WAVE PCM (plain or in the extensible form) by our own parser, Ogg
// Vorbis through libvorbisfile.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <vorbis/vorbisfile.h>

#include "platform/audio.h"
#include "platform/file.h"

namespace {
using Bytes = std::vector<unsigned char>;

unsigned ReadU16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }
unsigned long ReadU32(const Bytes& b, size_t at)
{
    return static_cast<unsigned long>(b[at]) | (static_cast<unsigned long>(b[at + 1]) << 8) |
           (static_cast<unsigned long>(b[at + 2]) << 16) | (static_cast<unsigned long>(b[at + 3]) << 24);
}
bool HasTag(const Bytes& b, size_t at, const char* tag)
{
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr unsigned kFormatPcm = 1;
constexpr unsigned kFormatExtensible = 0xFFFE;
// The extensible form names its format by a sub-format GUID, as laid out in the file.
constexpr unsigned char kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                             0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct WavFormat {
    unsigned formatTag = 0;  // an extensible one is taken as PCM when its sub-format GUID is PCM's
    unsigned channels = 0;
    unsigned long sampleRate = 0;
    unsigned blockAlign = 0;
    unsigned bitsPerSample = 0;  // the container of each sample
    unsigned validBits = 0;      // of those, the ones that carry the sample
};

// The fmt chunk's body of `size` bytes at `body`, at least the 16 of the plain form.
WavFormat ReadFormat(const Bytes& b, size_t body, unsigned long size)
{
    WavFormat f;
    f.formatTag = ReadU16(b, body);
    f.channels = ReadU16(b, body + 2);
    f.sampleRate = ReadU32(b, body + 4);
    f.blockAlign = ReadU16(b, body + 12);
    f.bitsPerSample = ReadU16(b, body + 14);
    f.validBits = f.bitsPerSample;
    // The extension: its size, the valid bits, the speaker mask (mono or stereo tells us enough)
    // and the sub-format. A chunk too short to hold it keeps the extensible tag, which is refused.
    if (f.formatTag == kFormatExtensible && size >= 40 && ReadU16(b, body + 16) >= 22) {
        f.validBits = ReadU16(b, body + 18);
        if (std::memcmp(b.data() + body + 24, kPcmSubFormat, sizeof kPcmSubFormat) == 0) f.formatTag = kFormatPcm;
    }
    return f;
}

bool FormatUsable(const WavFormat& f)
{
    if (f.formatTag != kFormatPcm) return false;  // PCM only, plain or extensible
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
    // Fewer valid bits lie in the high bits of their container, which is played as it is; 0 is
    // the extension's field left unset.
    if (f.validBits > f.bitsPerSample) return false;
    if (f.sampleRate == 0 || f.sampleRate > static_cast<unsigned long>(kMaxSoundSampleRate)) return false;
    return f.blockAlign == f.channels * (f.bitsPerSample / 8);
}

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

c_Sound* AudioDecodeWav(const Bytes& bytes)
{
    // The RIFF header: the file must hold at least the size it claims.
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return nullptr;
    const unsigned long riffSize = ReadU32(bytes, 4);
    if (riffSize < 4 || riffSize > bytes.size() - 8) return nullptr;
    const size_t end = 8 + riffSize;

    // The chunks: the first "fmt " and the first "data", each lying wholly inside the RIFF chunk.
    WavFormat format;
    bool haveFormat = false;
    size_t dataAt = 0;
    unsigned long dataSize = 0;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= end) {
        const unsigned long size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        if (size > end - body) return nullptr;
        if (HasTag(bytes, at, "fmt ") && !haveFormat) {
            if (size < 16) return nullptr;
            format = ReadFormat(bytes, body, size);
            haveFormat = true;
        } else if (HasTag(bytes, at, "data") && !haveData) {
            dataAt = body;
            dataSize = size;
            haveData = true;
        }
        // Chunks are padded to an even length; a last chunk may leave its pad byte out.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData || !FormatUsable(format)) return nullptr;
    if (dataSize == 0 || dataSize % format.blockAlign != 0) return nullptr;
    if (dataSize / format.blockAlign > static_cast<unsigned long>(kMaxSoundFrames)) return nullptr;

    // The samples, 8-bit (unsigned) widened to 16-bit.
    auto sound = std::make_unique<c_Sound>();
    sound->sampleRate = static_cast<int>(format.sampleRate);
    sound->channels = static_cast<int>(format.channels);
    sound->bitsPerSample = static_cast<int>(format.bitsPerSample);
    if (format.bitsPerSample == 8) {
        sound->frames.resize(dataSize);
        for (unsigned long i = 0; i < dataSize; ++i)
            sound->frames[i] = static_cast<short>((static_cast<int>(bytes[dataAt + i]) - 128) * 256);
    } else {
        sound->frames.resize(dataSize / 2);
        for (unsigned long i = 0; i < dataSize / 2; ++i)
            sound->frames[i] = static_cast<short>(ReadU16(bytes, dataAt + 2 * i));
    }
    return sound.release();
}

c_Sound* AudioDecodeOgg(const Bytes& bytes)
{
    if (!HasTag(bytes, 0, "OggS") || bytes.size() > static_cast<size_t>(LONG_MAX)) return nullptr;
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

c_Sound* AudioDecodeSound(const Bytes& bytes)
{
    if (HasTag(bytes, 0, "RIFF")) return AudioDecodeWav(bytes);
    if (HasTag(bytes, 0, "OggS")) return AudioDecodeOgg(bytes);
    return nullptr;
}

c_Sound* AudioLoadSound(const String& path)
{
    // Sounds are kept for the whole run, like the program's own sample globals.
    static std::vector<std::unique_ptr<c_Sound>> loaded;
    std::string data;
    if (!FileLoadBytes(path, kMaxSoundFileBytes, data)) return nullptr;
    c_Sound* sound = AudioDecodeSound(Bytes(data.begin(), data.end()));
    if (sound == nullptr) return nullptr;
    loaded.emplace_back(sound);
    return sound;
}
