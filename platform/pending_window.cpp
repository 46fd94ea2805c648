// Placeholder until the real module lands; its owner deletes this file then.
#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/input.h"

int AppMain(void (*initGlobals)(), int (*programMain)())
{
    initGlobals();
    programMain();
    return 1;
}
void GfxReplayFrame(int, int) {}
int InputKeyCodeOfGlfwKey(int) { return 0; }
int InputCharOfGlfwKey(int) { return 0; }
