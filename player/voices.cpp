#include "player/voices.h"

void InitVoiceGlobals()
{
    for (VoiceState& voice : voiceStates) voice = VoiceState();
    sampleRamp64 = sampleRampB64 = sampleRampC64 = sampleSaw64 = nullptr;
    sampleFx2b = sampleTri64 = sampleHNoise = nullptr;
    for (float& on : voiceOn) on = 1.0f;
}

// TODO(playback): WaveSamples, SemitonePower, PlayNote, StopAllVoices.
bool WaveSamples(int, c_Sound*&, c_Sound*&) { return false; }
float SemitonePower(double) { return 1.0f; }
float PlayNote(c_Sound*, int, int, int, c_Sound*, float, int, float, int) { return 0.0f; }
int StopAllVoices() { return 0; }
