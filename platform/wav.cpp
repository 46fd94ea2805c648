// The sample decoders: RIFF WAVE PCM by our own parser, Ogg Vorbis through stb_vorbis.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/file.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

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
    if (f.sampleRate == 0 || f.sampleRate > static_cast<unsigned long>(INT_MAX)) return false;
    return f.blockAlign == f.channels * (f.bitsPerSample / 8);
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
    if (bytes.size() < 4 || !HasTag(bytes, 0, "OggS") || bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    const int frameCount =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    std::unique_ptr<short, decltype(&std::free)> decoded(output, &std::free);
    if (frameCount <= 0 || decoded == nullptr || (channels != 1 && channels != 2) || rate <= 0) return nullptr;
    auto sound = std::make_unique<c_Sound>();
    sound->sampleRate = rate;
    sound->channels = channels;
    sound->bitsPerSample = 16;
    sound->frames.assign(decoded.get(), decoded.get() + static_cast<size_t>(frameCount) * channels);
    return sound.release();
}

c_Sound* AudioLoadSound(const String& path)
{
    // Sounds are kept for the whole run, like the program's own sample globals.
    static std::vector<std::unique_ptr<c_Sound>> loaded;
    std::string data;
    if (!FileLoadBytes(path, -1, data)) return nullptr;
    const Bytes bytes(data.begin(), data.end());
    c_Sound* sound = nullptr;
    if (HasTag(bytes, 0, "RIFF"))
        sound = AudioDecodeWav(bytes);
    else if (HasTag(bytes, 0, "OggS"))
        sound = AudioDecodeOgg(bytes);
    if (sound == nullptr) return nullptr;
    loaded.emplace_back(sound);
    return sound;
}
