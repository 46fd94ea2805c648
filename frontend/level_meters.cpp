#include "frontend/level_meters.h"

#include <cstddef>
#include <string>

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
// A meter rises to 8 pixels for each step of the volume digit, falls 2 pixels a frame, and rests
// on a floor 2 pixels high.
constexpr int kMeterPixelsPerVolume = 8;
constexpr int kMeterFall = 2;
constexpr int kMeterFloor = 2;

// Rise: a note at the play position sets the meter from its volume digit.
void RiseMeter(int v, int cell)
{
    const String& notes = NoteColumn(v);
    // A cell past the end of the column is the empty text, which is not "." either.
    const bool hasNote = cell < 0 || cell >= notes.Length() || notes.CharAt(cell) != kEmptyNoteKey;
    if (!hasNote || trackerMode != kModePlay || voiceOn[v - 1] != 1.0f) return;
    const String& volumes = VolumeColumn(v);
    // Read as a decimal number, so "A" to "F" give 0 on the meters.
    levelMeters[v - 1] = kMeterPixelsPerVolume * DecimalDigitAt(volumes, cell);
}

// Fall and draw: the colour follows the level before the fall.
void FallAndDrawMeter(int v)
{
    int& level = levelMeters[v - 1];
    const int before = level;
    if (before - kMeterFall < kMeterFloor) {
        level = kMeterFloor;
        GfxSetDrawColor(81.0f, 93.0f, 149.0f);
    } else {
        level = before - kMeterFall;
        GfxSetDrawColor(static_cast<float>(before + 77), static_cast<float>(97 - before),
                        static_cast<float>(153 - before));
    }
    const ScreenPlace place = kMeterPlaces[v - 1];
    GfxFillRect(static_cast<float>(place.x), static_cast<float>(place.y), static_cast<float>(kMeterWidth),
                static_cast<float>(-level));
}

// The labels share one line from x 0: each switch stands on a cell of it, on the same line as the
// others and past the label before it.
constexpr int kVoiceLabelCells = 4;  // "on  " and "off "
constexpr bool SwitchesOnTheLabelLine()
{
    for (int v = 1; v <= kVoices; ++v) {
        const ScreenPlace place = kVoiceSwitches[v - 1];
        if (place.y != kVoiceSwitches[0].y || place.x % kCellWidth != 0) return false;
        if (v > 1 && place.x < kVoiceSwitches[v - 2].x + kCellWidth * kVoiceLabelCells) return false;
    }
    return true;
}
static_assert(SwitchesOnTheLabelLine());
}  // namespace

void DrawVoiceLabels()
{
    for (int v = 1; v <= kVoices; ++v)
        voiceOnLabels[v - 1] = voiceOn[v - 1] == 1.0f ? TextShared<"on  ">() : TextShared<"off ">();

    // Label v starts at the left edge of its voice switch: the line is blank up to there.
    std::u16string line;
    line.reserve(static_cast<std::size_t>(kVoiceSwitches[kVoices - 1].x / kCellWidth + kVoiceLabelCells));
    for (int v = 1; v <= kVoices; ++v) {
        line.resize(static_cast<std::size_t>(kVoiceSwitches[v - 1].x / kCellWidth), u' ');
        line.append(voiceOnLabels[v - 1].View());
    }
    GfxDrawText(String(std::move(line)), 0, kVoiceSwitches[0].y, 0, 0);
}

void DrawLevelMeters()
{
    const int cell = patternBase + patternRow;
    for (int v = 1; v <= kVoices; ++v) {
        RiseMeter(v, cell);
        FallAndDrawMeter(v);
    }
}
