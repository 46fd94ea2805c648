// Channel traces of the per-tick shaping: envelope, arpeggio, sweep, slides and E2P, tick by tick.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/playback_fixture.h"

namespace {

// StartNote stops just before the note's first tick, and Trace then ticks and samples a probe
// after each tick. The probes are plain static functions so that Trace can take them as a function
// pointer.
class ShapingTest : public PlaybackTest {
protected:
    // Voice 1 plays row 0 with instrument 1; the trace starts at the note's first tick.
    void StartNote(const char row0[5], const InstrumentSetup& instrument)
    {
        SetInstrument(1, instrument);
        SetRow(1, 0, row0);
        UntilFirstRow();
    }
    std::vector<float> Trace(int ticks, float (*probe)())
    {
        std::vector<float> values;
        for (int t = 0; t < ticks; ++t) {
            Tick();
            values.push_back(probe());
        }
        return values;
    }
    static float Gain1() { return AudioChannel(1).gain; }
    static float Pitch1() { return AudioChannel(1).pitch; }
    static float Offset1() { return voiceStates[0].arpOffset; }
    static float Slide1() { return voiceStates[0].slide; }
    // The pitch of voice 1's second channel minus that of its first, so it is 0 when there is no
    // detune.
    static float DetuneOf5() { return AudioChannel(5).pitch - AudioChannel(1).pitch; }
};

// With ENV 1 the gain falls by 0.1 per tick and stops after ten ticks. For "y812" it goes from
// volume 1.0 down to 0. For "yF12" it goes from 15 * 0.125 = 1.875 down to 0.875, as volume minus
// an envelope that stops at 1.
TEST_F(ShapingTest, EnvelopeOneDecaysTheGainByATenthPerTick)
{
    struct Case {
        const char* row;
        std::vector<float> gains;
    } cases[] = {
        {"y812", {0.899999976f, 0.800000012f, 0.699999988f, 0.600000024f, 0.5f, 0.399999976f, 0.299999952f,
                  0.199999928f, 0.0999999046f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"yF12", {1.77499998f, 1.67499995f, 1.57500005f, 1.47500002f, 1.375f, 1.27499998f, 1.17499995f, 1.07499993f,
                  0.974999905f, 0.8749999f, 0.8749999f, 0.8749999f, 0.8749999f, 0.8749999f}},
    };
    for (const Case& c : cases) {
        Restart();
        StartNote(c.row, {.env = 1});
        const std::vector<float> gains = Trace(static_cast<int>(c.gains.size()), Gain1);
        EXPECT_EQ(gains, c.gains) << c.row;
        EXPECT_EQ(AudioChannel(5).gain, gains.back()) << "both channels of a voice share the gain";
    }
}

TEST_F(ShapingTest, EnvelopeOneAtVolumeEightStaysSilentUntilANewVolume)
{
    StartNote("y812", {.env = 1});
    Ticks(9);
    for (int t = 10; t <= 40; ++t) {
        Tick();
        ASSERT_EQ(Gain1(), 0.0f) << "tick " << t;
    }
    EXPECT_EQ(voiceStates[0].volume, 0.0f);
    EXPECT_EQ(voiceStates[0].envelope, 0.0f);
}

// ENV 0 would make the per-tick step 0.1 / 0. Every tick must still give gain 0 and pitches that
// are not NaN. E2P 15 lets a bad envelope reach the pitch, and the third case uses instrument
// digit 0 in the row.
TEST_F(ShapingTest, EnvelopeZeroSilencesTheNoteOnItsFirstTickWithoutNaN)
{
    // ENV 0 is also what instrument 0 has when no song file set it.
    struct Case {
        const char* row;
        int instrument;
    } cases[] = {{"yF12", 1}, {"y812", 1}, {"y802", 0}};
    for (const Case& c : cases) {
        Restart();
        SetInstrument(1, {.e2p = 15, .env = 0});
        SetRow(1, 0, c.row);
        UntilFirstRow();
        for (int t = 1; t <= 8; ++t) {
            Tick();
            EXPECT_EQ(Gain1(), 0.0f) << c.row << " tick " << t;
            EXPECT_FALSE(std::isnan(Pitch1())) << c.row << " tick " << t;
            EXPECT_FALSE(std::isnan(AudioChannel(5).pitch)) << c.row << " tick " << t;
            EXPECT_EQ(voiceStates[0].envelope, 0.0f) << c.row;
            EXPECT_EQ(voiceStates[0].volume, 0.0f) << c.row;
        }
    }
}

// Each case's offsets are the intervals held SPD ticks each. AMT scales them by AMT / 15, so with
// AMT 5, 3 becomes 1 and 12 becomes 4.
TEST_F(ShapingTest, ArpeggioCyclesThroughItsIntervals)
{
    struct Case {
        const char* what;
        InstrumentSetup instrument;
        std::vector<float> offsets;
    } cases[] = {
        {"SPD 2, AMT 15, ARP 4 and 7",
         {.swpAmt = 15, .env = 255, .spd = 2, .arp1 = 4, .arp2 = 7},
         {0, 0, 4, 4, 7, 7, 0, 0, 4, 4, 7, 7, 0}},
        {"SPD 0 holds the second interval", {.swpAmt = 15, .env = 255, .spd = 0, .arp1 = 4, .arp2 = 7}, {7, 7, 7, 7, 7, 7}},
        {"SPD 1", {.swpAmt = 15, .env = 255, .spd = 1, .arp1 = 3, .arp2 = 12}, {0, 3, 12, 0, 3, 12}},
        {"AMT 0 gives no arpeggio", {.swpAmt = 0, .env = 255, .spd = 1, .arp1 = 4, .arp2 = 7}, {0, 0, 0, 0}},
        {"AMT 5 scales the intervals", {.swpAmt = 5, .env = 255, .spd = 1, .arp1 = 3, .arp2 = 12},
         {0, 3.0f / 15.0f * 5.0f, 12.0f / 15.0f * 5.0f, 0}},
    };
    for (const Case& c : cases) {
        Restart();
        songSpeed = 16;  // the whole cycle within the note's row
        StartNote("y812", c.instrument);
        const std::vector<float> offsets = Trace(static_cast<int>(c.offsets.size()), Offset1);
        EXPECT_EQ(offsets, c.offsets) << c.what;
        // "y812" plays at rate 1.0, so the pitch is Power of the last arpeggio offset alone.
        EXPECT_EQ(Pitch1(), Power(offsets.back())) << c.what;
    }
}

// The direction flips every SWP ticks. Channel 5's pitch is 1 + PWM / 800 * direction, so with PWM
// 8 it is 1.01 or 0.99, while channel 1 stays at 1.0.
TEST_F(ShapingTest, SweepSwingsTheSecondChannelAroundTheFirst)
{
    struct Case {
        const char* what;
        int swp;
        std::vector<int> directions;
    } cases[] = {
        {"SWP 3", 3, {1, 1, 1, -1, -1, -1, 1, 1, 1, -1}},
        {"SWP 2", 2, {1, 1, -1, -1, 1, 1, -1}},
        // The ticks before the first row, shaped by instrument 0 (SWP 0), left the direction at +1.
        {"SWP 1: the first tick keeps the voice's direction, then -1 for good", 1, {1, -1, -1, -1, -1, -1}},
        {"SWP 0", 0, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Restart();
        songSpeed = 16;
        StartNote("y812", {.pwm = 8, .swpAmt = PackSwpAmt({c.swp, 0}), .env = 255});
        for (size_t t = 0; t < c.directions.size(); ++t) {
            Tick();
            EXPECT_EQ(voiceStates[0].sweepDirection, c.directions[t]) << c.what << " tick " << t + 1;
            EXPECT_EQ(AudioChannel(5).pitch, 8.0f / 800.0f * static_cast<float>(c.directions[t]) + 1.0f)
                << c.what << " tick " << t + 1;
        }
        EXPECT_EQ(Pitch1(), 1.0f) << c.what;
    }
}

// Each slide tick moves by volume * 0.04, so four ticks at volume 1 give 0.16 per row. That row's
// slide is added to the rate, giving 1 - 0.16 for the slide down.
TEST_F(ShapingTest, SlidesMoveTheRateByVolumeTimesFourHundredthsPerTick)
{
    // Rows 1 and 2 slide, row 3 is a real note; speed 4, ENV 255 keeps the volume.
    struct Case {
        const char* what;
        const char* slideRow;
        float perRow;  // the slide after each slide row
    } cases[] = {
        {"slide down at volume 1", "+000", -0.159999996f},
        {"slide up at volume 1", "#000", 0.159999996f},
    };
    for (const Case& c : cases) {
        Restart();
        StartNote("y812", {.env = 255});
        SetRow(1, 1, c.slideRow);
        SetRow(1, 2, c.slideRow);
        SetRow(1, 3, "y012");
        // At speed 4, four ticks play row 0, the note row, where no slide happens.
        Ticks(4);
        EXPECT_EQ(Slide1(), 0.0f) << c.what << ": a note row does not slide";
        const std::vector<float> row1 = Trace(4, Slide1);
        EXPECT_FLOAT_EQ(row1[0], c.perRow / 4) << c.what;
        EXPECT_EQ(row1[3], c.perRow) << c.what;
        EXPECT_EQ(Pitch1(), (1.0f + c.perRow) - 0.0f) << c.what;
        const std::vector<float> row2 = Trace(4, Slide1);
        EXPECT_FLOAT_EQ(row2[3], 2 * c.perRow) << c.what << ": consecutive slide rows add up";
        Tick();
        EXPECT_EQ(Slide1(), 0.0f) << c.what << ": a real note resets the slide";
        EXPECT_EQ(Pitch1(), 1.0f) << c.what;
    }
}

// Row 1 slides, row 2 is empty and row 3 breaks. Row 0 is then replaced by a note-off before the
// song returns to it, so the slide value can be checked across all three kinds of row.
TEST_F(ShapingTest, SlideSurvivesEmptyAndNoteOffRowsAndNeedsAVolume)
{
    StartNote("y812", {.env = 255});
    SetRow(1, 1, "+000");
    SetRow(1, 2, ".000");
    SetRow(1, 3, "-000");
    Ticks(8);
    SetRow(1, 0, "<000");  // heard after the break, on the song's next pass
    const float afterSlide = Slide1();
    EXPECT_EQ(afterSlide, -0.159999996f);
    Ticks(4);
    EXPECT_EQ(Slide1(), afterSlide) << "an empty row leaves the slide";
    Ticks(4);
    EXPECT_EQ(Slide1(), afterSlide) << "a pattern break leaves the slide";
    Ticks(4);
    EXPECT_EQ(Slide1(), afterSlide) << "a note-off leaves the slide";
    EXPECT_FALSE(AudioChannel(1).playing);

    Restart();
    StartNote("y012", {.env = 255});  // volume still 0: a voice at volume 0 does not slide
    SetRow(1, 1, "#000");
    Ticks(8);
    EXPECT_EQ(Slide1(), 0.0f);
}

// ENV 1 at volume 1.875 gives an e2pLevel of 0.5 after five ticks. With E2P 15 the rate is 1 - 15
// * 0.5 = -6.5.
TEST_F(ShapingTest, EnvelopeToPitchCanMakeTheRateNegative)
{
    StartNote("yF12", {.e2p = 15, .env = 1});
    std::vector<float> rates = Trace(5, Pitch1);
    const float level = voiceStates[0].e2pLevel;
    EXPECT_FLOAT_EQ(level, 0.5f);
    EXPECT_EQ(rates.back(), (1.0f + 0.0f) - 15.0f * level);
    EXPECT_LT(rates.back(), 0.0f);
    EXPECT_EQ(AudioChannel(5).pitch, rates.back()) << "no detune without PWM";
}

// Setting E2P to 0 in the middle of the note freezes e2pLevel at its last value, and the rate goes
// back to 1.0.
TEST_F(ShapingTest, EnvelopeToPitchZeroKeepsTheLastCopy)
{
    StartNote("yF12", {.e2p = 4, .env = 1});
    Ticks(3);
    const float level = voiceStates[0].e2pLevel;
    InstrumentParam(1, kE2p) = 0;
    Ticks(3);
    EXPECT_EQ(voiceStates[0].e2pLevel, level);
    EXPECT_EQ(Pitch1(), 1.0f);
}

// Even with nothing playing, three ticks leave channels 1 to 8 bound and silent at note 0's rate.
// Channels 0 and 9 are never touched, so the voices use exactly 1 to 8.
TEST_F(ShapingTest, EveryTickSetsAllSixteenChannelValuesEvenWhenNothingPlays)
{
    for (int t = 0; t < 3; ++t) Tick();
    for (int ch = 1; ch <= 8; ++ch) {
        EXPECT_TRUE(AudioChannel(ch).bound) << ch;
        EXPECT_FALSE(AudioChannel(ch).playing) << ch;
        EXPECT_EQ(AudioChannel(ch).gain, 0.0f) << ch;
        EXPECT_EQ(AudioChannel(ch).pitch, Power(-24)) << ch << ": note 0 at octave 0 before any row";
    }
    EXPECT_FALSE(AudioChannel(0).bound);
    EXPECT_FALSE(AudioChannel(9).bound);
}

}  // namespace
