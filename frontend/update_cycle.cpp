#include "frontend/update_cycle.h"

#include "song/sound_engine.h"

void InitUpdateCycleGlobals()
{
    trackerMode = kModeStandby;
    statusText = String();
    keyboardLayout = 0;
    keyboardLayoutLabel = TextFromLiteral("DE");
    fileNameEntryActive = 0;
    descriptionEntryActive = 0;
}

// TODO(playback)
int ButtonHit(int, int, int) { return 0; }
bool BoxClicked(int, int, int, int) { return false; }
int c_SoundEngine::Update() { return 0; }
