// The update cycle: mode transitions, the boxes that work in every mode, voice switches and the layout.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/screen_layout.h"
#include "frontend/tracker_state.h"
#include "frontend/undo_ring.h"
#include "platform/audio/audio.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

struct ClickPoint {
    float x, y;
};

class UpdateTest : public TrackerTest {
protected:
    // One update with these keys hit (and the mouse clicked, if given), as the loop runs it.
    void Run(const std::vector<int>& keys, const ClickPoint* click = nullptr)
    {
        // All keys are pressed and the click placed before the tick, so one update sees every hit
        // together; this is what lets cases test a key and a click, or two keys, landing in the
        // same update.
        for (int key : keys) InputKeyPressed(key);
        if (click != nullptr) {
            InputMouseMoved(click->x, click->y);
            InputKeyPressed(kKeyMouseLeft);
        }
        // The update runs here, while the pressed keys still count as hits for this frame.
        Tick();
        // Releasing after the tick means no key stays held into the next Run, so each Run starts
        // from nothing pressed.
        for (int key : keys) InputKeyReleased(key);
        if (click != nullptr) InputKeyReleased(kKeyMouseLeft);
    }
    // A whole update with a left click at the point, through the fixture's own click helper.
    void ClickAt(float x, float y) { ClickThroughUpdate(x, y); }
    // The spin controls run last in edit and standby updates; they raise instrument 1's WAV from 0.
    static bool EditorStepsRan() { return InstrumentParam(1, kWav) == 1; }
};

// Points inside the edit box and the play button, used by pointer as the click of a mode case.
constexpr ClickPoint kEditBox{540, 346};
constexpr ClickPoint kPlayButton{540, 328};

// One table of single updates: the starting mode, what is pressed, and the mode, status text and
// editor steps that must follow.
TEST_F(UpdateTest, ModeTransitions)
{
    struct Case {
        const char* what;
        int from;
        std::vector<int> keys;
        const ClickPoint* click;
        int to;
        // Written as "-" before each run, so a status the update leaves alone reads back as "-";
        // the combined rows show the first transition's text winning, e.g. Space then F2 from
        // standby gives play mode but "Editing...".
        const char* status;  // "-" when unchanged
        // Read through EditorStepsRan: true only when the spin controls raised instrument 1's WAV,
        // which the rows show happening in edit and standby updates and never in one that ends in
        // play.
        bool editorRuns;
    } cases[] = {
        {"Space from edit", kModeEdit, {kKeySpace}, nullptr, kModeStandby, "Standby...", true},
        {"Space from play", kModePlay, {kKeySpace}, nullptr, kModeStandby, "Standby...", true},
        {"Space from standby", kModeStandby, {kKeySpace}, nullptr, kModeEdit, "Editing...", true},
        {"edit box from standby", kModeStandby, {}, &kEditBox, kModeEdit, "Editing...", true},
        {"edit box from edit", kModeEdit, {}, &kEditBox, kModeStandby, "Standby...", true},
        {"F2 from edit", kModeEdit, {kKeyF2}, nullptr, kModePlay, "-", false},
        {"F2 from play", kModePlay, {kKeyF2}, nullptr, kModeStandby, "Standby...", true},
        {"F2 from standby", kModeStandby, {kKeyF2}, nullptr, kModePlay, "-", false},
        {"F1 from standby", kModeStandby, {kKeyF1}, nullptr, kModePlay, "-", false},
        {"F1 from play", kModePlay, {kKeyF1}, nullptr, kModeStandby, "Standby...", true},
        {"play button from edit", kModeEdit, {}, &kPlayButton, kModePlay, "-", false},
        {"play button from play", kModePlay, {}, &kPlayButton, kModeStandby, "Standby...", true},
        {"F1 and F2 act once", kModeStandby, {kKeyF1, kKeyF2}, nullptr, kModePlay, "-", false},
        {"Space and F2 from standby", kModeStandby, {kKeySpace, kKeyF2}, nullptr, kModePlay, "Editing...", false},
        {"Space and F2 from play", kModePlay, {kKeySpace, kKeyF2}, nullptr, kModePlay, "Standby...", false},
        {"Space and F2 from edit", kModeEdit, {kKeySpace, kKeyF2}, nullptr, kModePlay, "Standby...", false},
        {"nothing in standby", kModeStandby, {}, nullptr, kModeStandby, "-", true},
        {"nothing in play", kModePlay, {}, nullptr, kModePlay, "Playing...", false},
        {"an unexpected mode becomes standby", -1, {}, nullptr, kModeStandby, "Standby...", true},
    };
    // StartTracker per case resets mode, status and instrument 1's WAV, so no case sees what an
    // earlier one left.
    for (const Case& c : cases) {
        StartTracker();
        // Setting the mode directly skips the transition that would lead there, so only this
        // update's own transition is exercised; -1 checks that an unknown mode falls back to
        // standby.
        trackerMode = c.from;
        statusText = T("-");
        Run(c.keys, c.click);
        EXPECT_EQ(trackerMode, c.to) << c.what;
        EXPECT_EQ(U(statusText), c.status) << c.what;
        EXPECT_EQ(EditorStepsRan(), c.editorRuns) << c.what;
    }
}

