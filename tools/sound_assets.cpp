// The seven waveform samples: 16-bit mono PCM WAV, computed here.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/assets.h"

namespace {
// A 64-frame cycle at this rate is middle C (64 x 261.63 Hz): the note shown "C-2".
constexpr int kSampleRate = 16744;
constexpr int kCycle = 64;
// Headroom: up to eight channels sound at once.
constexpr double kLevel = 24000.0;

void PutU16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

bool WriteWav(const std::string& path, const std::vector<short>& samples)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (short s : samples) PutU16(out, static_cast<unsigned short>(s));

    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

short Level(double v)
{
    if (v > 1.0) v = 1.0;
    if (v < -1.0) v = -1.0;
    return static_cast<short>(std::lround(v * kLevel));
}

// One cycle from a shape over the phase 0 <= t < 1.
std::vector<short> Cycle(const std::function<double(double)>& shape)
{
    std::vector<short> samples(kCycle);
    for (int i = 0; i < kCycle; ++i) samples[i] = Level(shape(static_cast<double>(i) / kCycle));
    return samples;
}

// Eight cycles of a pulse whose width sweeps out and back: a looping effect wave.
std::vector<short> Fx2b()
{
    constexpr int kCycles = 8;
    std::vector<short> samples;
    for (int c = 0; c < kCycles; ++c) {
        const double width = 0.125 + 0.375 * (c < kCycles / 2 ? c : kCycles - c) / (kCycles / 2);
        for (int i = 0; i < kCycle; ++i) {
            const double t = static_cast<double>(i) / kCycle;
            samples.push_back(Level(t < width ? 0.8 : -0.8));
        }
    }
    return samples;
}

// White noise from a fixed xorshift seed: the same file on every build.
std::vector<short> Noise()
{
    constexpr int kFrames = 8192;
    std::uint32_t state = 0x2545F491u;
    std::vector<short> samples(kFrames);
    for (short& s : samples) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        s = Level((static_cast<double>(state & 0xFFFF) / 32767.5) - 1.0);
    }
    return samples;
}
}  // namespace

bool MakeSoundAssets(const std::string& folder)
{
    struct Wave {
        const char* name;
        std::vector<short> samples;
    };
    const Wave waves[] = {
        // A straight rise, a rise that bends up late (brighter), and a rise over half the cycle.
        // Each sounds against the falling saw of waveforms 1 to 3 in phase at PWM 00: the straight
        // one starts half a cycle late, so the pair makes a square there instead of cancelling.
        {kRamp64File, Cycle([](double t) { return t < 0.5 ? 2.0 * t : 2.0 * t - 2.0; })},
        {kRampB64File, Cycle([](double t) { return 2.0 * t * t - 1.0; })},
        {kRampC64File, Cycle([](double t) { return t < 0.5 ? 4.0 * t - 1.0 : -1.0 + 2.0 * (t - 0.5); })},
        {kSaw64File, Cycle([](double t) { return 1.0 - 2.0 * t; })},
        {kTri64File, Cycle([](double t) { return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t; })},
        {kFx2bFile, Fx2b()},
        {kHNoiseFile, Noise()},
    };
    for (const Wave& wave : waves)
        if (!WriteWav(folder + "/" + wave.name, wave.samples)) return false;
    return true;
}
