// The note preview: typed notes sound at once, shaped by the current instrument.
#include <gtest/gtest.h>

#include "frontend/note_preview.h"
#include "frontend/screen_layout.h"
#include "frontend/spin_controls.h"
#include "frontend/tracker_state.h"
#include "platform/audio/audio.h"
#include "platform/loop/input.h"
#include "player/voices.h"
#include "song/song_tables.h"
#include "tests/playback_fixture.h"
#include "tests/test_support.h"

namespace {

// One value per instrument parameter, in the order SetInstrument writes them; swp and amt share a
// single packed slot.
struct Instrument {
    int wav, pwm, e2p, swp, amt, env, spd, arp1, arp2;
};

class NotePreviewTest : public TrackerTest {
protected:
    static void SetInstrument(int i, const Instrument& p)
    {
        // Writes through a pointer to parameter 0, so the k-constants index instrument i's
        // parameters as one contiguous run.
        int* f = &InstrumentParam(i, 0);
        f[kWav] = p.wav;
        f[kPwm] = p.pwm;
        f[kE2p] = p.e2p;
        f[kSwpAmt] = PackSwpAmt({p.swp, p.amt});
        f[kEnv] = p.env;
        f[kSpd] = p.spd;
        f[kArp1] = p.arp1;
        f[kArp2] = p.arp2;
    }
    static void ExpectGainOnAllChannels(float gain)
    {
        for (int c = 1; c <= 8; ++c) EXPECT_EQ(AudioChannel(c).gain, gain) << "channel " << c;
    }
    static void ExpectPitchPair(float first, float second)
    {
        // Each of voices 1 to 4 uses channel c and SecondChannel(c); as the cursor tests note,
        // voice 2 pairs channels 2 and 6 and voice 4 pairs channels 4 and 8.
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(AudioChannel(c).pitch, first) << "channel " << c;
            EXPECT_EQ(AudioChannel(SecondChannel(c)).pitch, second) << "channel " << SecondChannel(c);
        }
    }
};

// wav 1, pwm 4, env 10, no E2P, arpeggio or sweep.
constexpr Instrument kPlainLead = {1, 4, 0, 0, 0, 10, 0, 0, 0};

TEST_F(NotePreviewTest, WithNoKeyTypedTheShapedPitchIsTheSamplesOwnRate)
{
    SetInstrument(1, kPlainLead);
    Edit();
    EXPECT_EQ(U(lastNoteKey), "");
    // Even with no note the shape is applied: the first channel plays at rate 1.0, and the second
    // is detuned by pwm / 800, so 1 + 4 / 800 = 1.005.
    ExpectPitchPair(1.0f, 1.005f);
}

TEST_F(NotePreviewTest, TypedYSoundsOnTheCursorVoiceAndFadesOverAHundredUpdates)
{
    SetInstrument(1, kPlainLead);
    trackerMode = kModeStandby;
    cursorColumn = 3;  // voice 2: channels 2 and 6

    TypeAndEdit('y');

    EXPECT_EQ(AudioChannel(2).sound, sampleRampB64);
    EXPECT_EQ(AudioChannel(6).sound, sampleSaw64);
    EXPECT_TRUE(AudioChannel(2).playing);
    EXPECT_TRUE(AudioChannel(6).playing);
    EXPECT_TRUE(AudioChannel(2).looping);
    EXPECT_FALSE(AudioChannel(1).playing);
    // After the first update the envelope has risen by 0.1 / env = 0.01, and the gain is 1 minus
    // it, 0.99.
    ExpectGainOnAllChannels(0.99f);
    ExpectPitchPair(1.0f, 1.005f);

    float previous = AudioChannel(1).gain;
    for (int update = 2; update <= 100; ++update) {
        Edit();
        const float gain = AudioChannel(1).gain;
        // Each further update lowers the gain by the same 0.01.
        EXPECT_NEAR(previous - gain, 0.01f, 1e-5f) << "update " << update;
        previous = gain;
    }
    // After 100 updates rounding still leaves a little gain; the next ten end fully silent with
    // the envelope held at 1.
    EXPECT_GT(AudioChannel(1).gain, 0.0f);
    for (int update = 101; update <= 110; ++update) {
        Edit();
        ExpectGainOnAllChannels(0.0f);
    }
    EXPECT_EQ(previewEnvelope, 1.0f);
    // The fade never restarts the sample: channel 2 started only once.
    EXPECT_EQ(AudioChannel(2).starts, 1);
}

