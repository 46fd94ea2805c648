// The sample decoders, the loader and the seven generated waveforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "frontend/sound_engine.h"
#include "frontend/startup.h"
#include "platform/audio/audio.h"
#include "platform/files/file.h"
#include "player/voices.h"
#include "tests/ogg_files.h"
#include "tests/test_support.h"

namespace {
using Bytes = std::string;

// Little-endian, low byte first; v is taken to fit in 16 bits.
void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}
// Four bytes, little-endian, low byte first; only the low 32 bits of v are written.
void Put32(Bytes& b, unsigned long v)
{
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<char>((v >> s) & 0xFF));
}
// Exactly four characters, no terminator.
void PutTag(Bytes& b, const char* tag) { b.append(tag, 4); }
// Overwrites four bytes in place, little-endian, to patch a size after the file is built; at + 4
// must lie within b.
void Set32(Bytes& b, size_t at, unsigned long v)
{
    for (int s = 0; s < 4; ++s) b[at + s] = static_cast<char>((v >> (8 * s)) & 0xFF);
}
// Bytes written as numbers, as a file's hex dump shows them.
Bytes Raw(std::initializer_list<unsigned> values)
{
    // Each value is cut to its low byte.
    Bytes b;
    for (unsigned v : values) b.push_back(static_cast<char>(v));
    return b;
}

// The fmt chunk of the extensible form: after the plain fields, the extension's size, the valid
// bits, the speaker mask and the sub-format GUID.
struct Extension {
    // 40 is 16 plain bytes, the 2-byte extension size and 22 extension bytes; 38 cuts the GUID's
    // last two bytes, 48 adds eight zeros.
    unsigned long fmtSize = 40;  // the chunk is cut or padded with zeros to this
    // 22 counts what MakeWav writes after it: 2 valid-bit bytes, a 4-byte mask and a 16-byte GUID.
    unsigned extensionSize = 22;
    int validBits = -1;  // -1: the container's
    unsigned subFormat = 1;  // the GUID's first two bytes: 1 PCM, 3 float
    unsigned char guidLast = 0x71;  // PCM's and float's GUIDs end alike
};

// The plain fmt fields in file order, then the data bytes.
struct WavLayout {
    unsigned tag = 1;
    unsigned channels = 1;
    unsigned long rate = 16744;
    unsigned bits = 16;
    int blockAlign = -1;  // -1: the right one
    Bytes data;
    std::optional<Extension> extension = std::nullopt;  // written with the tag 0xFFFE in place of `tag`
};

// Leaves blockAlign at -1 and no extension.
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

// Once the extension is set, MakeWav writes 0xFFFE and ignores w.tag.
WavLayout Extensible(WavLayout w, Extension e = {})
{
    w.extension = e;
    return w;
}

// A well-formed file: RIFF, fmt at 12 (size 16, or the extension's), then data.
Bytes MakeWav(const WavLayout& w)
{
    // The right block align is channels times bytes per sample: 4 for 16-bit stereo, 1 for 8-bit
    // mono.
    const unsigned align = w.blockAlign >= 0 ? static_cast<unsigned>(w.blockAlign) : w.channels * (w.bits / 8);
    Bytes fmt;
    Put16(fmt, w.extension ? 0xFFFE : w.tag);
    Put16(fmt, w.channels);
    Put32(fmt, w.rate);
    Put32(fmt, w.rate * align);
    Put16(fmt, align);
    Put16(fmt, w.bits);
    // The body runs only when an extension is present; e refers to the layout's own optional.
    if (const std::optional<Extension>& e = w.extension) {
        Put16(fmt, e->extensionSize);
        Put16(fmt, e->validBits >= 0 ? static_cast<unsigned>(e->validBits) : w.bits);
        // The speaker mask follows the channel count.
        Put32(fmt, w.channels == 1 ? 0x4 : 0x3);  // front centre; front left and right
        Put16(fmt, e->subFormat);
        fmt += Raw({0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B});
        fmt.push_back(static_cast<char>(e->guidLast));
        // Cuts or pads the chunk to fmtSize, which is how the tests build short or long fmt
        // chunks.
        fmt.resize(e->fmtSize, 0);
    }
    Bytes b;
    PutTag(b, "RIFF");
    // The RIFF size counts "WAVE" (4), two chunk headers (16) and both bodies: for a 16-byte fmt
    // and 4 data bytes, 40.
    Put32(b, 20 + fmt.size() + w.data.size());
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, fmt.size());
    b.insert(b.end(), fmt.begin(), fmt.end());
    PutTag(b, "data");
    Put32(b, w.data.size());
    b.insert(b.end(), w.data.begin(), w.data.end());
    return b;
}

