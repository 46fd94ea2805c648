#include "frontend/edit_cursor.h"
#include "frontend/startup.h"
#include "frontend/status_line.h"
#include "frontend/undo_ring.h"
#include "platform/audio.h"
#include "player/voices.h"
#include "song/song_tables.h"
#include "song/sound_engine.h"

int ProgramMain()
{
    // The framework holds the one application object until the process ends.
    static c_SoundEngine* engine = nullptr;
    engine = new c_SoundEngine();
    AppRegister(engine);
    return 0;
}

int c_SoundEngine::Create()
{
    trackerFont = GfxLoadCellFont(TextFromLiteral("tavifont.png"), false);
    GfxUseFont(trackerFont);

    spinButtonImage = GfxLoadImage(TextFromLiteral("button1.png"), 1, 0);

    sampleRamp64 = AudioLoadSound(TextFromLiteral("ramp_64.wav"));
    sampleRampB64 = AudioLoadSound(TextFromLiteral("ramp_b_64.wav"));
    sampleRampC64 = AudioLoadSound(TextFromLiteral("ramp_c_64.wav"));
    sampleSaw64 = AudioLoadSound(TextFromLiteral("saw_64.wav"));
    sampleFx2b = AudioLoadSound(TextFromLiteral("fx2b.wav"));
    sampleTri64 = AudioLoadSound(TextFromLiteral("tri_64.wav"));
    sampleHNoise = AudioLoadSound(TextFromLiteral("hnoise.wav"));

    // The empty song; undo slot 0 shares the same column texts.
    for (int k = 0; k < 16; ++k) {
        songColumns[k] = TextConcat(songColumns[k], EmptyColumn(k));
        undoRing[k][0] = EmptyColumn(k);
    }

    AppSetUpdateRate(51);

    cursorColumn = 1;
    cursorRow = 1;

    for (int j = 0; j < kOrderEntries; ++j) orderList[j] = TextToInt(TextSlice(initialOrderText, 2 * j, 2 * j + 2));

    statusText = TextFromLiteral("Standby...");
    return 0;
}
