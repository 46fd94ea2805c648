#include "frontend/file_commands.h"

#include "frontend/screen_layout.h"
#include "frontend/sound_engine.h"
#include "frontend/tracker_state.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "song/song_tables.h"

// Saves under the current name, also in the middle of a name entry.
void SaveCommandStep(c_SoundEngine& engine)
{
    if (InputKeyHit(kKeyF11) == 0 && ButtonHit(kButtons.save.x, kButtons.save.y, kButtonSave) != kButtonSave) return;
    statusText = engine.SaveSong(songFileName);
}

// Loads, then back to the first position whatever the load gave.
void LoadCommandStep(c_SoundEngine& engine)
{
    if (InputKeyHit(kKeyF12) == 0 && ButtonHit(kButtons.load.x, kButtons.load.y, kButtonLoad) != kButtonLoad) return;
    statusText = engine.LoadSong();
    patternRow = 0;
    orderPosition = 0;
}