// Masked to 16 bits, so -1 is written as 0xFFFF.
Bytes Samples16(std::initializer_list<int> values)
{
    Bytes b;
    for (int v : values) Put16(b, static_cast<unsigned>(v) & 0xFFFF);
    return b;
}

// Takes ownership of the decoder's result; a null result stays null for the checks.
std::unique_ptr<c_Sound> Decode(const Bytes& b) { return std::unique_ptr<c_Sound>(AudioDecodeWav(b)); }

// A sine of the given frames, the same in every channel but for its sign.
std::vector<float> Sine(int channels, int frames)
{
    // Interleaved frames of a 64-frame period at half full scale, odd channels negated.
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<float>((c % 2 ? -0.5 : 0.5) * std::sin(i * 2 * std::numbers::pi / 64)));
    return samples;
}

size_t LastPage(const Bytes& ogg)
{
    // Starts at the last place a 27-byte page header could begin and steps back to the capture
    // pattern; the bytes must hold a page.
    size_t at = ogg.size() - 27;
    while (std::memcmp(&ogg[at], "OggS", 4) != 0) --at;
    return at;
}

// Where the identification header's fields lie: after its packet type and "vorbis".
size_t VorbisIdentification(const Bytes& ogg)
{
    // The packet type 1 and "vorbis", seven bytes without the terminator.
    static const char kStart[] = "\x01vorbis";
    const auto at = std::search(ogg.begin(), ogg.end(), kStart, kStart + 7);
    // 0 stands for not found; a match can never give 0, since 7 is always added.
    return at == ogg.end() ? 0 : static_cast<size_t>(at - ogg.begin()) + 7;
}

// 8-bit bytes become (v - 128) * 256: 0x00 gives -32768, 0xFF gives 32512, 0x81 and 0x7F give 256
// and -256; valid bits of 12 or 0 leave the stored 16-bit values as they are.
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
        {"8-bit mono", Layout(1, 1, 8000, 8, Raw({0x00, 0x80, 0xFF})), 1, {-32768, 0, 32512}},
        {"8-bit stereo", Layout(1, 2, 22050, 8, Raw({0x81, 0x7F, 0x80, 0x80})), 2, {256, -256, 0, 0}},
        // The extensible form with the PCM sub-format: the same frames as the plain one.
        {"16-bit mono, extensible", Extensible(Layout(1, 1, 16744, 16, Samples16({0, 32767, -32768, -1}))), 1,
         {0, 32767, -32768, -1}},
        {"8-bit stereo, extensible", Extensible(Layout(1, 2, 22050, 8, Raw({0x81, 0x7F, 0x80, 0x80}))), 2,
         {256, -256, 0, 0}},
        {"12 valid bits in 16, extensible", Extensible(Layout(1, 1, 16744, 16, Samples16({16, -16})), {.validBits = 12}),
         1, {16, -16}},
        {"valid bits left 0, extensible", Extensible(Layout(1, 1, 16744, 16, Samples16({5, 6})), {.validBits = 0}), 1,
         {5, 6}},
        {"fmt longer than the extension", Extensible(Layout(1, 1, 16744, 16, Samples16({5, 6})), {.fmtSize = 48}), 1,
         {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sound = Decode(MakeWav(c.layout));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->channels, c.channels);
        // The rate comes through as written in the fmt chunk.
        EXPECT_EQ(sound->sampleRate, static_cast<int>(c.layout.rate));
        EXPECT_EQ(sound->samples, c.frames);
        // Frames are the sample count over the channel count.
        EXPECT_EQ(sound->FrameCount(), static_cast<int>(c.frames.size()) / c.channels);
    }
}

