// Any bytes as a sample file, through the decoder the loader uses (WAV and Ogg Vorbis by their
// content): a sound that comes back has one or two channels, a usable rate and whole frames within
// the loader's limit, and everything else is given back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "tests/ogg_files.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<c_Sound> sound(AudioDecodeSound(std::string(reinterpret_cast<const char*>(data), size)));
    if (sound == nullptr) return 0;
    if (sound->channels != 1 && sound->channels != 2) std::abort();
    if (sound->sampleRate <= 0 || sound->sampleRate > kMaxSoundSampleRate) std::abort();
    if (sound->bitsPerSample != 8 && sound->bitsPerSample != 16) std::abort();
    if (sound->samples.empty() || sound->samples.size() % static_cast<size_t>(sound->channels) != 0) std::abort();
    if (sound->FrameCount() > kMaxSoundFrames) std::abort();
    return 0;
}

// Nearly every edit to an Ogg file breaks a page checksum, and the page is then dropped before the
// decoder sees it: three edits in four have the checksums set right again.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 4 != 0) FixOggChecksums(data, size);
    return size;
}
