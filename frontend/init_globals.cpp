#include "frontend/editor.h"
#include "frontend/level_meters.h"
#include "frontend/note_preview.h"
#include "frontend/spin_controls.h"
#include "frontend/startup.h"
#include "frontend/track_clipboard.h"
#include "frontend/undo_ring.h"
#include "frontend/update_cycle.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/song_tables.h"

// Every global of the program gets its initial value; each module sets its own.
void InitGlobals()
{
    InitSongTables();
    InitVoiceGlobals();
    InitSequencerGlobals();
    InitUpdateCycleGlobals();
    InitSpinControlGlobals();
    InitUndoGlobals();
    InitEditorGlobals();
    InitClipboardGlobals();
    InitPreviewGlobals();
    InitLevelMeterGlobals();
    trackerFont = nullptr;
    spinButtonImage = nullptr;
}
