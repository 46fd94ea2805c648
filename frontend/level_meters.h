// The voice switch labels and the four level meters: the only screen state kept between frames.
#pragma once
#include "platform/text.h"

inline int levelMeters[4] = {0, 0, 0, 0};
inline int& levelMeter1 = levelMeters[0];
inline int& levelMeter2 = levelMeters[1];
inline int& levelMeter3 = levelMeters[2];
inline int& levelMeter4 = levelMeters[3];
inline String voiceOnLabels[4];
inline String& voiceOnLabel1 = voiceOnLabels[0];
inline String& voiceOnLabel2 = voiceOnLabels[1];
inline String& voiceOnLabel3 = voiceOnLabels[2];
inline String& voiceOnLabel4 = voiceOnLabels[3];

void DrawVoiceLabels();  // draw step 25
void DrawLevelMeters();  // draw step 27

void InitLevelMeterGlobals();
