#include "frontend/sound_engine.h"

#include "frontend/asset_names.h"
#include "frontend/startup.h"
#include "frontend/tracker_state.h"
#include "frontend/undo_ring.h"
#include "platform/audio/audio.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/song_file.h"
#include "song/song_tables.h"

int ProgramMain()
{
    // The framework holds the one application object until the process ends.
    AppRegister(new c_SoundEngine());
    return 0;
}

// The start-up, run once after InitGlobals. Besides loading the assets it writes the state the
// first Update finds: the empty song and its first snapshot, the cursor on its first cell, the
// order list and the status. These are steps taken on the initial values, which InitGlobals alone gives.
int c_SoundEngine::Create()
{
    trackerFont = GfxLoadCellFont(TextFromLiteral(kFontPictureFile), false);
    GfxUseFont(trackerFont);

    spinButtonImage = GfxLoadImage(TextFromLiteral(kSpinArrowPictureFile), 1, 0);

    sampleRamp64 = AudioLoadSound(TextFromLiteral(kRamp64File));
    sampleRampB64 = AudioLoadSound(TextFromLiteral(kRampB64File));
    sampleRampC64 = AudioLoadSound(TextFromLiteral(kRampC64File));
    sampleSaw64 = AudioLoadSound(TextFromLiteral(kSaw64File));
    sampleFx2b = AudioLoadSound(TextFromLiteral(kFx2bFile));
    sampleTri64 = AudioLoadSound(TextFromLiteral(kTri64File));
    sampleHNoise = AudioLoadSound(TextFromLiteral(kHNoiseFile));

    // The empty song; undo slot 0 shares the same column texts.
    for (int k = 0; k < kSongColumns; ++k) {
        songColumns[k] = TextConcat(songColumns[k], EmptyColumn(k));
        undoRing[k][0] = EmptyColumn(k);
    }

    AppSetUpdateRate(51);

    cursorColumn = 1;
    cursorRow = 1;

    for (int j = 0; j < kOrderEntries; ++j) {
        const int first = kOrderTextEntryLength * j;
        orderList[j] = TextToInt(TextSlice(initialOrderText, first, first + kOrderTextEntryLength));
    }

    statusText = StandbyStatus();
    return 0;
}

float c_SoundEngine::PlayerTick() { return RunPlayerTick(); }

String c_SoundEngine::SaveSong(const String& name) { return SaveSongFile(name); }

String c_SoundEngine::LoadSong() { return LoadSongFile(); }
