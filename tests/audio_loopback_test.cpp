// What the channels really sound like, rendered through OpenAL Soft's loopback device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/files/file.h"
#include "tests/test_support.h"

namespace {
constexpr int kRate = 44100;
constexpr float kCycleRate = 16744.0f / 64.0f;  // a 64-frame cycle at the samples' own rate

// The left channel of the next frames.
std::vector<int> Render(int frames)
{
    std::vector<short> stereo(static_cast<size_t>(frames) * 2);
    AudioRenderLoopback(stereo.data(), frames);
    std::vector<int> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
}

// Rising zero crossings with some hysteresis, so that dither around silence counts for nothing.
struct Crossings {
    int count = 0;
    double first = 0.0;
    double last = 0.0;
    double Frequency() const { return count > 1 ? (count - 1) * kRate / (last - first) : 0.0; }
};

Crossings RisingCrossings(const std::vector<int>& s)
{
    Crossings c;
    bool below = false;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] < -500) below = true;
        if (below && s[i - 1] < 0 && s[i] >= 0) {
            const double at = static_cast<double>(i - 1) + static_cast<double>(-s[i - 1]) / (s[i] - s[i - 1]);
            if (c.count == 0) c.first = at;
            c.last = at;
            ++c.count;
            below = false;
        }
    }
    return c;
}

int Peak(const std::vector<int>& s)
{
    int peak = 0;
    for (int v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

class AudioLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        AudioResetChannels();
        ASSERT_TRUE(AudioOpenLoopback(kRate));
        UseBuildDataFolder();
        tri = AudioLoadSound(T("tri_64.wav"));
        ASSERT_NE(tri, nullptr);
    }
    void TearDown() override
    {
        AudioCloseDevice();
        AudioResetChannels();
    }
    // Plays the triangle looping on channel 1, lets the start settle, then renders a second.
    std::vector<int> PlayAndRender(float pitch, float gain)
    {
        AudioSetChannelPitch(1, pitch);
        AudioSetChannelGain(1, gain);
        AudioPlayOnChannel(tri, 1, 1);
        Render(kRate / 10);
        return Render(kRate);
    }
    c_Sound* tri = nullptr;
};

class AudioLoopbackPitch : public AudioLoopback, public ::testing::WithParamInterface<float> {};

TEST_P(AudioLoopbackPitch, GeneratedCycleSoundsAtSampleRateOver64TimesRate)
{
    EXPECT_EQ(tri->sampleRate, 16744);
    const Crossings c = RisingCrossings(PlayAndRender(GetParam(), 1.0f));
    EXPECT_NEAR(c.Frequency(), kCycleRate * GetParam(), kCycleRate * GetParam() * 0.002);
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioLoopbackPitch, ::testing::Values(1.0f, 2.0f, 0.5f));

TEST_F(AudioLoopback, RenderingWithoutLoopbackGivesSilence)
{
    AudioCloseDevice();
    std::vector<short> out(64, 123);
    AudioRenderLoopback(out.data(), 32);
    for (short s : out) EXPECT_EQ(s, 0);
}

// The layer passes every value as it is; these are what OpenAL Soft 1.19 makes of the ones
// outside its range, while the layer keeps the value the program passed.
TEST_F(AudioLoopback, GainAboveOneIsHeardAsOne)
{
    const int unity = Peak(PlayAndRender(1.0f, 1.0f));
    const int half = Peak(PlayAndRender(1.0f, 0.5f));
    const int loud = Peak(PlayAndRender(1.0f, 1.875f));
    EXPECT_GT(unity, 5000);
    EXPECT_NEAR(half, unity / 2, unity / 50);
    EXPECT_NEAR(loud, unity, unity / 100);
    EXPECT_EQ(AudioChannel(1).gain, 1.875f);
}

TEST_F(AudioLoopback, NegativeRateKeepsThePreviousRate)
{
    PlayAndRender(1.0f, 1.0f);
    AudioSetChannelPitch(1, -0.5f);
    const Crossings c = RisingCrossings(Render(kRate));
    EXPECT_NEAR(c.Frequency(), kCycleRate, kCycleRate * 0.002);
    EXPECT_EQ(AudioChannel(1).pitch, -0.5f);
}

TEST_F(AudioLoopback, RateZeroAlmostHoldsTheSampleStill)
{
    const std::vector<int> s = PlayAndRender(0.0f, 1.0f);
    // The mixer's smallest step creeps through the 64 frames in several seconds.
    EXPECT_LE(RisingCrossings(s).count, 1);
    EXPECT_EQ(AudioChannel(1).pitch, 0.0f);
}

TEST_F(AudioLoopback, PitchAndGainPersistAcrossStopAndStart)
{
    PlayAndRender(2.0f, 0.5f);
    AudioStopChannel(1);
    Render(kRate / 20);  // the mixer fades a stopped source out
    EXPECT_LT(Peak(Render(kRate / 10)), 50);
    AudioPlayOnChannel(tri, 1, 1);
    Render(kRate / 10);
    const std::vector<int> s = Render(kRate);
    EXPECT_NEAR(RisingCrossings(s).Frequency(), 2.0f * kCycleRate, kCycleRate * 0.004);
    const int unity = Peak(PlayAndRender(1.0f, 1.0f));
    EXPECT_NEAR(Peak(s), unity / 2, unity / 50);
}

TEST_F(AudioLoopback, ChannelsSetBeforeTheDeviceOpensAreCarriedOver)
{
    AudioCloseDevice();
    AudioSetChannelPitch(3, 2.0f);
    AudioPlayOnChannel(tri, 3, 1);
    ASSERT_TRUE(AudioOpenLoopback(kRate));
    Render(kRate / 10);
    EXPECT_NEAR(RisingCrossings(Render(kRate)).Frequency(), 2.0f * kCycleRate, kCycleRate * 0.004);
}

// A mix in the middle of an update (rendered between the brackets) hears none of its changes.
TEST_F(AudioLoopback, OneUpdatesChangesAreMixedTogether)
{
    AudioBeginBatch();
    AudioPlayOnChannel(tri, 2, 1);
    AudioSetChannelPitch(2, 2.0f);
    EXPECT_LT(Peak(Render(kRate / 20)), 50);
    AudioEndBatch();
    const std::vector<int> started = Render(kRate);
    EXPECT_NEAR(RisingCrossings(started).Frequency(), 2.0f * kCycleRate, kCycleRate * 0.004);

    AudioBeginBatch();
    AudioStopChannel(2);
    AudioSetChannelGain(2, 0.5f);
    const int before = Peak(Render(kRate / 20));
    AudioEndBatch();
    EXPECT_GT(before, 5000);
    Render(kRate / 20);
    EXPECT_LT(Peak(Render(kRate / 10)), 50);
}
}  // namespace
