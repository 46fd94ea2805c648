// The sample decoders, the loader and the seven generated waveforms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/file.h"
#include "player/voices.h"
#include "song/sound_engine.h"
#include "frontend/startup.h"
#include "tests/test_support.h"

namespace {
using Bytes = std::vector<unsigned char>;

void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(Bytes& b, unsigned long v)
{
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<unsigned char>((v >> s) & 0xFF));
}
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
void Set32(Bytes& b, size_t at, unsigned long v)
{
    for (int s = 0; s < 4; ++s) b[at + s] = static_cast<unsigned char>((v >> (8 * s)) & 0xFF);
}

struct WavLayout {
    unsigned tag = 1;
    unsigned channels = 1;
    unsigned long rate = 16744;
    unsigned bits = 16;
    int blockAlign = -1;  // -1: the right one
    Bytes data;
};

WavLayout Layout(unsigned tag, unsigned channels, unsigned long rate, unsigned bits, Bytes data)
{
    WavLayout w;
    w.tag = tag;
    w.channels = channels;
    w.rate = rate;
    w.bits = bits;
    w.data = std::move(data);
    return w;
}

// A well-formed file: RIFF, fmt at 12 (size 16), data at 36.
Bytes MakeWav(const WavLayout& w)
{
    const unsigned align = w.blockAlign >= 0 ? static_cast<unsigned>(w.blockAlign) : w.channels * (w.bits / 8);
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 36 + w.data.size());
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, w.tag);
    Put16(b, w.channels);
    Put32(b, w.rate);
    Put32(b, w.rate * align);
    Put16(b, align);
    Put16(b, w.bits);
    PutTag(b, "data");
    Put32(b, w.data.size());
    b.insert(b.end(), w.data.begin(), w.data.end());
    return b;
}

Bytes Samples16(std::initializer_list<int> values)
{
    Bytes b;
    for (int v : values) Put16(b, static_cast<unsigned>(v) & 0xFFFF);
    return b;
}

std::unique_ptr<c_Sound> Decode(const Bytes& b) { return std::unique_ptr<c_Sound>(AudioDecodeWav(b)); }

TEST(WavDecoder, EightAndSixteenBitMonoAndStereo)
{
    struct Case {
        const char* name;
        WavLayout layout;
        int channels;
        std::vector<short> frames;
    };
    const Case cases[] = {
        {"16-bit mono", Layout(1, 1, 16744, 16, Samples16({0, 32767, -32768, -1})), 1, {0, 32767, -32768, -1}},
        {"16-bit stereo", Layout(1, 2, 44100, 16, Samples16({100, -100, 2, -2})), 2, {100, -100, 2, -2}},
        // 8-bit data is unsigned around 128 and is widened to the 16-bit range.
        {"8-bit mono", Layout(1, 1, 8000, 8, {0x00, 0x80, 0xFF}), 1, {-32768, 0, 32512}},
        {"8-bit stereo", Layout(1, 2, 22050, 8, {0x81, 0x7F, 0x80, 0x80}), 2, {256, -256, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sound = Decode(MakeWav(c.layout));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_EQ(sound->sampleRate, static_cast<int>(c.layout.rate));
        EXPECT_EQ(sound->frames, c.frames);
        EXPECT_EQ(sound->FrameCount(), static_cast<int>(c.frames.size()) / c.channels);
    }
}

// Chunks the loader does not use are skipped, odd ones with their pad byte.
TEST(WavDecoder, OtherChunksAreSkipped)
{
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "LIST");
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // three bytes and the pad
    PutTag(b, "fmt ");
    Put32(b, 18);  // with the extension size field
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, 11025);
    Put32(b, 22050);
    Put16(b, 2);
    Put16(b, 16);
    Put16(b, 0);
    PutTag(b, "data");
    Put32(b, 4);
    Put16(b, 7);
    Put16(b, 0xFFF9);
    PutTag(b, "junk");  // a last odd chunk without its pad byte
    Put32(b, 1);
    b.push_back(9);
    Set32(b, 4, b.size() - 8);
    auto sound = Decode(b);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sampleRate, 11025);
    EXPECT_EQ(sound->frames, (std::vector<short>{7, -7}));
}

