#include "frontend/spin_controls.h"

void InitSpinControlGlobals()
{
    entryOctave = 2;
    currentInstrument = 1;
}

// TODO(playback)
int SpinControl(int, int, int value, int, int) { return value; }
void RunSpinControls() {}