// Chunks the loader does not use are skipped, odd ones with their pad byte.
TEST(WavDecoder, OtherChunksAreSkipped)
{
    // Built by hand: a LIST chunk ahead of fmt, an 18-byte fmt, 4 data bytes and a trailing odd
    // chunk.
    Bytes b;
    PutTag(b, "RIFF");
    // Set to the real size at the end, once the file is complete.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "LIST");
    Put32(b, 3);
    b += Raw({'a', 'b', 'c', 0});  // three bytes and the pad
    PutTag(b, "fmt ");
    Put32(b, 18);  // with the extension size field
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, 11025);
    // Byte rate 22050 is 11025 times the block align of 2.
    Put32(b, 22050);
    Put16(b, 2);
    Put16(b, 16);
    // The extension size 0 that makes fmt 18 bytes.
    Put16(b, 0);
    PutTag(b, "data");
    Put32(b, 4);
    Put16(b, 7);
    // 0xFFF9 reads back as -7.
    Put16(b, 0xFFF9);
    PutTag(b, "junk");  // a last odd chunk without its pad byte
    Put32(b, 1);
    b.push_back(9);
    // The RIFF size leaves out its own tag and size field, 8 bytes.
    Set32(b, 4, b.size() - 8);
    auto sound = Decode(b);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sampleRate, 11025);
    EXPECT_EQ(sound->samples, (std::vector<short>{7, -7}));
}

TEST(WavDecoder, MalformedTruncatedOrLyingFilesGiveNull)
{
    // Fields in aggregate order: tag, channels, rate, bits, blockAlign, data; with a 16-byte fmt
    // the fmt size sits at 16, the data tag at 36 and the data size at 40, which the edits below
    // patch.
    const Bytes good = MakeWav({1, 1, 16744, 16, -1, Samples16({1, 2, 3, 4})});
    ASSERT_NE(Decode(good), nullptr);
    struct Case {
        const char* name;
        std::function<Bytes()> make;
    };
    // Each case gets a fresh copy of the good file with one edit, built when the case is run.
    auto edited = [&](std::function<void(Bytes&)> edit) {
        return [=] {
            Bytes b = good;
            edit(b);
            return b;
        };
    };
    // Builds the file from the layout when the case is run.
    auto layout = [](WavLayout w) { return [=] { return MakeWav(w); }; };
    const WavLayout pcm16 = Layout(1, 1, 16744, 16, Samples16({1, 2}));
    // The unedited extensible file decodes, so each extensible case below fails only on the one
    // field it changes.
    ASSERT_NE(Decode(MakeWav(Extensible(pcm16))), nullptr);
    const Case cases[] = {
        {"empty", [] { return Bytes(); }},
        {"header only", edited([](Bytes& b) { b.resize(12); })},
        {"not RIFF", edited([](Bytes& b) { b[3] = 'X'; })},
        {"not WAVE", edited([](Bytes& b) { b[8] = 'A'; })},
        {"RIFF size beyond the file", edited([](Bytes& b) { Set32(b, 4, b.size()); })},
        {"RIFF size too small for WAVE", edited([](Bytes& b) { Set32(b, 4, 3); })},
        {"cut inside the data", edited([](Bytes& b) { b.erase(b.end() - 3, b.end()); })},
        {"cut inside fmt", edited([](Bytes& b) { b.resize(30); })},
        {"data size beyond the file", edited([](Bytes& b) { Set32(b, 40, 9); })},
        {"data size huge", edited([](Bytes& b) { Set32(b, 40, 0xFFFFFFF0ul); })},
        {"fmt size beyond the file", edited([](Bytes& b) { Set32(b, 16, 1000); })},
        {"fmt too short", edited([](Bytes& b) { Set32(b, 16, 14); })},
        {"no fmt", edited([](Bytes& b) { b[12] = 'x'; })},
        {"no data", edited([](Bytes& b) { b[36] = 'x'; })},
        {"float format tag", layout({3, 1, 16744, 16, -1, Samples16({1, 2})})},
        {"extensible format tag", layout({0xFFFE, 1, 16744, 16, -1, Samples16({1, 2})})},
        {"extensible with the float sub-format", layout(Extensible(pcm16, {.subFormat = 3}))},
        {"extensible with a GUID not PCM's", layout(Extensible(pcm16, {.guidLast = 0x72}))},
        {"extensible with its extension left out", layout(Extensible(pcm16, {.fmtSize = 18, .extensionSize = 0}))},
        // The GUID's last two bytes stand right behind the chunk, where they must not be read.
        {"extensible with fmt cut in the GUID", [&] {
             // fmt cut to 38 bytes leaves its GUID two bytes short.
             Bytes b = MakeWav(Extensible(pcm16, {.fmtSize = 38}));
             const Bytes next = Raw({0x9B, 0x71, 'x', 'x', 0, 0, 0, 0});
             // Right after fmt's body (20 + 38) go the two missing GUID bytes and a zero-size
             // chunk header, so a reader that ran past the chunk would find a complete GUID.
             b.insert(b.begin() + 20 + 38, next.begin(), next.end());
             // The RIFF size is patched to cover the inserted bytes, so only the short fmt is
             // wrong.
             Set32(b, 4, b.size() - 8);
             return b;
         }},
        {"extensible with an extension size under 22", layout(Extensible(pcm16, {.extensionSize = 20}))},
        {"extensible with 17 valid bits in 16", layout(Extensible(pcm16, {.validBits = 17}))},
        {"extensible with 9 valid bits in 8", layout(Extensible(Layout(1, 1, 16744, 8, Raw({1, 2})), {.validBits = 9}))},
        {"extensible with 24 bits", layout(Extensible(Layout(1, 1, 16744, 24, Raw({1, 2, 3}))))},
        {"zero channels", layout({1, 0, 16744, 16, 0, Samples16({1, 2})})},
        {"three channels", layout({1, 3, 16744, 16, -1, Samples16({1, 2, 3})})},
        {"24 bits", layout({1, 1, 16744, 24, -1, Raw({1, 2, 3})})},
        {"odd block align", layout({1, 1, 16744, 16, 3, Samples16({1, 2, 3})})},
        {"block align of mono for stereo", layout({1, 2, 16744, 16, 2, Samples16({1, 2})})},
        {"rate 0", layout({1, 1, 0, 16, -1, Samples16({1, 2})})},
        {"zero frames", layout({1, 1, 16744, 16, -1, {}})},
        {"half a frame at the end", layout({1, 2, 16744, 16, -1, Samples16({1, 2, 3})})},
    };
    // Every damaged, unsupported or lying file must decode to null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.make()), nullptr);
    }
}

