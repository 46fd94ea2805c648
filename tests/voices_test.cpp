// Note playing on the channel pairs of the four voices, watched through the audio channel seam.
#include <gtest/gtest.h>

#include "tests/playback_fixture.h"

namespace {

// Each test starts from a fresh tracker with the fake samples installed, so channel sounds can be
// compared to the fixture's pointers.
class VoicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartTracker();
        samples.Install();
    }
    // The fakes live as long as the fixture, so every sound pointer a channel holds stays valid
    // for the whole test.
    FakeSamples samples;
};

// WAV 1 to 3 set both samples, 4 to 7 set only the first and clear the second to null, and 0, 8 or
// -1 leave the pair as it was and return false.
TEST_F(VoicesTest, WaveformTableGivesEachVoiceItsPairAndKeepsThePairOutsideOneToSeven)
{
    struct Case {
        int wav;
        c_Sound* a;
        c_Sound* b;
        bool changes;
    } cases[] = {
        {1, &samples.rampB, &samples.saw, true}, {2, &samples.rampC, &samples.saw, true},
        {3, &samples.ramp, &samples.saw, true},  {4, &samples.tri, nullptr, true},
        {5, &samples.rampB, nullptr, true},      {6, &samples.fx2b, nullptr, true},
        {7, &samples.hnoise, nullptr, true},     {0, &samples.fx2b, &samples.saw, false},
        {8, &samples.fx2b, &samples.saw, false}, {-1, &samples.fx2b, &samples.saw, false},
    };
    for (const Case& c : cases) {
        // Each case starts from fx2b and saw, so an unchanged pair shows as exactly that.
        c_Sound* a = &samples.fx2b;
        c_Sound* b = &samples.saw;
        EXPECT_EQ(WaveSamples(c.wav, a, b), c.changes) << "wav " << c.wav;
        EXPECT_EQ(a, c.a) << "wav " << c.wav;
        EXPECT_EQ(b, c.b) << "wav " << c.wav;
    }
}

// For example n 19 at octave 4 gives 19 - 24 + 48 = 43 and plays, n 20 gives 44 and does not;
// slide, break and empty values at their octaves all come out above 43.
TEST_F(VoicesTest, NotesUpTo43PlayAndNothingAboveChangesAChannel)
{
    // The note argument as the row step computes it from a note value n and an octave digit.
    struct Case {
        const char* what;
        int n;
        int octave;
        bool plays;
    } cases[] = {
        {"note 43", 19, 4, true},
        {"note 44", 20, 4, false},
        {"note -24", 0, 0, true},
        {"slide down", 127, 2, false},
        {"slide up", 129, 0, false},
        {"pattern break", 130, 3, false},
        {"empty cell", 255, 1, false},
    };
    for (const Case& c : cases) {
        // Channels are reset per case, so bound and playing reflect this one call only.
        AudioResetChannels();
        const int note = c.n - 24 + 12 * c.octave;
        // Voice channel 2 and its pair channel 6; across the tests the second channel is always
        // the first plus 4.
        PlayNote(&samples.rampB, note, 2, 1, &samples.saw, 8.0f, 1, 0.0f, c.octave);
        EXPECT_EQ(AudioChannel(2).playing, c.plays) << c.what;
        EXPECT_EQ(AudioChannel(6).playing, c.plays) << c.what;
        // An out-of-range note binds nothing on the channel, not only leaves it silent.
        EXPECT_EQ(AudioChannel(2).bound, c.plays) << c.what << ": a channel that is not played is not touched";
        if (c.plays) {
            EXPECT_EQ(AudioChannel(2).pitch, Power(note)) << c.what;
        }
    }
}

// Compared exactly: the float rate for note -24 comes out just under 0.25.
TEST_F(VoicesTest, NoteMinus24PlaysAtAQuarterOfTheSampleRate)
{
    PlayNote(&samples.rampB, -24, 1, 1, &samples.saw, 0.0f, 1, 0.0f, 0);
    EXPECT_EQ(AudioChannel(1).pitch, 0.24999972f);
}

// The second channel adds detune / 800 to the rate: 1.0 + 8 / 800 = 1.01; the first channel loops.
TEST_F(VoicesTest, SecondChannelRunsDetuneOver800Faster)
{
    PlayNote(&samples.rampB, 0, 1, 1, &samples.saw, 8.0f, 1, 0.0f, 2);
    EXPECT_EQ(AudioChannel(1).pitch, 1.0f);
    EXPECT_EQ(AudioChannel(5).pitch, 1.01f);
    EXPECT_EQ(AudioChannel(1).sound, &samples.rampB);
    EXPECT_EQ(AudioChannel(5).sound, &samples.saw);
    EXPECT_TRUE(AudioChannel(1).looping);
}

// The sum is written in the same order as the expected float result, so the exact comparison
// holds: first rate p + 0.25, second (0.25 + p) + 0.01.
TEST_F(VoicesTest, PitchAddIsAddedToBothRates)
{
    PlayNote(&samples.rampB, 12, 3, 1, &samples.saw, 8.0f, 1, 0.25f, 2);
    const float p = Power(12);
    EXPECT_EQ(AudioChannel(3).pitch, p + 0.25f);
    EXPECT_EQ(AudioChannel(7).pitch, (0.25f + p) + 8.0f / 800.0f);
}

