// The Ogg Vorbis decoder against libvorbisfile's own reading of the same files, laid out on their
// pages in the ways files come, and against files whose headers claim more than they hold.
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
#include "platform/decoders/ogg_packets.h"
#include "platform/decoders/vorbis_setup_cost.h"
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

// How libvorbisfile is handed the file: as one it may seek in (it then begins the audio at the page
// after the one on which the headers end), or as a stream that it reads from the front.
enum class Reading { kSeeking, kStream };

// Every sample that libvorbisfile's ov_read gives for the file as it stands.
std::vector<short> ReadWithVorbisfile(const std::string& ogg, Reading reading = Reading::kSeeking)
{
    Memory memory{&ogg};
    OggVorbis_File file;
    const ov_callbacks callbacks = reading == Reading::kSeeking
                                       ? ov_callbacks{ReadMemory, SeekMemory, nullptr, TellMemory}
                                       : ov_callbacks{ReadMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return {};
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

// A square wave at full scale, which the encoder's ringing takes past it: the decoder must clip.
std::vector<float> Square(int channels, int frames)
{
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples.push_back((i / 50 + c) % 2 != 0 ? 1.0f : -1.0f);
    return samples;
}

// The cost of the file's setup header as the decoder's judge counts it; 0 when it refuses it.
uint64_t SetupCost(const std::string& ogg)
{
    OggHeaders headers = ReadOggHeaders(ogg);
    if (headers.packets.size() < 3) return 0;
    std::string& setup = headers.packets[2];
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(setup.data());
    packet.bytes = static_cast<long>(setup.size());
    const int channels = static_cast<unsigned char>(headers.packets[0][11]);  // after type, "vorbis", version
    VorbisSetupCost cost;
    return VorbisJudgeSetup(packet, channels, cost) ? cost.Bytes() : 0;
}

// The file with its audio pages changed, from the first on.
std::string WithAudioPages(std::string ogg, PageEdit edit)
{
    edit.fromPage = ReadOggHeaders(ogg).audioPage;
    EditOggPages(ogg, edit);
    return ogg;
}

// Codebooks that add `entries` entries in all, as few books as the limit of one book allows.
std::vector<unsigned long> BooksOf(uint64_t entries)
{
    std::vector<unsigned long> books;
    for (; entries > 0; entries -= books.back())
        books.push_back(static_cast<unsigned long>(std::min<uint64_t>(entries, kMaxVorbisBookEntries)));
    return books;
}

TEST(OggVorbis, FramesAreThoseOfVorbisfileWhateverTheHeadersAndPages)
{
    const std::string mono = EncodeOggVorbis(1, 16744, Chirp(1, 2001));
    struct Case {
        const char* name;
        std::string ogg;
        Reading reading = Reading::kSeeking;
    };
    const Case cases[] = {
        {"mono, odd length", mono},
        {"mono, one frame", EncodeOggVorbis(1, 22050, Chirp(1, 1))},
        {"mono, high quality", EncodeOggVorbis(1, 44100, Chirp(1, 4097), {.quality = 1.0f})},
        {"stereo, odd length", EncodeOggVorbis(2, 44100, Chirp(2, 3333))},
        {"stereo, lowest quality", EncodeOggVorbis(2, 8000, Chirp(2, 777), {.quality = -0.1f})},
        {"stereo at the highest rate", EncodeOggVorbis(2, 192000, Chirp(2, 5000))},
        {"stereo full-scale square, clipped", EncodeOggVorbis(2, 44100, Square(2, 3000), {.quality = 0.5f})},
        {"mono full-scale square, clipped", EncodeOggVorbis(1, 16744, Square(1, 2000), {.quality = -0.1f})},
        // Large headers, which the decoder never copies.
        {"a vendor string of 1 MiB", EncodeOggVorbis(2, 22050, Chirp(2, 1501), {.vendorBytes = 1 << 20})},
        {"a vendor string of 65537 bytes", EncodeOggVorbis(1, 16744, Chirp(1, 999), {.vendorBytes = 65537})},
        {"100000 empty comments", EncodeOggVorbis(1, 16744, Chirp(1, 999), {.emptyComments = 100000})},
        {"100 kB after the setup's framing bit", EditOggVorbisSetup(mono, {.trailingBytes = 100000})},
        {"added codebooks", EditOggVorbisSetup(mono, {.codebooks = {2, 3, 255, 4096, kMaxVorbisBookEntries}})},
        // Pages laid out otherwise. libvorbisfile, when it may seek, loses the audio on the page
        // where the setup header ends: it is read from the front.
        {"the setup header sharing its page with audio",
         EncodeOggVorbis(2, 22050, Chirp(2, 20000), {.setupSharesPage = true}), Reading::kStream},
        {"100000 empty comments, the setup sharing their last page with audio",
         EncodeOggVorbis(1, 16744, Chirp(1, 3000), {.emptyComments = 100000, .setupSharesPage = true}),
         Reading::kStream},
        {"a last page that holds no packet", EncodeOggVorbis(1, 16744, Chirp(1, 2001), {.emptyLastPage = true})},
        {"stereo, a last page that holds no packet",
         EncodeOggVorbis(2, 44100, Chirp(2, 3333), {.emptyLastPage = true})},
        {"a gap in the page numbers before the first audio page", WithAudioPages(mono, {.gap = 1})},
        {"page numbers that begin past 0", [&] {
             std::string ogg = mono;
             EditOggPages(ogg, {.fromPage = 0, .gap = 5});
             return ogg;
         }()},
        {"a piece cut from a stream longer than the loader takes",
         WithAudioPages(mono, {.granules = kMaxSoundFrames})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<short> expected = ReadWithVorbisfile(c.ogg, c.reading);
        ASSERT_FALSE(expected.empty());
        const std::unique_ptr<c_Sound> sound = Decode(c.ogg);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->samples, expected);
    }
}

// The squares reach full scale after the decoder's rounding: the rows above compare clipped samples.
TEST(OggVorbis, ALoudSquareIsClippedToTheSampleRange)
{
    const std::unique_ptr<c_Sound> sound = Decode(EncodeOggVorbis(2, 44100, Square(2, 3000), {.quality = 0.5f}));
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(std::count(sound->samples.begin(), sound->samples.end(), short{32767}), 0);
    EXPECT_NE(std::count(sound->samples.begin(), sound->samples.end(), short{-32768}), 0);
}

// The header sizes and the layout of the pages change nothing of the sound.
TEST(OggVorbis, LargeHeadersAndOtherLayoutsDecodeAsTheFileWithout)
{
    const std::vector<float> samples = Chirp(2, 2500);
    const std::string plainOgg = EncodeOggVorbis(2, 32000, samples);
    const std::unique_ptr<c_Sound> plain = Decode(plainOgg);
    ASSERT_NE(plain, nullptr);
    struct Case {
        const char* name;
        std::string ogg;
    };
    const Case cases[] = {
        {"a vendor string of 1 byte", EncodeOggVorbis(2, 32000, samples, {.vendorBytes = 1})},
        {"a vendor string of 70000 bytes", EncodeOggVorbis(2, 32000, samples, {.vendorBytes = 70000})},
        {"a vendor string of 3 MiB", EncodeOggVorbis(2, 32000, samples, {.vendorBytes = size_t{3} << 20})},
        {"1 MiB after the setup's framing bit", EditOggVorbisSetup(plainOgg, {.trailingBytes = 1 << 20})},
        {"the setup header sharing its page with audio", EncodeOggVorbis(2, 32000, samples, {.setupSharesPage = true})},
        {"a vendor string of 3 MiB, the setup sharing its last page with audio",
         EncodeOggVorbis(2, 32000, samples, {.vendorBytes = size_t{3} << 20, .setupSharesPage = true})},
        {"a gap in the page numbers before the first audio page", WithAudioPages(plainOgg, {.gap = 1})},
        // Its length is its last granule position less its first one's start.
        {"a piece cut from a stream longer than the loader takes",
         WithAudioPages(plainOgg, {.granules = kMaxSoundFrames})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<c_Sound> sound = Decode(c.ogg);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->samples, plain->samples);
        EXPECT_EQ(sound->sampleRate, 32000);
    }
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
    const OggHeaders headers = ReadOggHeaders(ogg);
    if (headers.packets.size() < 3) return {};
    std::string out = ogg.substr(0, headers.audioAt);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);  // the generator's serial number
    // On from the header pages, none of them the first.
    stream.b_o_s = 1;
    stream.pageno = headers.audioPage;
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

// Setup headers that libvorbis takes, and whose lookup values or residue maps would cost it
// hundreds of MB, are refused by the judge before libvorbis builds them.
TEST(OggVorbis, CostlySetupsThatLibvorbisTakesAreRefused)
{
    for (SetupBomb kind : {SetupBomb::kLookupTables, SetupBomb::kResidueMaps}) {
        const std::string bomb = OggVorbisSetupBomb(kind, 8);
        OggHeaders headers = ReadOggHeaders(bomb);
        ASSERT_EQ(headers.packets.size(), 3u);
        vorbis_info info;
        vorbis_comment comment;
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        int taken = 0;
        for (size_t i = 0; i < 3 && taken == 0; ++i) {
            ogg_packet packet{};
            packet.packet = reinterpret_cast<unsigned char*>(headers.packets[i].data());
            packet.bytes = static_cast<long>(headers.packets[i].size());
            packet.b_o_s = i == 0;
            taken = vorbis_synthesis_headerin(&info, &comment, &packet);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        EXPECT_EQ(taken, 0) << "libvorbis refuses the setup itself";
        EXPECT_EQ(SetupCost(bomb), 0u);
        EXPECT_EQ(Decode(bomb), nullptr);
    }
}

// The largest audio packet that the decoder takes reaches libvorbis; one byte more is refused.
TEST(OggVorbis, AudioPacketsUpToTheLimitReachTheDecoder)
{
    const std::string mono = EncodeOggVorbis(1, 16744, Chirp(1, 100));
    const std::string largest = WithSilentPackets(mono, static_cast<size_t>(kMaxOggAudioPacketBytes));
    const std::vector<short> expected = ReadWithVorbisfile(largest);
    ASSERT_FALSE(expected.empty());
    const std::unique_ptr<c_Sound> sound = Decode(largest);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->samples, expected);
    const std::string over = WithSilentPackets(mono, static_cast<size_t>(kMaxOggAudioPacketBytes) + 1);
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
    EXPECT_EQ(sound->samples, Decode(EncodeOggVorbis(1, 16744, samples))->samples);
}
}  // namespace