TEST(OggDecoder, GarbageGivesNull)
{
    // Empty, too short, a bare capture pattern, a 27-byte header whose 13 segments have no table,
    // and a WAV file.
    const Bytes cases[] = {
        {},
        "Ogg",
        "OggS",
        Raw({'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
        MakeWav({1, 1, 16744, 16, -1, Samples16({1, 2})}),
    };
    for (const Bytes& b : cases) EXPECT_EQ(std::unique_ptr<c_Sound>(AudioDecodeOgg(b)), nullptr);
}

TEST(OggDecoder, MonoAndStereoDecodeToTheirFramesAndRate)
{
    struct Case {
        int channels;
        long rate;
        int frames;
    };
    // Mono at 16744 with 640 frames and stereo at 44100 with 3000 frames.
    for (const Case& c : {Case{1, 16744, 640}, Case{2, 44100, 3000}}) {
        SCOPED_TRACE(c.channels);
        const std::vector<float> samples = Sine(c.channels, c.frames);
        const Bytes ogg = EncodeOggVorbis(c.channels, c.rate, samples);
        ASSERT_FALSE(ogg.empty());
        // Decoded through the content-based entry point, which must pick the Ogg decoder.
        std::unique_ptr<c_Sound> sound(AudioDecodeSound(ogg));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_EQ(sound->sampleRate, c.rate);
        EXPECT_EQ(sound->bitsPerSample, 16);
        // Stops here on a wrong frame count, so the loop below never reads past the decoded
        // samples.
        ASSERT_EQ(sound->FrameCount(), c.frames);
        // Lossy, but close to the wave it was made from: well within a tenth of full scale.
        double error = 0;
        // Mean absolute difference, decoded samples scaled by 1/32768 back to the float range.
        for (size_t i = 0; i < samples.size(); ++i) error += std::abs(sound->samples[i] / 32768.0 - samples[i]);
        EXPECT_LT(error / static_cast<double>(samples.size()), 0.1);
    }
}

// A folder of its own as the data folder.
class SoundFiles : public DataFolderTest {
protected:
    // Written into the fixture's own data folder.
    void Write(const std::string& name, const Bytes& b)
    {
        WriteFile(name, b);
    }
};

TEST_F(SoundFiles, LoadSoundDecodesByContentFromTheDataFolder)
{
    const Bytes wav = MakeWav({1, 1, 16744, 16, -1, Samples16({5, 6})});
    Write("tone.wav", wav);
    // WAV bytes under an .ogg name still load, since the content picks the decoder.
    Write("named.ogg", wav);  // the content decides, not the name
    Write("text.wav", "hello");
    Write("empty.wav", {});
    Write("bad.ogg", Raw({'O', 'g', 'g', 'S', 1, 2, 3}));

    // The same file by bare name, by the data-folder URL prefix and by full path all load.
    EXPECT_NE(AudioLoadSound(T("tone.wav")), nullptr);
    EXPECT_NE(AudioLoadSound(T("tolvaran://data/tone.wav")), nullptr);
    EXPECT_NE(AudioLoadSound(TextFromLiteral(folder + "/tone.wav")), nullptr);
    EXPECT_NE(AudioLoadSound(T("named.ogg")), nullptr);
    // Missing, not a sound, empty, a broken Ogg and an empty name all give null.
    for (const char* name : {"missing.wav", "text.wav", "empty.wav", "bad.ogg", ""})
        EXPECT_EQ(AudioLoadSound(T(name)), nullptr) << name;
}

// Damaged or hostile files in place of a sample: null, and nothing allocated for what they claim.
TEST_F(SoundFiles, DamagedSoundFilesLoadAsNull)
{
    // 16000 frames fill several pages, so edits to the last page leave the headers and earlier
    // audio whole.
    const Bytes ogg = EncodeOggVorbis(1, 16744, Sine(1, 16000));  // of several pages
    ASSERT_NE(std::unique_ptr<c_Sound>(AudioDecodeSound(ogg)), nullptr);
    // The offset of the identification fields: the channel count at +4 and the rate at +5, as the
    // cases below edit them.
    const size_t info = VorbisIdentification(ogg);
    ASSERT_NE(info, 0u);
    // An edit behind the page checksums, which are then set right so that the decoder sees it.
    auto edited = [&](std::function<void(Bytes&)> edit) {
        Bytes b = ogg;
        edit(b);
        // The checksums are recomputed after the edit, so the decoder gets past them to the edited
        // field.
        FixOggChecksums(b);
        return b;
    };
    // The last page once more, numbered on after it (the file has fewer than 255 pages).
    auto pageAfterLast = [](Bytes& b) {
        Bytes page = b.substr(LastPage(b));
        // Byte 18 is the low byte of the page sequence number; with fewer than 255 pages it needs
        // no carry.
        page[18] = static_cast<char>(page[18] + 1);
        b += page;
    };
    // The claimed length: the granule position of the last page.
    auto claimFrames = [](unsigned long long frames) {
        return [=](Bytes& b) {
            // The granule position is eight little-endian bytes at offset 6 of the page header.
            for (int i = 0; i < 8; ++i) b[LastPage(b) + 6 + i] = static_cast<char>(frames >> (8 * i));
        };
    };
    // RIFF and data sizes near 4 GB with two bytes cut: the loader must fail without allocating
    // what the header claims.
    Bytes hugeWav = MakeWav({1, 1, 16744, 16, -1, Samples16({1, 2, 3, 4})});
    Set32(hugeWav, 4, 0xFFFFFFF0ul);
    Set32(hugeWav, 40, 0xFFFFFFD0ul);
    hugeWav.resize(hugeWav.size() - 2);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"Ogg cut in its headers", Bytes(ogg.begin(), ogg.begin() + static_cast<long>(info) + 40)},
        {"Ogg cut in its audio", Bytes(ogg.begin(), ogg.end() - 300)},
        {"Ogg with a byte changed behind its checksum", edited([](Bytes& b) { b[b.size() / 2] ^= 0x5A; })},
        {"Ogg with a byte changed and its checksum left", [&] {
             Bytes b = ogg;
             b[b.size() / 2] ^= 0x5A;
             return b;
         }()},
        {"Ogg going on with bytes that make no page", ogg + "OggS and more"},
        {"Ogg going on after the page that ends its stream", edited(pageAfterLast)},
        {"Ogg whose last page does not end its stream", edited([](Bytes& b) { b[LastPage(b) + 5] &= ~4; })},
        {"Ogg with a later page flagged as the first", edited([](Bytes& b) { b[LastPage(b) + 5] |= 2; })},
        {"Ogg with a page flag of no meaning", edited([](Bytes& b) { b[LastPage(b) + 5] |= 8; })},
        {"Ogg with a page of version 1", edited([](Bytes& b) { b[LastPage(b) + 4] = 1; })},
        // A page missing inside the audio: only the gap before the first audio page is taken.
        {"Ogg with a gap in the numbers of its audio pages", [&] {
             Bytes b = ogg;
             EditOggPages(b, {.fromPage = ReadOggHeaders(b).audioPage + 2, .gap = 1});
             return b;
         }()},
        {"Ogg whose vendor string runs past its comment header", edited([](Bytes& b) {
             // The comment header's vendor length, right after its type byte and "vorbis", set far
             // past the packet.
             Set32(b, b.find("\x03vorbis") + 7, 0xFFFFFFF0ul);
         })},
        // The last page begins a stream of its own: the start flag and a new serial number.
        {"Ogg going on as a second stream without headers", edited([](Bytes& b) {
             b[LastPage(b) + 5] |= 2;
             // Byte 14 starts the serial number, flipped so the page belongs to another stream.
             b[LastPage(b) + 14] ^= 0xFF;
         })},
        {"Ogg claiming 255 channels", edited([&](Bytes& b) { b[info + 4] = '\xFF'; })},
        {"Ogg of three channels", EncodeOggVorbis(3, 16744, Sine(3, 500))},
        {"Ogg claiming a rate of 4 GHz", edited([&](Bytes& b) { Set32(b, info + 5, 4000000000ul); })},
        {"Ogg claiming 2^40 frames", edited(claimFrames(1ull << 40))},
        {"Ogg claiming one frame more than the loader takes", edited(claimFrames(kMaxSoundFrames + 1))},
        {"Ogg starting at frame 1000 whose last page claims the lowest position", edited([&](Bytes& b) {
             EditOggPages(b, {.fromPage = ReadOggHeaders(b).audioPage, .granules = 1000});
             claimFrames(1ull << 63)(b);
         })},
        {"Ogg whose audio pages claim positions below -1", edited([](Bytes& b) {
             EditOggPages(b, {.fromPage = ReadOggHeaders(b).audioPage, .granules = LLONG_MIN + 1});
         })},
        // Setup headers that announce codebooks of 8,388,607 entries each in a few bytes, then end.
        {"Ogg announcing 256 codebooks of 2^23 - 1 entries in 3 kB", OggVorbisCodebookBomb(256, (1ul << 23) - 1)},
        {"Ogg announcing 64 codebooks of 2^23 - 1 entries in 942 bytes", OggVorbisCodebookBomb(64, (1ul << 23) - 1)},
        {"Ogg announcing one codebook of 2^16 entries and ending", OggVorbisCodebookBomb(1, 1ul << 16)},
        {"Ogg whose 8 lookup tables of 2^16 x 127 values would take libvorbis 265 MB",
         OggVorbisSetupBomb(SetupBomb::kLookupTables, 8)},
        {"Ogg whose 8 residues over a codebook of 2^16 entries would take libvorbis 50 MB",
         OggVorbisSetupBomb(SetupBomb::kResidueMaps, 8)},
        {"WAV cut short that claims 4 GB of data", hugeWav},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes to the same name, overwriting the last, under an extension that is
        // neither wav nor ogg.
        Write("damaged.snd", c.bytes);
        EXPECT_EQ(AudioLoadSound(T("damaged.snd")), nullptr);
    }
}

