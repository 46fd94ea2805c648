// Placeholder until the real module lands; its owner deletes this file then.
#include "platform/audio.h"
#include "platform/audio_backend.h"

// Playback calls do nothing, and every loader and decoder returns null, so no sound ever loads.
void AudioBackendPlay(int, const c_Sound*, bool) {}
void AudioBackendStop(int) {}
void AudioBackendPitch(int, float) {}
void AudioBackendGain(int, float) {}
c_Sound* AudioLoadSound(const String&) { return nullptr; }
c_Sound* AudioDecodeWav(const std::vector<unsigned char>&) { return nullptr; }
c_Sound* AudioDecodeOgg(const std::vector<unsigned char>&) { return nullptr; }
// With no device, AppMain reports that the program runs silent; AudioCloseDevice, called on window
// close, has nothing to close.
bool AudioOpenDevice() { return false; }
bool AudioOpenLoopback(int) { return false; }
bool AudioDeviceOpen() { return false; }
void AudioCloseDevice() {}
void AudioRenderLoopback(short*, int) {}
void AudioBeginBatch() {}
void AudioEndBatch() {}
