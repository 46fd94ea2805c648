// The Ogg Vorbis decoder against libvorbisfile's own reading of the same files, and against files
// whose headers claim more than they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include "platform/audio/audio.h"
#include "platform/decoders/ogg_pages.h"
#include "platform/decoders/vorbis_headers.h"
#include "tests/ogg_files.h"
#include "tests/test_support.h"

namespace {
struct Memory {
    const std::string* bytes;
    size_t at = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    auto* m = static_cast<Memory*>(source);
    const size_t items = size == 0 ? 0 : std::min(count, (m->bytes->size() - m->at) / size);
    std::memcpy(out, m->bytes->data() + m->at, items * size);
    m->at += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* m = static_cast<Memory*>(source);
    const auto base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                                  : static_cast<ogg_int64_t>(m->bytes->size());
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m->bytes->size())) return -1;
    m->at = static_cast<size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

// Every sample that libvorbisfile's ov_read gives for the file as it stands.
std::vector<short> ReadWithVorbisfile(const std::string& ogg)
{
    Memory memory{&ogg};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, {ReadMemory, SeekMemory, nullptr, TellMemory}) != 0) return {};
    std::vector<short> samples;
    short chunk[2048];
    int link = 0;
    long got = 0;
    while ((got = ov_read(&file, reinterpret_cast<char*>(chunk), sizeof chunk, std::endian::native == std::endian::big,
                          2, 1, &link)) > 0)
        samples.insert(samples.end(), chunk, chunk + got / 2);
    ov_clear(&file);
    return got == 0 ? samples : std::vector<short>();
}

std::vector<float> Chirp(int channels, int frames)
{
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<float>((c ? -0.4 : 0.7) * std::sin(i * i * std::numbers::pi / 40000.0)));
    return samples;
}

std::unique_ptr<c_Sound> Decode(const std::string& ogg) { return std::unique_ptr<c_Sound>(AudioDecodeOgg(ogg)); }

// The cost of the file's setup header as the decoder counts it.
uint64_t SetupCost(const std::string& ogg)
{
    OggStreamLayout layout;
    VorbisIdentification identification;
    VorbisSetupCost cost;
    size_t used = 0;
    if (!OggWalkStream(ogg, layout) || !VorbisReadIdentification(ogg, layout.headers[0], identification) ||
        !VorbisReadSetup(ogg, layout.headers[2], identification.channels, cost, used))
        return 0;
    return cost.Bytes();
}

// Codebooks that add `entries` entries in all, as few books as the limit of one book allows.
std::vector<unsigned long> BooksOf(uint64_t entries)
{
    std::vector<unsigned long> books;
    for (; entries > 0; entries -= books.back())
        books.push_back(static_cast<unsigned long>(std::min<uint64_t>(entries, kMaxVorbisBookEntries)));
    return books;
}

