// The WAV decoder: RIFF WAVE PCM, plain or in the extensible form, by our own parser.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/decoders/little_endian.h"

namespace {
using Bytes = std::string;

unsigned ReadU8(const Bytes& b, size_t at) { return static_cast<unsigned char>(b[at]); }
const unsigned char* At(const Bytes& b, size_t at) { return reinterpret_cast<const unsigned char*>(b.data()) + at; }
unsigned ReadU16(const Bytes& b, size_t at) { return static_cast<unsigned>(ReadLittleEndian(At(b, at), 2)); }
unsigned long ReadU32(const Bytes& b, size_t at) { return static_cast<unsigned long>(ReadLittleEndian(At(b, at), 4)); }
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
    if (f.channels < 1 || f.channels > kMaxSoundChannels) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
    // Fewer valid bits lie in the high bits of their container, which is played as it is; 0 is
    // the extension's field left unset.
    if (f.validBits > f.bitsPerSample) return false;
    if (f.sampleRate == 0 || f.sampleRate > static_cast<unsigned long>(kMaxSoundSampleRate)) return false;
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
        sound->samples.resize(dataSize);
        for (unsigned long i = 0; i < dataSize; ++i)
            sound->samples[i] = static_cast<short>((static_cast<int>(ReadU8(bytes, dataAt + i)) - 128) * 256);
    } else {
        sound->samples.resize(dataSize / 2);
        for (unsigned long i = 0; i < dataSize / 2; ++i)
            sound->samples[i] = static_cast<short>(ReadU16(bytes, dataAt + 2 * i));
    }
    return sound.release();
}
