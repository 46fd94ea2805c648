#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/app.h"
#include "platform/loop/input.h"

// The loop driven by a clock the test owns: sleeping advances it, and a frame can be
// made to take as long as a case needs.
namespace {

double clockNow = 0.0;
double frameCost = 0.0;            // seconds that presenting one frame takes
std::vector<int> sleeps;           // whole milliseconds asked for, in order
std::vector<std::string> events;   // "render", "present", "gather", "update"
void (*onGather)() = nullptr;      // input arriving with the pass's events

double Now() { return clockNow; }
void SleepMs(int ms)
{
    sleeps.push_back(ms);
    clockNow += ms / 1000.0;
}
void Present()
{
    events.push_back("present");
    clockNow += frameCost;
}
void Gather()
{
    events.push_back("gather");
    if (onGather) onGather();
}

struct SeenByUpdate {
    int spaceHits;
    bool spaceHeld;
    std::vector<int> chars;
    float mouseX;
};

class RecordingApp : public c_App {
public:
    std::vector<SeenByUpdate> updates;
    double lastUpdateTime = -1.0;
    int Update() override
    {
        events.push_back("update");
        SeenByUpdate seen{InputKeyHit(kKeySpace), InputKeyDown(kKeySpace), {}, InputMouseX()};
        for (int c = InputNextChar(); c != 0; c = InputNextChar()) seen.chars.push_back(c);
        updates.push_back(seen);
        lastUpdateTime = clockNow;
        return 0;
    }
    int Render() override
    {
        events.push_back("render");
        return 0;
    }
};

class LoopSchedule : public ::testing::Test {
protected:
    void SetUp() override
    {
        clockNow = 100.0;
        frameCost = 0.0;
        sleeps.clear();
        events.clear();
        onGather = nullptr;
        InputReset();
        schedule = c_UpdateSchedule{};
        schedule.SetRate(51);
        hooks.now = Now;
        hooks.sleepMs = SleepMs;
        hooks.present = Present;
        hooks.gatherEvents = Gather;
    }
    void TearDown() override { InputReset(); }
    // Runs one pass and returns how many updates it made.
    int Pass()
    {
        const size_t before = app.updates.size();
        AppRunPass(app, schedule, hooks);
        return static_cast<int>(app.updates.size() - before);
    }
    RecordingApp app;
    c_UpdateSchedule schedule;
    c_LoopHooks hooks;
    const double period = 1.0 / 51.0;
};

TEST_F(LoopSchedule, TheFirstUpdateIsDueInTheFirstPassAfterTheFrame)
{
    EXPECT_EQ(schedule.period, 1.0 / 51.0);
    EXPECT_EQ(Pass(), 1);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"render", "present", "gather", "update"}));
}

TEST_F(LoopSchedule, EachPassSleepsWholeMillisecondsUntilDueThenRunsOneUpdate)
{
    Pass();
    for (int pass = 1; pass <= 200; ++pass) {
        const double due = schedule.due;
        const double wait = due - clockNow;
        ASSERT_EQ(Pass(), 1) << "pass " << pass;
        ASSERT_EQ(sleeps.size(), static_cast<size_t>(pass));
        // The shortest whole-millisecond sleep that reaches the due time.
        EXPECT_GE(sleeps.back() / 1000.0, wait - 1e-12);
        EXPECT_LT(sleeps.back() - 1, wait * 1000.0);
        EXPECT_GE(app.lastUpdateTime, due - 1e-9);
    }
    // 200 updates at 51 per second take about 200 / 51 s.
    EXPECT_NEAR(clockNow - 100.0, 200 * period, 0.002);
}

TEST_F(LoopSchedule, LateFramesCatchUpAtMostFourUpdatesAndDropTheRest)
{
    struct Case {
        double lateByPeriods;  // how far the clock runs past the due time during the frame
        int updates;           // run in that pass
        bool dropped;          // the schedule starts afresh in the next pass
    };
    const Case cases[] = {
        {0.5, 1, false}, {1.5, 2, false}, {2.5, 3, false}, {3.5, 4, false}, {4.5, 4, true}, {40.5, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lateByPeriods);
        SetUp();
        Pass();
        // The next frame ends late: no sleep, and the updates due by then run at once.
        frameCost = (schedule.due - clockNow) + c.lateByPeriods * period;
        EXPECT_EQ(Pass(), c.updates);
        EXPECT_TRUE(sleeps.empty());
        frameCost = 0.0;
        const double afterCatchUp = clockNow;
        // Dropped updates are never replayed: the next pass runs one update, without
        // sleeping when the schedule restarted, and the one after is a period later.
        EXPECT_EQ(Pass(), 1);
        EXPECT_EQ(sleeps.empty(), c.dropped);
        if (c.dropped) {
            EXPECT_DOUBLE_EQ(schedule.due, afterCatchUp + period);
        }
        EXPECT_EQ(Pass(), 1);
    }
}

TEST_F(LoopSchedule, OnlyTheFirstUpdateOfAPassSeesKeyHitsAndTypedCharacters)
{
    Pass();
    onGather = [] {
        InputKeyPressed(kKeySpace);
        InputCharTyped('y');
        InputCharTyped(kInputSpecialCharBase + kKeyUp);
        InputMouseMoved(123.0f, 45.0f);
    };
    frameCost = (schedule.due - clockNow) + 2.5 * period;
    ASSERT_EQ(Pass(), 3);
    const SeenByUpdate& first = app.updates[1];
    EXPECT_EQ(first.spaceHits, 1);
    EXPECT_EQ(first.chars, (std::vector<int>{'y', kInputSpecialCharBase + kKeyUp}));
    for (int i = 2; i <= 3; ++i) {
        const SeenByUpdate& later = app.updates[static_cast<size_t>(i)];
        EXPECT_EQ(later.spaceHits, 0);
        EXPECT_TRUE(later.chars.empty());
        // Held keys and the mouse stay as gathered.
        EXPECT_TRUE(later.spaceHeld);
        EXPECT_EQ(later.mouseX, 123.0f);
    }
}

TEST_F(LoopSchedule, ANewRateRestartsTheScheduleAtOnce)
{
    Pass();
    Pass();
    schedule.SetRate(10);
    sleeps.clear();
    EXPECT_EQ(Pass(), 1);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(Pass(), 1);
    EXPECT_EQ(sleeps, (std::vector<int>{100}));
}

}  // namespace
