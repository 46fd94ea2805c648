// The voice switch labels and the level meters: the only screen state kept between frames.
#pragma once
#include "platform/files/text.h"
#include "song/song_tables.h"

// Voice v's meter height in pixels is levelMeters[v - 1], its label ("on  " or "off ")
// voiceOnLabels[v - 1].
inline int levelMeters[kVoices];
inline String voiceOnLabels[kVoices];

void DrawVoiceLabels();  // through DrawVoiceSwitchLabels in Render, in the text colour
void DrawLevelMeters();  // last in Render, after DrawFileName

void InitLevelMeterGlobals();
