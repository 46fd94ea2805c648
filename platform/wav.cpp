// The sample decoders: RIFF WAVE PCM by our own parser, Ogg Vorbis through libvorbisfile.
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

struct WavFormat {
    unsigned formatTag = 0;
    unsigned channels = 0;
    unsigned long sampleRate = 0;
    unsigned blockAlign = 0;
    unsigned bitsPerSample = 0;
};

bool FormatUsable(const WavFormat& f)
{
    if (f.formatTag != 1) return false;  // PCM only
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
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

// A whole file: pages from its first byte to its last, each with its checksum right, the last
// one closing the stream. A file cut short would otherwise decode to the pages it still has.
bool OggPagesWhole(const Bytes& bytes)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool whole = false;
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    if (buffer != nullptr) {
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
        size_t read = 0;
        ogg_page page;
        long step = 0;
        while ((step = ogg_sync_pageseek(&sync, &page)) > 0) {
            read += static_cast<size_t>(step);
            whole = ogg_page_eos(&page) != 0;
        }
        whole = whole && step == 0 && read == bytes.size();
    }
    ogg_sync_clear(&sync);
    return whole;
}

// Every link of a chained file must sound like the first, or its samples would be read wrongly.
bool OggLinksUsable(OggVorbis_File& file)
{
    const vorbis_info* first = ov_info(&file, 0);
    if (first == nullptr || (first->channels != 1 && first->channels != 2)) return false;
    if (first->rate <= 0 || first->rate > kMaxSoundSampleRate) return false;
    for (long link = 1; link < ov_streams(&file); ++link) {
        const vorbis_info* info = ov_info(&file, static_cast<int>(link));
        if (info == nullptr || info->channels != first->channels || info->rate != first->rate) return false;
    }
    return true;
}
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
            format.formatTag = ReadU16(bytes, body);
            format.channels = ReadU16(bytes, body + 2);
            format.sampleRate = ReadU32(bytes, body + 4);
            format.blockAlign = ReadU16(bytes, body + 12);
            format.bitsPerSample = ReadU16(bytes, body + 14);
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
    if (!HasTag(bytes, 0, "OggS") || bytes.size() > static_cast<size_t>(LONG_MAX) || !OggPagesWhole(bytes)) return nullptr;
    MemoryReader reader{&bytes};
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return nullptr;
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> opened(&file, &ov_clear);

    // The format and the length the headers claim, checked before anything is decoded.
    if (!OggLinksUsable(file)) return nullptr;
    const int channels = ov_info(&file, 0)->channels;
    const ogg_int64_t claimed = ov_pcm_total(&file, -1);
    if (claimed <= 0 || claimed > kMaxSoundFrames) return nullptr;

    auto sound = std::make_unique<c_Sound>();
    sound->sampleRate = static_cast<int>(ov_info(&file, 0)->rate);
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
