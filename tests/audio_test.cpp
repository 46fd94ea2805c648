// The audio channels as the layer keeps them, without a sound card.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"

namespace {
// Every sample is 1000, so the data is never all zero; a frame is one value per channel, so
// MakeSound(1, 0) holds no frame and MakeSound(2, 1) only half of one.
c_Sound MakeSound(int channels, int samples)
{
    c_Sound s;
    s.sampleRate = 16744;
    s.channels = channels;
    s.samples.assign(static_cast<size_t>(samples), 1000);
    return s;
}

// Compares sound by pointer, not by content, so two states match only when they refer to the same
// c_Sound object.
bool SameState(const c_AudioChannelState& a, const c_AudioChannelState& b)
{
    return a.sound == b.sound && a.pitch == b.pitch && a.gain == b.gain && a.playing == b.playing &&
           a.looping == b.looping && a.bound == b.bound && a.starts == b.starts;
}

// SetUp closes any open device and resets every channel, and TearDown resets again, so no channel
// state carries over between tests; wave and other live as long as the test, keeping the pointers
// the channels hold valid.
class AudioChannels : public ::testing::Test {
protected:
    void SetUp() override
    {
        AudioCloseDevice();
        AudioResetChannels();
    }
    void TearDown() override { AudioResetChannels(); }
    c_Sound wave = MakeSound(1, 64);
    c_Sound other = MakeSound(2, 128);
};

TEST_F(AudioChannels, ChannelsStartSilentAtRateAndGainOne)
{
    for (int ch = 0; ch < kAudioChannels; ++ch) {
        const c_AudioChannelState& s = AudioChannel(ch);
        EXPECT_FALSE(s.playing);
        EXPECT_FALSE(s.bound);
        EXPECT_EQ(s.pitch, 1.0f);
        EXPECT_EQ(s.gain, 1.0f);
        EXPECT_EQ(s.sound, nullptr);
    }
}

TEST_F(AudioChannels, PlayStartsTheSampleAndBindsTheChannel)
{
    // The third argument sets looping: 1 here, 0 below. starts counts every start on the channel,
    // so the restart with a new sample makes it 2 rather than resetting it to 1.
    AudioPlayOnChannel(&wave, 1, 1);
    EXPECT_EQ(AudioChannel(1).sound, &wave);
    EXPECT_TRUE(AudioChannel(1).playing);
    EXPECT_TRUE(AudioChannel(1).looping);
    EXPECT_TRUE(AudioChannel(1).bound);
    EXPECT_EQ(AudioChannel(1).starts, 1);

    // A start on a playing channel replaces its sample and begins again.
    AudioPlayOnChannel(&other, 1, 0);
    EXPECT_EQ(AudioChannel(1).sound, &other);
    EXPECT_FALSE(AudioChannel(1).looping);
    EXPECT_EQ(AudioChannel(1).starts, 2);
}

// A null sound, or one without a whole frame, changes nothing: neither on a playing
// channel nor on one never used.
TEST_F(AudioChannels, SoundWithoutSamplesChangesNothing)
{
    c_Sound empty = MakeSound(1, 0);
    c_Sound halfFrame = MakeSound(2, 1);
    c_Sound* const noSamples[] = {nullptr, &empty, &halfFrame};
    // The pitch is set before the play so channel 5 holds a non-default state that an ignored play
    // could visibly disturb.
    AudioSetChannelPitch(5, 1.25f);
    AudioPlayOnChannel(&wave, 5, 1);
    for (c_Sound* sound : noSamples) {
        // The snapshot is retaken before each sound, so each of the three cases is checked against
        // the state just before its own call.
        const c_AudioChannelState playing = AudioChannel(5);
        AudioPlayOnChannel(sound, 5, 1);
        EXPECT_TRUE(SameState(AudioChannel(5), playing));
        const c_AudioChannelState unused = AudioChannel(6);
        AudioPlayOnChannel(sound, 6, 1);
        EXPECT_TRUE(SameState(AudioChannel(6), unused));
        // An ignored play does not bind the channel, unlike a pitch or gain set on an unused
        // channel in the next test.
        EXPECT_FALSE(AudioChannel(6).bound);
    }
}

TEST_F(AudioChannels, PitchAndGainPersistAcrossStopsAndStarts)
{
    // Set on a channel that never played: it is bound but silent.
    AudioSetChannelPitch(2, 0.5f);
    AudioSetChannelGain(2, 0.25f);
    EXPECT_TRUE(AudioChannel(2).bound);
    EXPECT_FALSE(AudioChannel(2).playing);

    AudioPlayOnChannel(&wave, 2, 1);
    EXPECT_EQ(AudioChannel(2).pitch, 0.5f);
    EXPECT_EQ(AudioChannel(2).gain, 0.25f);
    AudioSetChannelPitch(2, 2.0f);  // while playing
    // A stop keeps pitch and gain, so the pitch of 2.0 set while playing is the one the restart
    // uses, and starts reaches 2.
    AudioStopChannel(2);
    EXPECT_FALSE(AudioChannel(2).playing);
    EXPECT_EQ(AudioChannel(2).pitch, 2.0f);
    EXPECT_EQ(AudioChannel(2).gain, 0.25f);
    AudioPlayOnChannel(&wave, 2, 1);
    EXPECT_EQ(AudioChannel(2).pitch, 2.0f);
    EXPECT_EQ(AudioChannel(2).gain, 0.25f);
    EXPECT_EQ(AudioChannel(2).starts, 2);
}

TEST_F(AudioChannels, StopOnAChannelNotPlayingChangesNothing)
{
    AudioStopChannel(3);
    // A default-constructed state is what an unused channel holds, so stopping one leaves nothing
    // changed.
    EXPECT_TRUE(SameState(AudioChannel(3), c_AudioChannelState()));
    AudioPlayOnChannel(&wave, 4, 1);
    AudioStopChannel(4);
    const c_AudioChannelState stopped = AudioChannel(4);
    AudioStopChannel(4);
    EXPECT_TRUE(SameState(AudioChannel(4), stopped));
    EXPECT_EQ(AudioChannel(4).sound, &wave);
}

// The program's rates can be 0 or negative and its gains reach 1.875: kept exactly as passed.
TEST_F(AudioChannels, ValuesAreKeptExactlyAsPassed)
{
    // EXPECT_EQ compares floats exactly, so any clamping of zero or negative rates, or rounding of
    // values just under 0.25 and 0.875, would fail here.
    const float rates[] = {0.0f, -0.0625f, -3.5f, 0.24999972f, 300.0f};
    for (float rate : rates) {
        AudioSetChannelPitch(7, rate);
        EXPECT_EQ(AudioChannel(7).pitch, rate);
    }
    const float gains[] = {1.875f, 0.0f, 0.8749999f, 1.0f};
    for (float gain : gains) {
        AudioSetChannelGain(7, gain);
        EXPECT_EQ(AudioChannel(7).gain, gain);
    }
}

TEST_F(AudioChannels, ChannelsOutsideZeroTo31AreIgnored)
{
    // Reading a channel outside 0 to 31 gives a default state, as the expectation shows; the plays
    // on 0 and 31 confirm both ends of the range are usable.
    for (int ch : {-1, 32, 1000}) {
        AudioPlayOnChannel(&wave, ch, 1);
        AudioSetChannelPitch(ch, 3.0f);
        AudioSetChannelGain(ch, 0.5f);
        AudioStopChannel(ch);
        EXPECT_TRUE(SameState(AudioChannel(ch), c_AudioChannelState()));
    }
    AudioPlayOnChannel(&wave, 0, 1);
    AudioPlayOnChannel(&wave, 31, 1);
    EXPECT_TRUE(AudioChannel(0).playing);
    EXPECT_TRUE(AudioChannel(31).playing);
}

TEST_F(AudioChannels, ResetForgetsEveryChannel)
{
    AudioSetChannelGain(9, 0.5f);
    AudioPlayOnChannel(&wave, 9, 1);
    // Reset also clears the gain set before the play and the bound flag.
    AudioResetChannels();
    EXPECT_TRUE(SameState(AudioChannel(9), c_AudioChannelState()));
}

// Whether or not this machine has a default device, the channels behave the same.
TEST_F(AudioChannels, DefaultDeviceOrSilenceKeepsTheSameState)
{
    // Whether the device opens depends on the machine, so only agreement with AudioDeviceOpen is
    // checked; calls made between begin and end of a batch are visible afterwards either way.
    const bool opened = AudioOpenDevice();
    EXPECT_EQ(AudioDeviceOpen(), opened);
    AudioBeginBatch();
    AudioSetChannelPitch(1, -1.0f);
    AudioPlayOnChannel(&wave, 1, 1);
    AudioEndBatch();
    EXPECT_TRUE(AudioChannel(1).playing);
    EXPECT_EQ(AudioChannel(1).pitch, -1.0f);
    AudioCloseDevice();
    EXPECT_FALSE(AudioDeviceOpen());
}
}  // namespace
