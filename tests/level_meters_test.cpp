/*
 * Drives the tracker's level meters through whole rendered frames and reads the result back from
 * the draw list. Each frame renders the engine, picks out the four meter rectangles and the voice
 * label line, and checks them along with the levelMeters and voiceOnLabels globals. Tests set
 * trackerMode, patternRow, voiceOn and pattern cells directly before a frame. A meter is drawn
 * upward from y 348 with a negative height equal to its level, and its colour follows the level as
 * r = level + 79, g = 95 − level, b = 151 − level, so the floor level 2 gives (81, 93, 149).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/level_meters.h"
#include "frontend/tracker_state.h"
#include "platform/gfx/gfx.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

struct Meter {
    float x, y, w, h;
    float r, g, b;
    bool operator==(const Meter&) const = default;
};

// Lets GoogleTest print a Meter in failure messages.
void PrintTo(const Meter& m, std::ostream* os)
{
    *os << "rect(" << m.x << ", " << m.y << ", " << m.w << ", " << m.h << ") in (" << m.r << ", " << m.g << ", "
        << m.b << ")";
}

// The meter at rest: level 2, drawn as height −2.
Meter Floor(float x) { return {x, 348, 16, -2, 81, 93, 149}; }
const float kMeterX[4] = {407, 429, 451, 473};

class LevelMeters : public TrackerTest {
protected:
    // One frame; the four meters are its last four rectangles, and the voice label
    // line its text at (0, 408).
    std::vector<Meter> Frame()
    {
        GfxBeginFrame();
        engine->Render();
        const std::vector<c_DrawCall>& calls = GfxDrawList();
        std::vector<Meter> meters;
        labels.clear();
        for (const c_DrawCall& call : calls) {
            // Builds each frame's meters from a rectangle's top at 348 and width 16 alone. The
            // height is not checked, so a meter at any level is kept.
            if (call.kind == c_DrawCall::Rect && call.y == 348.0f && call.w == 16.0f)
                meters.push_back({call.x, call.y, call.w, call.h, call.r, call.g, call.b});
            if (call.kind == c_DrawCall::Text && call.x == 0.0f && call.y == 408.0f) labels.push_back(U(call.text));
        }
        EXPECT_EQ(meters.size(), 4u);
        // The meters are the frame's last calls.
        EXPECT_EQ(calls.back().kind, c_DrawCall::Rect);
        EXPECT_EQ(calls.back().x, 473.0f);
        return meters;
    }

    // v is the 1-based voice number, so voice 3 shows in meter 2. cell is the absolute row,
    // patternBase plus patternRow when the note should stand at the play position.
    static void PutNote(int v, int cell, char16_t note, char16_t volume)
    {
        SetCell(NoteColumn(v), cell, note);
        SetCell(VolumeColumn(v), cell, volume);
    }

    std::vector<std::string> labels;
};

}  // namespace

TEST_F(LevelMeters, StartAtTheFloorWithAllVoicesOn)
{
    // Zero before any frame; the first frame lifts every meter to the floor of 2.
    EXPECT_EQ(levelMeters[0], 0);
    const std::vector<Meter> meters = Frame();
    for (int v = 0; v < 4; ++v) EXPECT_EQ(meters[v], Floor(kMeterX[v])) << v;
    for (int level : levelMeters) EXPECT_EQ(level, 2);
    EXPECT_EQ(labels, std::vector<std::string>{"    on    on    on    on  "});
    for (const String& label : voiceOnLabels) EXPECT_EQ(U(label), "on  ");
}

TEST_F(LevelMeters, NoteAtThePlayPositionRaisesToEightTimesTheDigitLessTwo)
{
    trackerMode = kModePlay;
    for (int d = 1; d <= 9; ++d) {
        PutNote(3, 5, u'y', static_cast<char16_t>(u'0' + d));
        patternRow = 5;
        // Held while the row stands at the play position.
        for (int frame = 0; frame < 3; ++frame) {
            const std::vector<Meter> meters = Frame();
            // For d = 5 this gives level 38 and colour (117, 57, 113).
            const float level = static_cast<float>(8 * d - 2);
            const Meter expected = {451, 348, 16, -level, static_cast<float>(8 * d + 77),
                                    static_cast<float>(97 - 8 * d), static_cast<float>(153 - 8 * d)};
            EXPECT_EQ(meters[2], expected) << d;
            EXPECT_EQ(meters[0], Floor(407)) << d;
            EXPECT_EQ(levelMeters[2], 8 * d - 2);
        }
    }
}

TEST_F(LevelMeters, OnlyNotesOfVoicesSwitchedOnInPlayModeRaise)
{
    // Any note character other than '.' counts, even note off, slides and pattern break. Volume
    // letters give no raise, and volume 0 would give 8·0−2 = −2, so those cases stay at the floor
    // 2.
    struct Case {
        const char* what;
        int mode;
        char16_t note, volume;
        float voiceSwitch;
        int level;
    } cases[] = {
        {"note 9 playing", kModePlay, u'y', u'9', 1.0f, 70},
        {"note off counts", kModePlay, u'<', u'5', 1.0f, 38},
        {"slide counts", kModePlay, u'+', u'5', 1.0f, 38},
        {"slide up counts", kModePlay, u'#', u'5', 1.0f, 38},
        {"pattern break counts", kModePlay, u'-', u'5', 1.0f, 38},
        {"volume 0", kModePlay, u'y', u'0', 1.0f, 2},
        {"volume A", kModePlay, u'y', u'A', 1.0f, 2},
        {"volume F", kModePlay, u'y', u'F', 1.0f, 2},
        {"empty note", kModePlay, u'.', u'9', 1.0f, 2},
        {"voice off", kModePlay, u'y', u'9', 0.0f, 2},
        {"edit mode", kModeEdit, u'y', u'9', 1.0f, 2},
        {"standby", kModeStandby, u'y', u'9', 1.0f, 2},
    };
    for (const Case& c : cases) {
        StartTracker();
        trackerMode = c.mode;
        orderList[0] = 2;
        patternBase = 64;
        patternRow = 3;
        voiceOn[1] = c.voiceSwitch;
        // Cell 67 is patternBase 64 plus patternRow 3, the play position. Voice 2 feeds
        // levelMeters[1].
        PutNote(2, 64 + 3, c.note, c.volume);
        Frame();
        EXPECT_EQ(levelMeters[1], c.level) << c.what;
        EXPECT_EQ(levelMeters[0], 2) << c.what;
    }
}

TEST_F(LevelMeters, SinkTwoPixelsAFrameToTheFloorAfterPlayStops)
{
    trackerMode = kModePlay;
    PutNote(1, 0, u'y', u'9');
    EXPECT_EQ(Frame()[0].h, -70.0f);
    trackerMode = kModeStandby;
    // Falling from 70 at 2 per frame, the level reaches the floor 2 at frame 34.
    for (int frame = 1; frame <= 34; ++frame) {
        const std::vector<Meter> meters = Frame();
        const int level = 70 - 2 * frame;
        EXPECT_EQ(meters[0].h, static_cast<float>(-level)) << frame;
        // The colour follows the level before the fall.
        const int before = level + 2;
        // At frame 33 the level is 4 and the colour still reflects 6, so r = 83. At frame 34 the
        // level is 2 and the rectangle equals Floor.
        if (before >= 4 && level > 2) {
            EXPECT_EQ(meters[0].r, static_cast<float>(before + 77)) << frame;
            EXPECT_EQ(meters[0].b, static_cast<float>(153 - before)) << frame;
        } else {
            EXPECT_EQ(meters[0], Floor(407)) << frame;
        }
    }
    EXPECT_EQ(levelMeters[0], 2);
    EXPECT_EQ(Frame()[0], Floor(407));
}

TEST_F(LevelMeters, SwitchingAVoiceOffRelabelsItAndLetsItsMeterSink)
{
    trackerMode = kModePlay;
    PutNote(2, 0, u'y', u'9');
    Frame();
    EXPECT_EQ(levelMeters[1], 70);
    voiceOn[1] = 0.0f;
    Frame();
    EXPECT_EQ(labels, std::vector<std::string>{"    on    off   on    on  "});
    // "off " starts at x 110, the left edge of voice 2's switch box.
    EXPECT_EQ(labels[0].substr(10, 4), "off ");
    EXPECT_EQ(U(voiceOnLabels[1]), "off ");
    // Switched off, the meter sinks 2 in one frame from 70, though the note still stands at the
    // play position.
    EXPECT_EQ(levelMeters[1], 68);
    voiceOn[1] = 1.0f;
    voiceOn[3] = 0.0f;
    Frame();
    EXPECT_EQ(labels, std::vector<std::string>{"    on    on    on    off "});
    // Switched back on, the note still at the play position lifts it straight back to 70.
    EXPECT_EQ(levelMeters[1], 70);
}
