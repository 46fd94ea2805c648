#include "frontend/update_cycle.h"

#include "frontend/screen_layout.h"
#include "frontend/sound_engine.h"
#include "frontend/spin_controls.h"
#include "frontend/tracker_state.h"
#include "frontend/undo_ring.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/song_tables.h"

void InitUpdateCycleGlobals()
{
    trackerMode = kModeStandby;
    statusText = String();
    keyboardLayout = kLayoutDe;
    keyboardLayoutLabel = LayoutLabel(keyboardLayout);
    fileNameEntryActive = 0;
    descriptionEntryActive = 0;
}

namespace {

void PlayTick(c_SoundEngine& engine)
{
    if (trackerMode != kModePlay) return;
    statusText = PlayingStatus();
    engine.PlayerTick();
}

void SwitchVoices()
{
    for (int v = 1; v <= kVoices; ++v) {
        if (InputKeyHit(kKeyF5 + v - 1) != 0 || BoxClicked(ButtonBox(kVoiceSwitches[v - 1]))) {
            voiceOn[v - 1] = voiceOn[v - 1] - 1.0f;
            if (voiceOn[v - 1] == -1.0f) voiceOn[v - 1] = 1.0f;
        }
    }
}

void SwitchKeyboardLayout()
{
    if (!BoxClicked(ButtonBox(kButtons.layout[0])) && !BoxClicked(ButtonBox(kButtons.layout[1]))) return;
    keyboardLayout = keyboardLayout + 1;
    if (keyboardLayout >= kKeyboardLayouts) keyboardLayout = kLayoutDe;
    keyboardLayoutLabel = LayoutLabel(keyboardLayout);
}

void SwitchEditStandby()
{
    if (InputKeyHit(kKeySpace) != 0 || BoxClicked(ButtonBox(kButtons.edit))) {
        trackerMode = ModeAfterEditSwitch(trackerMode);
        patternRow = 0;
        StopAllVoices();
        statusText = trackerMode == kModeEdit ? EditingStatus() : StandbyStatus();
    }
    // A mode below edit, which no switch makes, is taken for standby.
    if (trackerMode < kModeEdit) {
        trackerMode = kModeStandby;
        statusText = StandbyStatus();
    }
}

void UndoBox()
{
    if (BoxClicked(ButtonBox(kButtons.undo))) UndoRestore();
}

// F1, F2 or the play button: edit mode goes to play, play to standby, standby to play. True only
// for standby to play, which ends the update here; from edit mode the next step ends it.
bool PlayOrStop()
{
    const bool f1 = InputKeyHit(kKeyF1) != 0;
    if (!(InputKeyHit(kKeyF2) != 0 || f1 || ButtonHit(kButtons.play.x, kButtons.play.y, kButtonPlay) == kButtonPlay)) return false;
    StopAllVoices();
    tickCounter = 0;
    if (f1) orderPosition = 0;
    cursorRow = 1;
    patternRow = 0;
    const bool fromStandby = trackerMode == kModeStandby;
    trackerMode = ModeAfterPlaySwitch(trackerMode);
    if (trackerMode == kModeStandby) statusText = StandbyStatus();
    return fromStandby;
}

}  // namespace

int c_SoundEngine::Update()
{
    // 1. Play tick.
    PlayTick(*this);
    // 2. The tick may have moved to the next position.
    RecomputePatternBase();
    // 3. Voice switches.
    SwitchVoices();
    // 4. Keyboard layout.
    SwitchKeyboardLayout();
    // 5. Edit and standby.
    SwitchEditStandby();
    // 6. Undo, in every mode.
    UndoBox();
    // 7. Play and stop.
    if (PlayOrStop()) return 0;
    // 8. Play mode runs nothing further.
    if (trackerMode == kModePlay) return 0;
    // 9. Edit and standby only.
    tickCounter = 0;
    // 10. The editor.
    EditorUpdate();
    // 11. The spin controls, last, so values a load brings in are clamped in the same update.
    RunSpinControls();
    return 0;
}