// With trigger 0 or below, no channel restarts and the new samples are ignored, but both channels,
// even the stopped one, take the new rate.
TEST_F(VoicesTest, TriggerZeroOnlyRepitchesAndAStoppedChannelStaysStopped)
{
    PlayNote(&samples.rampB, 0, 1, 1, &samples.saw, 0.0f, 1, 0.0f, 2);
    AudioStopChannel(5);
    for (int trigger : {0, -3}) {
        PlayNote(&samples.tri, 7, 1, 1, &samples.tri, 0.0f, trigger, 0.0f, 2);
        EXPECT_EQ(AudioChannel(1).starts, 1) << trigger;
        EXPECT_EQ(AudioChannel(1).sound, &samples.rampB) << trigger;
        EXPECT_TRUE(AudioChannel(1).playing) << trigger;
        EXPECT_FALSE(AudioChannel(5).playing) << trigger;
        EXPECT_EQ(AudioChannel(1).pitch, Power(7)) << trigger;
        EXPECT_EQ(AudioChannel(5).pitch, Power(7)) << trigger;
    }
}

// 128 - 24 + 12 * octave is the note-off value at each octave; it stops both channels, starts
// nothing and keeps the old rate, whatever the trigger.
TEST_F(VoicesTest, NoteOffStopsBothChannelsAtEveryOctaveWhateverTheTriggerAndSetsNoPitch)
{
    for (int octave = 0; octave <= 9; ++octave) {
        for (int trigger : {0, 1, 15}) {
            AudioResetChannels();
            PlayNote(&samples.rampB, 5, 4, 1, &samples.saw, 0.0f, 1, 0.0f, 2);
            const float pitchBefore = AudioChannel(4).pitch;
            PlayNote(&samples.rampB, 128 - 24 + 12 * octave, 4, 1, &samples.saw, 0.0f, trigger, 0.0f, octave);
            EXPECT_FALSE(AudioChannel(4).playing) << octave << "/" << trigger;
            EXPECT_FALSE(AudioChannel(8).playing) << octave << "/" << trigger;
            EXPECT_EQ(AudioChannel(4).pitch, pitchBefore) << octave << "/" << trigger;
            EXPECT_EQ(AudioChannel(4).starts, 1) << octave << "/" << trigger;
        }
    }
}

// sampleNone as the second sample stops channel 6 without a new start, while channel 2 restarts
// with tri, its second start.
TEST_F(VoicesTest, WithoutASecondSampleTheSecondChannelIsStoppedAndStaysSilent)
{
    PlayNote(&samples.rampB, 0, 2, 1, &samples.saw, 8.0f, 1, 0.0f, 2);
    ASSERT_TRUE(AudioChannel(6).playing);
    PlayNote(&samples.tri, 0, 2, 1, sampleNone, 8.0f, 1, 0.0f, 2);
    EXPECT_FALSE(AudioChannel(6).playing);
    EXPECT_EQ(AudioChannel(6).starts, 1);
    EXPECT_EQ(AudioChannel(2).sound, &samples.tri);
    EXPECT_EQ(AudioChannel(2).starts, 2);
}

// A null first sample keeps channel 1 playing rampB without a restart but at the new rate, while
// channel 5 is restarted.
TEST_F(VoicesTest, WithoutAFirstSampleTheFirstChannelGoesOnWithItsOldSampleAtTheNewRate)
{
    PlayNote(&samples.rampB, 0, 1, 1, &samples.saw, 0.0f, 1, 0.0f, 2);
    PlayNote(nullptr, 12, 1, 1, &samples.saw, 0.0f, 1, 0.0f, 2);
    EXPECT_TRUE(AudioChannel(1).playing);
    EXPECT_EQ(AudioChannel(1).starts, 1);
    EXPECT_EQ(AudioChannel(1).sound, &samples.rampB);
    EXPECT_EQ(AudioChannel(1).pitch, Power(12));
    EXPECT_EQ(AudioChannel(5).starts, 2);
}

// Channels 0 and 9 are started too, to show that only 1 to 8 are stopped, and pitch and gain
// survive the stop.
TEST_F(VoicesTest, StopAllVoicesStopsChannelsOneToEightOnlyAndKeepsPitchAndGain)
{
    for (int ch = 0; ch <= 9; ++ch) {
        AudioPlayOnChannel(&samples.ramp, ch, 1);
        AudioSetChannelPitch(ch, 1.5f);
        AudioSetChannelGain(ch, 0.5f);
    }
    StopAllVoices();
    for (int ch = 0; ch <= 9; ++ch) {
        EXPECT_EQ(AudioChannel(ch).playing, ch == 0 || ch == 9) << ch;
        EXPECT_EQ(AudioChannel(ch).pitch, 1.5f) << ch;
        EXPECT_EQ(AudioChannel(ch).gain, 0.5f) << ch;
    }
    // A second stop on stopped channels, then a gain change, must not set channel 1 playing.
    StopAllVoices();
    AudioSetChannelGain(1, 1.0f);
    EXPECT_FALSE(AudioChannel(1).playing);
}

}  // namespace