// Each key here zeroes patternRow and tickCounter and stops channels 1 to 8, but only F1 returns
// orderPosition from 5 to 0.
TEST_F(UpdateTest, PlayControlsResetThePositionAndStopTheVoices)
{
    struct Case {
        const char* what;
        int from;
        int key;
        int position;  // orderPosition afterwards, from 5
    } cases[] = {
        {"F2 from standby keeps the position", kModeStandby, kKeyF2, 5},
        {"F1 from standby returns to the first position", kModeStandby, kKeyF1, 0},
        {"F2 from play keeps the position", kModePlay, kKeyF2, 5},
        {"F1 from play returns to the first position", kModePlay, kKeyF1, 0},
        {"Space from play keeps the position", kModePlay, kKeySpace, 5},
    };
    // A two-sample sound shared by all eight channels and kept alive across every case.
    c_Sound sample;
    sample.samples = {0, 1};
    for (const Case& c : cases) {
        StartTracker();
        trackerMode = c.from;
        orderPosition = 5;
        patternRow = 7;
        tickCounter = 3;
        cursorRow = 12;
        // All eight channels are started first, so the check below shows the transition stopped
        // each one.
        for (int ch = 1; ch <= 8; ++ch) AudioPlayOnChannel(&sample, ch, 1);
        Run({c.key});
        EXPECT_EQ(orderPosition, c.position) << c.what;
        EXPECT_EQ(patternRow, 0) << c.what;
        EXPECT_EQ(tickCounter, 0) << c.what;
        // F1 and F2 move the cursor from 12 to row 1; Space from play is not held to that.
        if (c.key != kKeySpace) {
            EXPECT_EQ(cursorRow, 1) << c.what;
        }
        for (int ch = 1; ch <= 8; ++ch) EXPECT_FALSE(AudioChannel(ch).playing) << c.what << " channel " << ch;
    }
}

// Space then F2 in one update ends in play but shows "Editing..." and runs no tick; only the
// following play update sets "Playing..." and takes tickCounter to 1.
TEST_F(UpdateTest, StatusShowsEditingUntilTheNextPlayUpdate)
{
    Run({kKeySpace, kKeyF2});
    EXPECT_EQ(U(statusText), "Editing...");
    EXPECT_EQ(tickCounter, 0) << "the first tick comes with the next update";
    Run({});
    EXPECT_EQ(U(statusText), "Playing...");
    EXPECT_EQ(tickCounter, 1);
}

// patternBase is the order entry at orderPosition times 32: entry 3 gives 96 after the play tick,
// and entry 7 at position 1 gives 224 in a standby update.
TEST_F(UpdateTest, PlayModeRecomputesThePatternBaseAfterTheTick)
{
    orderList[0] = 3;
    orderList[1] = 7;
    songLengthRows = 2 * 32;
    trackerMode = kModePlay;
    Run({});
    EXPECT_EQ(patternBase, 3 * 32);
    orderPosition = 1;
    trackerMode = kModeStandby;
    Run({});
    EXPECT_EQ(patternBase, 7 * 32) << "in every mode";
}

// Each case is one click on a fresh tracker; a point exactly on an edge (x 516, 570, 624; y 442,
// 458; x 44, 98; y 410, 426) misses, while half a pixel or one pixel inside hits.
TEST_F(UpdateTest, BoxEdgesHitNothing)
{
    struct Case {
        float x, y;
        int layoutChanges, voice1Switches;
    } cases[] = {
        {570, 450, 0, 0}, {569.5f, 450, 1, 0}, {570.5f, 450, 1, 0}, {516, 450, 0, 0}, {624, 450, 0, 0},
        {600, 442, 0, 0}, {600, 443, 1, 0},    {600, 458, 0, 0},    {60, 410, 0, 0},  {60, 411, 0, 1},
        {60, 426, 0, 0},  {60, 425.5f, 0, 1},  {44, 420, 0, 0},     {97, 420, 0, 1},  {98, 420, 0, 0},
    };
    for (const Case& c : cases) {
        StartTracker();
        ClickAt(c.x, c.y);
        // keyboardLayout starts at 0, so 1 means exactly one layout switch.
        EXPECT_EQ(keyboardLayout, c.layoutChanges) << c.x << ", " << c.y;
        // voiceOn[0] is 1.0 while voice 1 is on; a hit on its box leaves 0.0.
        EXPECT_EQ(voiceOn[0], c.voice1Switches ? 0.0f : 1.0f) << c.x << ", " << c.y;
    }
}

