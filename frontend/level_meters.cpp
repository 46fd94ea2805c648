#include "frontend/level_meters.h"

void InitLevelMeterGlobals()
{
    for (int& level : levelMeters) level = 0;
    for (String& label : voiceOnLabels) label = String();
}

// TODO(screen)
void DrawVoiceLabels() {}
void DrawLevelMeters() {}
