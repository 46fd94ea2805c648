// The device side of the audio layer (OpenAL Soft). Each call acts on the
// channel's source, binding one when the channel has none yet; all are no-ops
// while no device is open.
#pragma once
#include "platform/audio.h"

void AudioBackendPlay(int channel, const c_Sound* sound, bool loop);
void AudioBackendStop(int channel);
void AudioBackendPitch(int channel, float rate);
void AudioBackendGain(int channel, float gain);
// Stops the channel's source and gives it back, so the next use binds afresh.
void AudioBackendRelease(int channel);