TEST_F(NotePreviewTest, MarkerKeysRestartTheEnvelopeInStandbyButNotInEdit)
{
    // Each marker key is tried in both modes, with a fresh tracker every time.
    for (char marker : {'.', '+', '#', '-'}) {
        for (int mode : {kModeStandby, kModeEdit}) {
            StartTracker();
            SetInstrument(1, kPlainLead);
            trackerMode = mode;
            TypeAndEdit('e');
            for (int update = 0; update < 30; ++update) Edit();
            const float faded = AudioChannel(1).gain;
            const int starts = AudioChannel(1).starts;

            cursorRow = 1;
            TypeAndEdit(marker);

            // In standby a marker restarts the envelope to one step, giving gain 0.99; in edit the
            // fade goes on from where it was.
            if (mode == kModeStandby) {
                ExpectGainOnAllChannels(0.99f);
            } else {
                EXPECT_LT(AudioChannel(1).gain, faded) << marker;
            }
            // In both modes the marker neither becomes the last note key nor starts the sample
            // again, and the voice keeps sounding.
            EXPECT_EQ(U(lastNoteKey), "e") << marker;
            EXPECT_EQ(AudioChannel(1).starts, starts) << marker;
            EXPECT_TRUE(AudioChannel(1).playing) << marker;
        }
    }
}

// Whatever mode the update starts in, the editor runs only in standby or in edit mode, so a note
// key that writes no cell restarts the preview there; in play mode the editor does not run at all.
TEST_F(NotePreviewTest, AKeyThatWritesNothingRestartsThePreviewInEveryModeTheEditorRunsIn)
{
    // restarts says whether 'q' resets the envelope to a single step; every case also checks that
    // no song column changed.
    struct Case {
        const char* what;
        int mode;
        bool outsideColumns;
        bool restarts;
    } cases[] = {
        {"standby", kModeStandby, false, true},
        {"standby outside the columns", kModeStandby, true, true},
        {"edit outside the columns", kModeEdit, true, true},
        {"a mode below edit, taken for standby", kModeEdit - 1, false, true},
        {"play", kModePlay, false, false},
    };
    for (const Case& c : cases) {
        StartTracker();
        SetInstrument(1, kPlainLead);
        trackerMode = kModeStandby;
        TypeAndEdit('e');
        for (int update = 0; update < 30; ++update) Edit();
        const float faded = previewEnvelope;
        // After 31 updates at 0.01 each the envelope is about 0.31, so a restart to 0.01 is plain
        // to see.
        ASSERT_GT(faded, 0.25f) << c.what;

        trackerMode = c.mode;
        // An order entry of 300 puts the cursor outside the song columns, as the case describes.
        if (c.outsideColumns) orderList[0] = 300;
        String before[kSongColumns];
        KeepColumns(before);
        InputCharTyped('q');
        // A full update, so in play mode the editor does not run and nothing in the preview
        // changes.
        Tick();

        if (c.restarts) {
            // A restart leaves the envelope at one step of 0.1 / env, with env 10.
            EXPECT_EQ(previewEnvelope, 0.1f / 10.0f) << c.what;
            EXPECT_EQ(U(lastNoteKey), "q") << c.what;
        } else {
            EXPECT_EQ(previewEnvelope, faded) << c.what;
            EXPECT_EQ(U(lastNoteKey), "e") << c.what;
        }
        ExpectColumnsUntouched(before);
    }
}

TEST_F(NotePreviewTest, NoteOffStopsTheCursorVoiceAndBecomesTheLastKey)
{
    SetInstrument(1, kPlainLead);
    trackerMode = kModeStandby;
    cursorColumn = 7;  // voice 4
    TypeAndEdit('y');
    ASSERT_TRUE(AudioChannel(4).playing);
    ASSERT_TRUE(AudioChannel(8).playing);

    TypeAndEdit('<');

    // Note-off stops both channels of the cursor's voice 4 and, like a note, restarts the envelope
    // to gain 0.99.
    EXPECT_FALSE(AudioChannel(4).playing);
    EXPECT_FALSE(AudioChannel(8).playing);
    EXPECT_EQ(U(lastNoteKey), "<");
    ExpectGainOnAllChannels(0.99f);
    EXPECT_EQ(AudioChannel(1).pitch, Power(128.0));
}

