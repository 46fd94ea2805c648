#include "platform/gfx.h"
#include "song/sound_engine.h"

// TODO(screen): the draw steps.
int c_SoundEngine::Render()
{
    GfxClearScreen(0, 0, 0);
    return 0;
}
