// A loaded sound and what the audio layer keeps of each of its channels: the values that
// audio.cpp owns and hands its backend.
#pragma once
#include <vector>

// The most channels a sound has: mono or stereo.
constexpr int kMaxSoundChannels = 2;

class c_Sound {
public:
    int sampleRate = 0;
    int channels = 1;      // 1 mono, 2 stereo (kMaxSoundChannels)
    int bitsPerSample = 16;
    std::vector<short> samples;  // interleaved 16-bit samples, a frame of `channels` at a time (8-bit data is widened)
    // The device's copy of the samples, made on first play; not part of the sound's value.
    mutable unsigned alBuffer = 0;
    mutable int alBufferDevice = 0;  // which opening of the device made alBuffer
    int FrameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

constexpr int kAudioChannels = 32;

struct c_AudioChannelState {
    const c_Sound* sound = nullptr;  // the sample last started
    float pitch = 1.0f;     // exactly what the program last passed
    float gain = 1.0f;      // exactly what the program last passed
    bool playing = false;
    bool looping = false;
    bool bound = false;     // has been started or given a pitch or gain
    int starts = 0;         // how many times a sample was started (restart count)
};