TEST_F(NotePreviewTest, WaveformsFourToSevenLeaveTheSecondChannelSilent)
{
    SetInstrument(1, {4, 4, 0, 0, 0, 10, 0, 0, 0});
    trackerMode = kModeStandby;
    TypeAndEdit('y');
    // Waveform 4 uses sampleTri64 alone, with no second sound, so channel 5 stays silent.
    EXPECT_EQ(previewSoundA, sampleTri64);
    EXPECT_EQ(previewSoundB, nullptr);
    EXPECT_TRUE(AudioChannel(1).playing);
    EXPECT_FALSE(AudioChannel(5).playing);
}

TEST_F(NotePreviewTest, AWaveformOutsideOneToSevenKeepsTheSamplesAndDetuneFollowsPwm)
{
    SetInstrument(1, {6, 9, 0, 0, 0, 10, 0, 0, 0});
    Edit();
    // Waveform 6 loads sampleFx2b first, so the loop can show that out-of-range values keep it.
    ASSERT_EQ(previewSoundA, sampleFx2b);
    for (int wav : {0, 8, -1}) {
        SetInstrument(1, {wav, 3, 0, 0, 0, 10, 0, 0, 0});
        Edit();
        EXPECT_EQ(previewSoundA, sampleFx2b) << wav;
        EXPECT_EQ(previewSoundB, nullptr) << wav;
        // Though the waveform is ignored, the detune still takes pwm 3 as it is.
        EXPECT_EQ(previewDetune, 3.0f) << wav;
    }
}

TEST_F(NotePreviewTest, ArpeggioWithSpeedZeroHoldsTheSecondOffsetAndNeverWraps)
{
    SetInstrument(1, {1, 0, 0, 0, 6, 10, 0, 5, 10});
    trackerMode = kModeStandby;
    TypeAndEdit('y');
    // The offset is arp2 / 15 * amt = 10 / 15 * 6 = 4; with spd 0 it stays there while the counter
    // still counts updates.
    const float offset = 10.0f / 15.0f * 6.0f;
    EXPECT_EQ(previewArpOffset, offset);
    for (int update = 2; update <= 40; ++update) {
        Edit();
        EXPECT_EQ(previewArpOffset, offset);
        EXPECT_EQ(previewArpCounter, update);
    }
    // The held offset goes straight into the pitch.
    EXPECT_EQ(AudioChannel(1).pitch, Power(offset));
}

TEST_F(NotePreviewTest, ArpeggioCyclesBaseFirstAndSecondOffsetEverySpdUpdates)
{
    SetInstrument(1, {1, 0, 0, 0, 15, 10, 2, 3, 7});
    trackerMode = kModeStandby;
    TypeAndEdit('y');
    const float first = 3.0f / 15.0f * 15.0f;
    const float second = 7.0f / 15.0f * 15.0f;
    // spd 2 holds each step for two updates: base 0, then arp1 3 / 15 * 15 = 3, then arp2 7 / 15 *
    // 15 = 7, then back to 0.
    const float expected[] = {0, 0, first, first, second, second, 0, 0, first};
    EXPECT_EQ(previewArpOffset, expected[0]);
    for (int i = 1; i < 9; ++i) {
        Edit();
        EXPECT_EQ(previewArpOffset, expected[i]) << "update " << i + 1;
    }
}

TEST_F(NotePreviewTest, SweepZeroAlwaysDetunesUpward)
{
    SetInstrument(1, {1, 8, 0, 0, 0, 10, 0, 0, 0});
    trackerMode = kModeStandby;
    TypeAndEdit('y');
    for (int update = 1; update <= 20; ++update) {
        // With sweep 0 the direction stays 1, the counter counts updates from 1, and channel 5
        // stays at 1 + 8 / 800 = 1.01.
        EXPECT_EQ(previewSweepDirection, 1);
        EXPECT_EQ(previewSweepCounter, update);
        EXPECT_EQ(AudioChannel(5).pitch, 1.01f);
        Edit();
    }
}