TEST_F(SoundFiles, CreateWithMissingOrCorruptSamplesLeavesThemNull)
{
    const std::string built = std::string(KLOX_BUILD_DIR) + "/data/";
    // Only saw_64.wav is a good file; every other sample Create looks for is absent or corrupt.
    std::filesystem::copy_file(built + "saw_64.wav", folder + "/saw_64.wav");
    Bytes corrupt = MakeWav({1, 1, 16744, 16, -1, Samples16({1, 2, 3})});
    // One byte short, the data chunk claims more bytes than the file holds.
    corrupt.resize(corrupt.size() - 1);
    Write("ramp_64.wav", corrupt);
    static c_SoundEngine engine;
    // Globals are set before Create, which loads the samples from the data folder.
    InitGlobals();
    engine.Create();
    EXPECT_EQ(sampleRamp64, nullptr);
    EXPECT_NE(sampleSaw64, nullptr);
    // Samples with no file in the folder stay null as well.
    for (c_Sound* missing : {sampleRampB64, sampleRampC64, sampleFx2b, sampleTri64, sampleHNoise})
        EXPECT_EQ(missing, nullptr);
}

TEST(GeneratedSamples, SevenLoopsAtTheRateOfMiddleCForA64FrameCycle)
{
    // StartTracker sets up the seven generated samples checked here.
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
        // The five single-cycle shapes hold exactly 64 frames; fx2b and hnoise hold more.
        if (c.singleCycle)
            EXPECT_EQ(c.sound->FrameCount(), 64);
        else
            EXPECT_GT(c.sound->FrameCount(), 64);
    }
    // Three ramp shapes, each its own.
    EXPECT_NE(sampleRamp64->samples, sampleRampB64->samples);
    EXPECT_NE(sampleRamp64->samples, sampleRampC64->samples);
    EXPECT_NE(sampleRampB64->samples, sampleRampC64->samples);
}
}  // namespace