// For the button at (516, 318), x 517 to 569 and y 321 to 335 return the id 7, while 516, 570, 320
// and 336 return 0.
TEST_F(UpdateTest, ButtonHitIsStrictOnAllFourSidesAndNeedsAHit)
{
    struct Case {
        float x, y;
        int result;
    } cases[] = {{517, 321, 7}, {569, 335, 7}, {516, 328, 0}, {570, 328, 0}, {540, 320, 0}, {540, 336, 0}};
    for (const Case& c : cases) {
        InputMouseMoved(c.x, c.y);
        InputKeyPressed(kKeyMouseLeft);
        EXPECT_EQ(ButtonHit(516, 318, 7), c.result) << c.x << ", " << c.y;
        // The hit is cleared but the button stays pressed, so the second call shows that holding
        // without a fresh hit returns 0.
        InputClearHits();
        EXPECT_EQ(ButtonHit(516, 318, 7), 0) << "held, not hit";
    }
}

// F5 to F8 each turn off their own voice only, and a click on that voice's box at y 418 turns it
// back on, so all four are on again before the next voice is tried.
TEST_F(UpdateTest, EachVoiceSwitchTogglesOnlyItsVoice)
{
    const int keys[4] = {kKeyF5, kKeyF6, kKeyF7, kKeyF8};
    const float boxX[4] = {60, 130, 200, 260};
    for (int v = 0; v < 4; ++v) {
        Run({keys[v]});
        for (int w = 0; w < 4; ++w) EXPECT_EQ(voiceOn[w], w == v ? 0.0f : 1.0f) << "F" << 5 + v;
        ClickAt(boxX[v], 418);
        for (int w = 0; w < 4; ++w) EXPECT_EQ(voiceOn[w], 1.0f) << "box " << v + 1;
    }
}

// Five updates with F5 held and hits cleared after each must switch voice 1 only once.
TEST_F(UpdateTest, HeldKeyAndAKeyWithAClickSwitchOnce)
{
    InputKeyPressed(kKeyF5);
    for (int u = 0; u < 5; ++u) {
        // Update is called directly, with no release, so F5 stays held across all five updates.
        engine->Update();
        InputClearHits();
    }
    EXPECT_EQ(voiceOn[0], 0.0f) << "held F5";
    const ClickPoint box{60, 418};
    // F6 and the click on voice 1's box act in the same update: voice 1 back on, voice 2 off.
    Run({kKeyF6}, &box);
    EXPECT_EQ(voiceOn[0], 1.0f);
    EXPECT_EQ(voiceOn[1], 0.0f);
    const ClickPoint box2{130, 418};
    // With voice 2 off, F6 and its own box in one update switch it once, back on, not twice.
    Run({kKeyF6}, &box2);
    EXPECT_EQ(voiceOn[1], 1.0f) << "F6 and its box in one update";
}

// The label follows the layout: 0 reads "DE", 1 reads "US"; the boxes work in play mode as well.
TEST_F(UpdateTest, LayoutBoxesSwitchBetweenDeAndUs)
{
    EXPECT_EQ(U(keyboardLayoutLabel), "DE");
    ClickAt(540, 450);
    EXPECT_EQ(keyboardLayout, 1);
    EXPECT_EQ(U(keyboardLayoutLabel), "US");
    ClickAt(600, 450);
    EXPECT_EQ(keyboardLayout, 0);
    EXPECT_EQ(U(keyboardLayoutLabel), "DE");
    trackerMode = kModePlay;
    ClickAt(600, 450);
    EXPECT_EQ(U(keyboardLayoutLabel), "US") << "in play mode too";
}

// The note column is edited without a snapshot, so undo should hand back slot 0's shared text
// while play mode and its tick carry on.
TEST_F(UpdateTest, UndoWhilePlayingRestoresTheColumnsAtOnceAndKeepsPlaying)
{
    const String before = noteColumn1;
    noteColumn1 = TextConcat(T("q"), TextSlice(noteColumn1, 1));
    trackerMode = kModePlay;
    songSpeed = 1;
    // Two play updates at speed 1 put the song in motion before the undo.
    Run({});
    Run({});
    const int row = patternRow;
    ClickAt(600, 346);
    EXPECT_TRUE(noteColumn1.SharesWith(undoRing[0][0]));
    EXPECT_EQ(trackerMode, kModePlay);
    // Speed 1 moves one row per update here, so row + 1 shows the tick ran in the same update as
    // the undo.
    EXPECT_EQ(patternRow, row + 1) << "the tick of the same update went on";
}

// A fresh tracker is in standby and its first update stays there and runs the editor steps.
TEST_F(UpdateTest, FirstUpdateRunsInStandby)
{
    EXPECT_EQ(trackerMode, kModeStandby);
    EXPECT_EQ(U(statusText), "Standby...");
    Run({});
    EXPECT_EQ(trackerMode, kModeStandby);
    EXPECT_EQ(U(statusText), "Standby...");
    EXPECT_TRUE(EditorStepsRan());
}

}  // namespace