TEST_F(NotePreviewTest, SweepOneKeepsTheDirectionOnceThenDetunesDownwardForGood)
{
    SetInstrument(1, {1, 8, 0, 1, 0, 10, 0, 0, 0});
    trackerMode = kModeStandby;
    // Set before the note so the first update can be seen keeping it.
    previewSweepDirection = 1;
    TypeAndEdit('y');
    EXPECT_EQ(previewSweepDirection, 1);
    for (int update = 2; update <= 20; ++update) {
        Edit();
        EXPECT_EQ(previewSweepDirection, -1) << "update " << update;
        // From the second update on, the direction is -1 and channel 5 sits at 1 - 8 / 800 = 0.99.
        EXPECT_EQ(AudioChannel(5).pitch, -8.0f / 800.0f + 1.0f);
    }
}

TEST_F(NotePreviewTest, E2pLowersThePitchByTheEnvelope)
{
    SetInstrument(1, {1, 0, 0, 0, 0, 10, 0, 0, 0});
    trackerMode = kModeStandby;
    TypeAndEdit('y');
    EXPECT_EQ(previewE2pLevel, 0.0f);  // taken only while e2p is not 0
    // Switching e2p on after the note: the level follows the envelope, and the pitch drops by e2p
    // times it.
    InstrumentParam(1, kE2p) = 2;
    Edit();
    EXPECT_EQ(previewE2pLevel, previewEnvelope);
    EXPECT_EQ(AudioChannel(1).pitch, 1.0f - 2.0f * previewEnvelope);
}

TEST_F(NotePreviewTest, EnvelopeZeroSilencesAtOnce)
{
    SetInstrument(1, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    trackerMode = kModeStandby;
    TypeAndEdit('y');
    EXPECT_EQ(previewEnvelope, 1.0f);
    // With env 0 the envelope reads 1 in the very first update, so all gains are 0 at once.
    ExpectGainOnAllChannels(0.0f);
}

TEST_F(NotePreviewTest, SpinControlChangesActOnASoundingNoteWithoutARestart)
{
    SetInstrument(1, kPlainLead);
    SetInstrument(2, {4, 0, 0, 0, 0, 1, 0, 0, 0});
    // Full updates throughout, since the spin-control clicks below need them.
    Tick();
    InputCharTyped('y');
    Tick();
    ASSERT_TRUE(AudioChannel(1).playing);
    ASSERT_EQ(AudioChannel(1).gain, 0.99f);
    const int starts = AudioChannel(1).starts;

    // The right arrow of " OCT:" raises the octave; the next update plays the note an octave up.
    const ScreenBox octaveUp = SpinUpBox(kSpinPlaces.octave);
    InputMouseMoved(MiddleX(octaveUp), MiddleY(octaveUp));
    InputKeyPressed(kKeyMouseLeft);
    Tick();
    ASSERT_EQ(entryOctave, 3);
    // The octave change shows up one update after the click.
    Tick();
    EXPECT_EQ(AudioChannel(1).pitch, Power(12.0));
    // The octave change does not restart the sample: starts stays as it was.
    EXPECT_EQ(AudioChannel(1).starts, starts);

    // The right arrow of "  INSTRUMENT:": instrument 2's envelope of 1 fades within ten updates.
    const ScreenBox instrumentUp = SpinUpBox(kSpinPlaces.instrument);
    InputMouseMoved(MiddleX(instrumentUp), MiddleY(instrumentUp));
    InputKeyPressed(kKeyMouseLeft);
    Tick();
    ASSERT_EQ(currentInstrument, 2);
    // Instrument 2's env 1 fades by 0.1 per update, so ten updates reach silence.
    for (int update = 0; update < 10; ++update) Tick();
    EXPECT_EQ(AudioChannel(1).gain, 0.0f);
    EXPECT_EQ(AudioChannel(1).starts, starts);
    EXPECT_EQ(AudioChannel(1).sound, sampleRampB64);  // the waveform changes only with the next note
}

}  // namespace
