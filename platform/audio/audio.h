// Audio: loaded samples and 32 numbered channels. The layer keeps each channel's
// sample, pitch, gain and playing state itself, with or without a device.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_channel.h"
#include "platform/files/text.h"

// The largest sound the loader takes. The samples are loops of a second or less; a file that
// claims more is damaged or not meant for the program, and is refused before more than its first
// audio page is decoded.
constexpr int kMaxSoundFrames = 1 << 22;          // over 95 s at 44100 Hz
constexpr long kMaxSoundSampleRate = 384000;      // the highest rate sound hardware runs at
constexpr long long kMaxSoundFileBytes = 1 << 25; // a 16-bit stereo WAV of kMaxSoundFrames, with room

// Reads the file from the data folder and decodes it by its content (RIFF WAVE or Ogg Vorbis).
// Null when missing or not such a file. The sound lives until the process ends.
c_Sound* AudioLoadSound(const String& path);
// Decoders, kept apart from file access so that tests can feed bytes; they take the bytes as
// FileLoadBytes gives them, and copy none of them. Null for anything malformed or beyond the
// limits above; otherwise a new sound that the caller owns.
// AudioDecodeSound picks the decoder by the content, as the loader does.
c_Sound* AudioDecodeSound(const std::string& bytes);
c_Sound* AudioDecodeWav(const std::string& bytes);
c_Sound* AudioDecodeOgg(const std::string& bytes);

void AudioPlayOnChannel(c_Sound* sound, int channel, int loop);
void AudioStopChannel(int channel);
void AudioSetChannelPitch(int channel, float rate);
void AudioSetChannelGain(int channel, float gain);

// --- Seams.
const c_AudioChannelState& AudioChannel(int channel);
// Forgets every channel's state and releases its source (tests).
void AudioResetChannels();

// Device: opened by the framework at start-up; when none opens, the null backend keeps it silent.
bool AudioOpenDevice();
// Opens OpenAL Soft's loopback device instead (stereo 16-bit at sampleRate), for rendering
// without a sound card. Closes any device open before. Channels already in use are carried over.
bool AudioOpenLoopback(int sampleRate);
bool AudioDeviceOpen();
void AudioCloseDevice();
// The loopback device renders stereo.
constexpr int kLoopbackChannels = 2;
// Renders frames of interleaved stereo 16-bit audio from the loopback device (silence without one).
void AudioRenderLoopback(short* out, int frames);
// The changes of one update are applied together: the loop brackets each Update.
void AudioBeginBatch();
void AudioEndBatch();
