// The spin controls of the panel: one step per click, clamping on every edit and standby update.
#include <gtest/gtest.h>

#include "frontend/screen_layout.h"
#include "frontend/spin_controls.h"
#include "frontend/tracker_state.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

// Drives the panel's spin controls on a fresh tracker from TrackerTest. ClickArrow finds a
// control's down or up box and clicks its middle through one whole update, while the first test
// calls SpinControl directly on a control placed at (100, 50). The other tests show two things:
// each update outside play mode clamps the song settings, the order entry and the shown
// instrument's fields, and an arrow click moves one value by one step inside its range.
class SpinControlsTest : public TrackerTest {
protected:
    // A click on the left (-1) or right (+1) arrow of a control, then one update.
    void ClickArrow(const SpinnerRow& control, int direction)
    {
        const ScreenPlace place = control.place;
        // Any direction below zero picks the down box; zero and above pick the up box.
        const ScreenBox arrow = direction < 0 ? SpinDownBox(place) : SpinUpBox(place);
        ClickThroughUpdate(MiddleX(arrow), MiddleY(arrow));
    }
    static int Field(int instrument, int field) { return InstrumentParam(instrument, field); }
};

TEST_F(SpinControlsTest, OneControlStepsByOneInsideItsRange)
{
    struct Case {
        const char* what;
        float mouseX, mouseY;
        bool hit;
        int value, min, max, result;
    } cases[] = {
        {"left arrow", 108, 58, true, 5, 1, 9, 4},
        {"right arrow", 124, 58, true, 5, 1, 9, 6},
        {"left arrow at the minimum", 108, 58, true, 1, 1, 9, 1},
        {"right arrow at the maximum", 124, 58, true, 9, 1, 9, 9},
        {"between the arrows", 116, 58, true, 5, 1, 9, 5},
        {"on the left edge", 100, 58, true, 5, 1, 9, 5},
        {"on the right edge", 132, 58, true, 5, 1, 9, 5},
        {"on the top edge", 108, 52, true, 5, 1, 9, 5},
        {"on the bottom edge", 108, 64, true, 5, 1, 9, 5},
        {"just inside the bottom", 108, 63.5f, true, 5, 1, 9, 4},
        {"no click", 108, 58, false, 5, 1, 9, 5},
        {"below the range without a click", 0, 0, false, -3, 1, 9, 1},
        {"above the range without a click", 0, 0, false, 20, 1, 16, 16},
        {"above the range, left arrow", 108, 58, true, 20, 1, 16, 16},
        {"below the range, right arrow", 124, 58, true, -3, 1, 9, 1},
    };
    // The cases imply arrow boxes of x 100 to 116 and 116 to 132, y 52 to 64, whose borders do not
    // count: y 63.5 still steps down. Clamping comes after the step, so 20 with max 16 goes to 19,
    // then 16.
    for (const Case& c : cases) {
        // SpinControl runs here outside Tick, so nothing clears hits; the reset keeps one case's
        // press from reaching the next.
        InputReset();
        InputMouseMoved(c.mouseX, c.mouseY);
        if (c.hit) InputKeyPressed(kKeyMouseLeft);
        EXPECT_EQ(SpinControl(100, 50, c.value, c.min, c.max), c.result) << c.what;
    }
}

TEST_F(SpinControlsTest, FirstUpdateGivesInstrumentOneWaveformAndEnvelopeOne)
{
    // Instrument 1 is the shown one after start-up: only its WAV and ENV come out as 1, and
    // instrument 2 stays untouched.
    Tick();
    EXPECT_EQ(Field(1, kWav), 1);
    EXPECT_EQ(Field(1, kEnv), 1);
    for (int field : {kPwm, kE2p, kSwpAmt, kSpd, kArp1, kArp2}) EXPECT_EQ(Field(1, field), 0) << field;
    for (int field = 0; field < 8; ++field) EXPECT_EQ(Field(2, field), 0) << "instrument 2 is not shown";
}

TEST_F(SpinControlsTest, EveryEditAndStandbyUpdateClampsWithoutAClick)
{
    entryOctave = 7;
    songSpeed = 20;
    songLengthRows = 0;
    // Instrument 16 clamps to 15, and the fields set on 15 below are clamped in that same update.
    currentInstrument = 16;
    InstrumentParam(15, kPwm) = 40;
    InstrumentParam(15, kEnv) = 300;
    InstrumentParam(15, kArp2) = -2;
    // Only the first part of the pair is out of range: 18 comes back as 15 and 12 is kept.
    InstrumentParam(15, kSwpAmt) = PackSwpAmt({18, 12});
    orderList[0] = 400;
    Tick();
    EXPECT_EQ(entryOctave, 3);
    EXPECT_EQ(songSpeed, 16);
    EXPECT_EQ(songLengthRows, 32);
    EXPECT_EQ(currentInstrument, 15);
    EXPECT_EQ(Field(15, kPwm), 15);
    EXPECT_EQ(Field(15, kEnv), 255);
    EXPECT_EQ(Field(15, kArp2), 0);
    EXPECT_EQ(Field(15, kSwpAmt), PackSwpAmt({15, 12}));
    EXPECT_EQ(orderList[0], 255);

    // 3205 rows is past the top of 99 patterns, so the length comes back as 3168.
    songLengthRows = 100 * 32 + 5;
    Tick();
    EXPECT_EQ(songLengthRows, 99 * 32) << "always a multiple of 32";
}

