#include "player/sequencer.h"

#include "song/sound_engine.h"

void InitSequencerGlobals()
{
    tickCounter = 0;
    patternRow = 0;
    orderPosition = 0;
    patternBase = 0;
}

// TODO(playback)
float c_SoundEngine::PlayerTick() { return 0.0f; }
void ShapeVoices() {}
