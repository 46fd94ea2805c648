// The voice switch labels and the four level meters: the only screen state kept between frames.
#pragma once
#include "platform/text.h"

// Voice v's meter height in pixels and its label ("on  " or "off "): levelMeter2 is levelMeters[1],
// voiceOnLabel2 is voiceOnLabels[1].
inline int levelMeters[4];
inline String voiceOnLabels[4];

void DrawVoiceLabels();  // draw step 25
void DrawLevelMeters();  // draw step 27

void InitLevelMeterGlobals();