TEST(OggVorbis, FramesAreThoseOfVorbisfileHeadersLargeOrSmall)
{
    const std::string mono = EncodeOggVorbis(1, 16744, Chirp(1, 2001));
    struct Case {
        const char* name;
        std::string ogg;
    };
    const Case cases[] = {
        {"mono, odd length", mono},
        {"mono, one frame", EncodeOggVorbis(1, 22050, Chirp(1, 1))},
        {"mono, high quality", EncodeOggVorbis(1, 44100, Chirp(1, 4097), {.quality = 1.0f})},
        {"stereo, odd length", EncodeOggVorbis(2, 44100, Chirp(2, 3333))},
        {"stereo, lowest quality", EncodeOggVorbis(2, 8000, Chirp(2, 777), {.quality = -0.1f})},
        {"stereo at the highest rate", EncodeOggVorbis(2, 192000, Chirp(2, 5000))},
        // Headers larger than libvorbisfile is handed as they are.
        {"a vendor string of 1 MiB", EncodeOggVorbis(2, 22050, Chirp(2, 1501), {.vendorBytes = 1 << 20})},
        {"a vendor string of 65537 bytes", EncodeOggVorbis(1, 16744, Chirp(1, 999), {.vendorBytes = 65537})},
        {"100 kB after the setup's framing bit", EditOggVorbisSetup(mono, {.trailingBytes = 100000})},
        {"added codebooks", EditOggVorbisSetup(mono, {.codebooks = {2, 3, 255, 4096, kMaxVorbisBookEntries}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<short> expected = ReadWithVorbisfile(c.ogg);
        ASSERT_FALSE(expected.empty());
        const std::unique_ptr<c_Sound> sound = Decode(c.ogg);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->frames, expected);
    }
}

// The header sizes change nothing of the sound, whichever way libvorbisfile is handed the file.
TEST(OggVorbis, ALargeVendorOrSetupDecodesAsTheFileWithout)
{
    const std::vector<float> samples = Chirp(2, 2500);
    const std::unique_ptr<c_Sound> plain = Decode(EncodeOggVorbis(2, 32000, samples));
    ASSERT_NE(plain, nullptr);
    for (size_t vendor : {size_t{1}, size_t{70000}, size_t{3} << 20}) {
        SCOPED_TRACE(vendor);
        const std::unique_ptr<c_Sound> large = Decode(EncodeOggVorbis(2, 32000, samples, {.vendorBytes = vendor}));
        ASSERT_NE(large, nullptr);
        EXPECT_EQ(large->frames, plain->frames);
        EXPECT_EQ(large->sampleRate, 32000);
    }
    const std::unique_ptr<c_Sound> trailing =
        Decode(EditOggVorbisSetup(EncodeOggVorbis(2, 32000, samples), {.trailingBytes = 1 << 20}));
    ASSERT_NE(trailing, nullptr);
    EXPECT_EQ(trailing->frames, plain->frames);
}

// Every setup that libvorbisenc makes is far inside the limits: each quality, mono and stereo, the
// rates from 8 kHz up.
TEST(OggVorbis, EveryEncoderSetupIsTaken)
{
    for (int channels : {1, 2})
        for (long rate : {8000L, 16744L, 44100L, 96000L, 192000L})
            for (float quality : {-0.1f, 0.3f, 0.7f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << channels << " channels at " << rate << " Hz, quality " << quality);
                const std::string ogg = EncodeOggVorbis(channels, rate, Chirp(channels, 300), {.quality = quality});
                const uint64_t cost = SetupCost(ogg);
                EXPECT_GT(cost, 0u);
                EXPECT_LT(cost, kMaxVorbisSetupBytes / 16);
                EXPECT_NE(Decode(ogg), nullptr);
            }
}

// Codebooks up to the limits are taken; one entry more is refused, before libvorbis sees them.
TEST(OggVorbis, CodebooksJustUnderTheLimitsLoadAndJustOverAreRefused)
{
    const std::string mono = EncodeOggVorbis(1, 16744, Chirp(1, 1200));
    const uint64_t base = SetupCost(mono);
    ASSERT_GT(base, 0u);
    const uint64_t perEntry = VorbisSetupCost{.entries = 1}.Bytes();
    const uint64_t room = (kMaxVorbisSetupBytes - base) / perEntry;
    struct Case {
        const char* name;
        std::vector<unsigned long> books;
        bool loads;
    };
    const Case cases[] = {
        {"one book of the most entries", {kMaxVorbisBookEntries}, true},
        {"one book of one entry more", {kMaxVorbisBookEntries + 1}, false},
        {"books up to the cost limit", BooksOf(room), true},
        {"books one entry past the cost limit", BooksOf(room + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ogg = EditOggVorbisSetup(mono, {.codebooks = c.books});
        ASSERT_FALSE(ReadWithVorbisfile(ogg).empty());  // libvorbis alone takes them all
        EXPECT_EQ(Decode(ogg) != nullptr, c.loads);
    }
}
// The file's three headers, then two audio packets of zeros (of the first mode, whose floors are
// all unused: silence), the first of `bytes` bytes; the second one ends the stream at frame 64.
std::string WithSilentPackets(const std::string& ogg, size_t bytes)
{
    OggStreamLayout layout;
    if (!OggWalkStream(ogg, layout) || layout.audioPages == 0) return {};
    std::string out = ogg.substr(0, layout.audioPages);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(layout.serial));
    // On from the header pages, none of them the first.
    stream.b_o_s = 1;
    for (size_t at = 0; at < layout.audioPages; ++stream.pageno) {
        const size_t segments = static_cast<unsigned char>(out[at + 26]);
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(out[at + 27 + i]);
        at += 27 + segments + body;
    }
    std::string zeros(bytes, '\0');
    for (const size_t size : {bytes, size_t{1}}) {
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(zeros.data());
        packet.bytes = static_cast<long>(size);
        packet.e_o_s = size == 1;
        packet.granulepos = size == 1 ? 64 : -1;
        ogg_stream_packetin(&stream, &packet);
    }
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
    ogg_stream_clear(&stream);
    return out;
}

// The largest audio packet that the page walk takes reaches libvorbisfile; one byte more is refused.
TEST(OggVorbis, AudioPacketsUpToTheLimitReachTheDecoder)
{
    const std::string mono = EncodeOggVorbis(1, 16744, Chirp(1, 100));
    const std::string largest = WithSilentPackets(mono, kMaxOggAudioPacketBytes);
    const std::vector<short> expected = ReadWithVorbisfile(largest);
    ASSERT_FALSE(expected.empty());
    const std::unique_ptr<c_Sound> sound = Decode(largest);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->frames, expected);
    const std::string over = WithSilentPackets(mono, kMaxOggAudioPacketBytes + 1);
    ASSERT_FALSE(ReadWithVorbisfile(over).empty());  // libvorbisfile alone takes it
    EXPECT_EQ(Decode(over), nullptr);
}

// Through the loader, a vendor string that takes most of the largest file the loader reads.
class OggVorbisFiles : public DataFolderTest {};

TEST_F(OggVorbisFiles, AVendorStringOf24MiBLoads)
{
    const std::vector<float> samples = Chirp(1, 4000);
    const std::string ogg = EncodeOggVorbis(1, 16744, samples, {.vendorBytes = 24u << 20});
    ASSERT_GT(ogg.size(), 24u << 20);
    WriteFile("vendor.ogg", ogg);
    const c_Sound* sound = AudioLoadSound(T("vendor.ogg"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->frames, Decode(EncodeOggVorbis(1, 16744, samples))->frames);
}
}  // namespace