TEST_F(SpinControlsTest, PlayModeClampsNothing)
{
    trackerMode = kModePlay;
    songSpeed = 20;
    Tick();
    EXPECT_EQ(songSpeed, 20);
}

TEST_F(SpinControlsTest, SweepAndAmountShareOneFieldWrittenOnce)
{
    // The cases show SWP moving the packed field by 16 and AMT by 1: from 79, SWP gives 63 or 95
    // and AMT gives 78 down and nothing up, while 255 and 48 stay put at SWP's top and AMT's
    // bottom.
    struct Case {
        const char* what;
        const SpinnerRow* control;
        int direction, before, after;
    } cases[] = {
        {"AMT at its maximum stays", &kSpinners.amt, +1, 79, 79},
        {"SWP down keeps AMT", &kSpinners.swp, -1, 79, 63},
        {"SWP up", &kSpinners.swp, +1, 79, 95},
        {"AMT down", &kSpinners.amt, -1, 79, 78},
        {"SWP at its maximum", &kSpinners.swp, +1, 255, 255},
        {"AMT at 0 stays", &kSpinners.amt, -1, 48, 48},
    };
    for (const Case& c : cases) {
        // A fresh tracker and one update before each case, so the start-up clamps are done before
        // the field is set and the click alone makes the change.
        StartTracker();
        Tick();
        InstrumentParam(1, kSwpAmt) = c.before;
        ClickArrow(*c.control, c.direction);
        EXPECT_EQ(Field(1, kSwpAmt), c.after) << c.what;
    }
}

TEST_F(SpinControlsTest, SongLengthStaysWithinOneAndNinetyNine)
{
    songLengthRows = 32;
    ClickArrow(kSpinners.songLength, -1);
    EXPECT_EQ(songLengthRows, 32);
    ClickArrow(kSpinners.songLength, +1);
    EXPECT_EQ(songLengthRows, 64);
    songLengthRows = 99 * 32;
    ClickArrow(kSpinners.songLength, +1);
    EXPECT_EQ(songLengthRows, 99 * 32);
}

TEST_F(SpinControlsTest, OctaveIsSteppedPlusOneAndStoredZeroToThree)
{
    entryOctave = 3;
    // Stored 0 to 3: a click up at 3 and down at 0 change nothing.
    ClickArrow(kSpinners.octave, +1);
    EXPECT_EQ(entryOctave, 3);
    entryOctave = 0;
    ClickArrow(kSpinners.octave, -1);
    EXPECT_EQ(entryOctave, 0);
    ClickArrow(kSpinners.octave, +1);
    EXPECT_EQ(entryOctave, 1);
}

TEST_F(SpinControlsTest, ClickOnTheInstrumentControlMovesThePanelToTheNewInstrumentAtOnce)
{
    // The click's update changes the instrument and then gives instrument 2 its WAV and ENV of 1;
    // instrument 1 had no earlier update.
    ClickArrow(kSpinners.instrument, +1);
    EXPECT_EQ(currentInstrument, 2);
    EXPECT_EQ(Field(2, kWav), 1);
    EXPECT_EQ(Field(2, kEnv), 1);
    EXPECT_EQ(Field(1, kWav), 0) << "instrument 1 was never shown";
}

TEST_F(SpinControlsTest, EachInstrumentControlStepsItsOwnField)
{
    struct Case {
        const char* name;
        const SpinnerRow* control;
        int field, before, after;
    } cases[] = {{"WAV", &kSpinners.wav, kWav, 3, 4},    {"PWM", &kSpinners.pwm, kPwm, 3, 4},
                 {"E2P", &kSpinners.e2p, kE2p, 3, 4},    {"ENV", &kSpinners.env, kEnv, 3, 4},
                 {"ARP 1", &kSpinners.arp1, kArp1, 3, 4}, {"ARP 2", &kSpinners.arp2, kArp2, 3, 4},
                 {"SPD", &kSpinners.spd, kSpd, 3, 4}};
    for (const Case& c : cases) {
        StartTracker();
        Tick();
        InstrumentParam(1, c.field) = c.before;
        ClickArrow(*c.control, +1);
        EXPECT_EQ(Field(1, c.field), c.after) << c.name;
    }
}

TEST_F(SpinControlsTest, OrderControlChangesThePatternOfTheCurrentPosition)
{
    orderPosition = 4;
    orderList[4] = 254;
    ClickArrow(kSpinners.order, +1);
    EXPECT_EQ(orderList[4], 255);
    ClickArrow(kSpinners.order, +1);
    EXPECT_EQ(orderList[4], 255);
    EXPECT_EQ(orderList[3], 0);
    Tick();
    // The base is the pattern times 32: 255 gives 8160.
    EXPECT_EQ(patternBase, 255 * 32) << "the next update recomputes the base";
}

}  // namespace