TEST(WavDecoder, MalformedTruncatedOrLyingFilesGiveNull)
{
    const Bytes good = MakeWav({1, 1, 16744, 16, -1, Samples16({1, 2, 3, 4})});
    ASSERT_NE(Decode(good), nullptr);
    struct Case {
        const char* name;
        std::function<Bytes()> make;
    };
    auto edited = [&](std::function<void(Bytes&)> edit) {
        return [=] {
            Bytes b = good;
            edit(b);
            return b;
        };
    };
    auto layout = [](WavLayout w) { return [=] { return MakeWav(w); }; };
    const Case cases[] = {
        {"empty", [] { return Bytes(); }},
        {"header only", edited([](Bytes& b) { b.resize(12); })},
        {"not RIFF", edited([](Bytes& b) { b[3] = 'X'; })},
        {"not WAVE", edited([](Bytes& b) { b[8] = 'A'; })},
        {"RIFF size beyond the file", edited([](Bytes& b) { Set32(b, 4, b.size()); })},
        {"RIFF size too small for WAVE", edited([](Bytes& b) { Set32(b, 4, 3); })},
        {"cut inside the data", edited([](Bytes& b) { b.resize(b.size() - 3); })},
        {"cut inside fmt", edited([](Bytes& b) { b.resize(30); })},
        {"data size beyond the file", edited([](Bytes& b) { Set32(b, 40, 9); })},
        {"data size huge", edited([](Bytes& b) { Set32(b, 40, 0xFFFFFFF0ul); })},
        {"fmt size beyond the file", edited([](Bytes& b) { Set32(b, 16, 1000); })},
        {"fmt too short", edited([](Bytes& b) { Set32(b, 16, 14); })},
        {"no fmt", edited([](Bytes& b) { b[12] = 'x'; })},
        {"no data", edited([](Bytes& b) { b[36] = 'x'; })},
        {"float format tag", layout({3, 1, 16744, 16, -1, Samples16({1, 2})})},
        {"extensible format tag", layout({0xFFFE, 1, 16744, 16, -1, Samples16({1, 2})})},
        {"zero channels", layout({1, 0, 16744, 16, 0, Samples16({1, 2})})},
        {"three channels", layout({1, 3, 16744, 16, -1, Samples16({1, 2, 3})})},
        {"24 bits", layout({1, 1, 16744, 24, -1, {1, 2, 3}})},
        {"odd block align", layout({1, 1, 16744, 16, 3, Samples16({1, 2, 3})})},
        {"block align of mono for stereo", layout({1, 2, 16744, 16, 2, Samples16({1, 2})})},
        {"rate 0", layout({1, 1, 0, 16, -1, Samples16({1, 2})})},
        {"zero frames", layout({1, 1, 16744, 16, -1, {}})},
        {"half a frame at the end", layout({1, 2, 16744, 16, -1, Samples16({1, 2, 3})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.make()), nullptr);
    }
}

TEST(OggDecoder, GarbageGivesNull)
{
    const Bytes cases[] = {
        {},
        {'O', 'g', 'g'},
        {'O', 'g', 'g', 'S'},
        {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
        MakeWav({1, 1, 16744, 16, -1, Samples16({1, 2})}),
    };
    for (const Bytes& b : cases) EXPECT_EQ(std::unique_ptr<c_Sound>(AudioDecodeOgg(b)), nullptr);
}

// A folder of its own as the data folder.
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeTempFolder("klox-wav");
        ASSERT_FALSE(folder.empty());
        FileSetDataFolder(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        UseBuildDataFolder();
    }
    void Write(const std::string& name, const Bytes& b)
    {
        std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    std::string folder;
};

TEST_F(SoundFiles, LoadSoundDecodesByContentFromTheDataFolder)
{
    const Bytes wav = MakeWav({1, 1, 16744, 16, -1, Samples16({5, 6})});
    Write("tone.wav", wav);
    Write("named.ogg", wav);  // the content decides, not the name
    Write("text.wav", {'h', 'e', 'l', 'l', 'o'});
    Write("empty.wav", {});
    Write("bad.ogg", {'O', 'g', 'g', 'S', 1, 2, 3});

    EXPECT_NE(AudioLoadSound(T("tone.wav")), nullptr);
    EXPECT_NE(AudioLoadSound(T("tolvaran://data/tone.wav")), nullptr);
    EXPECT_NE(AudioLoadSound(TextFromLiteral(folder + "/tone.wav")), nullptr);
    EXPECT_NE(AudioLoadSound(T("named.ogg")), nullptr);
    for (const char* name : {"missing.wav", "text.wav", "empty.wav", "bad.ogg", ""})
        EXPECT_EQ(AudioLoadSound(T(name)), nullptr) << name;
}

TEST_F(SoundFiles, CreateWithMissingOrCorruptSamplesLeavesThemNull)
{
    const std::string built = std::string(KLOX_BUILD_DIR) + "/data/";
    std::filesystem::copy_file(built + "saw_64.wav", folder + "/saw_64.wav");
    Bytes corrupt = MakeWav({1, 1, 16744, 16, -1, Samples16({1, 2, 3})});
    corrupt.resize(corrupt.size() - 1);
    Write("ramp_64.wav", corrupt);
    static c_SoundEngine engine;
    InitGlobals();
    engine.Create();
    EXPECT_EQ(sampleRamp64, nullptr);
    EXPECT_NE(sampleSaw64, nullptr);
    for (c_Sound* missing : {sampleRampB64, sampleRampC64, sampleFx2b, sampleTri64, sampleHNoise})
        EXPECT_EQ(missing, nullptr);
}

TEST(GeneratedSamples, SevenLoopsAtTheRateOfMiddleCForA64FrameCycle)
{
    StartTracker();
    struct Case {
        const char* name;
        c_Sound* sound;
        bool singleCycle;
    };
    const Case cases[] = {
        {"ramp_64", sampleRamp64, true}, {"ramp_b_64", sampleRampB64, true}, {"ramp_c_64", sampleRampC64, true},
        {"saw_64", sampleSaw64, true},   {"tri_64", sampleTri64, true},      {"fx2b", sampleFx2b, false},
        {"hnoise", sampleHNoise, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.sound, nullptr);
        EXPECT_EQ(c.sound->sampleRate, 16744);
        EXPECT_EQ(c.sound->channels, 1);
        EXPECT_EQ(c.sound->bitsPerSample, 16);
        if (c.singleCycle)
            EXPECT_EQ(c.sound->FrameCount(), 64);
        else
            EXPECT_GT(c.sound->FrameCount(), 64);
    }
    // Three ramp shapes, each its own.
    EXPECT_NE(sampleRamp64->frames, sampleRampB64->frames);
    EXPECT_NE(sampleRamp64->frames, sampleRampC64->frames);
    EXPECT_NE(sampleRampB64->frames, sampleRampC64->frames);
}
}  // namespace
