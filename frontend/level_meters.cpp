#include "frontend/level_meters.h"

#include "frontend/screen_layout.h"
#include "frontend/tracker_state.h"
#include "platform/gfx/gfx.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/cell_codecs.h"
#include "song/song_tables.h"

void InitLevelMeterGlobals()
{
    for (int& level : levelMeters) level = 0;
    for (String& label : voiceOnLabels) label = String();
}

namespace {
constexpr int kMeterFloor = 2;

// Rise: a note at the play position sets the meter from its volume digit.
void RiseMeter(int v, int cell)
{
    const String& notes = NoteColumn(v);
    // A cell past the end of the column is the empty text, which is not "." either.
    const bool hasNote = cell < 0 || cell >= notes.Length() || notes.CharAt(cell) != u'.';
    if (!hasNote || trackerMode != kModePlay || voiceOn[v - 1] != 1.0f) return;
    const String& volumes = VolumeColumn(v);
    // Read as a decimal number, so "A" to "F" give 0 on the meters.
    levelMeters[v - 1] = 8 * DecimalDigitAt(volumes, cell);
}

// Fall and draw: the colour follows the level before the fall.
void FallAndDrawMeter(int v)
{
    int& level = levelMeters[v - 1];
    const int before = level;
    if (before - 2 <= 1) {
        level = kMeterFloor;
        GfxSetDrawColor(81.0f, 93.0f, 149.0f);
    } else {
        level = before - 2;
        GfxSetDrawColor(static_cast<float>(before + 77), static_cast<float>(97 - before),
                        static_cast<float>(153 - before));
    }
    const ScreenPlace place = kMeterPlaces[v - 1];
    GfxFillRect(static_cast<float>(place.x), static_cast<float>(place.y), static_cast<float>(kMeterWidth),
                static_cast<float>(-level));
}
}  // namespace

void DrawVoiceLabels()
{
    for (int v = 0; v < 4; ++v) voiceOnLabels[v] = voiceOn[v] == 1.0f ? TextShared<"on  ">() : TextShared<"off ">();

    // Label v starts after 4 + 6 (v - 1) characters, at the left edge of its voice switch.
    static_assert(kVoiceSwitches[0].x == kCellWidth * 4 && kVoiceSwitches[1].x == kCellWidth * 10 &&
                  kVoiceSwitches[2].x == kCellWidth * 16 && kVoiceSwitches[3].x == kCellWidth * 22);
    std::u16string line(u"    ");
    line.reserve(26);
    for (int v = 0; v < 4; ++v) {
        if (v > 0) line.append(u"  ");
        line.append(voiceOnLabels[v].View());
    }
    GfxDrawText(String(std::move(line)), 0, kVoiceSwitches[0].y, 0, 0);
}

void DrawLevelMeters()
{
    const int cell = patternBase + patternRow;
    for (int v = 1; v <= 4; ++v) {
        RiseMeter(v, cell);
        FallAndDrawMeter(v);
    }
}
