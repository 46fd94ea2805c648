// The device side of the audio layer, private to platform/ (and its tests). audio.cpp owns every
// channel's state and hands each call what it needs; a backend keeps only what its device holds.
// The channel is always valid.
#pragma once
#include "platform/audio/audio_channel.h"

class c_AudioBackend {
public:
    virtual ~c_AudioBackend() = default;
    // Binds the channel to the device, with the state's pitch and gain, if it is not yet.
    virtual void Bind(int channel, const c_AudioChannelState& state) = 0;
    // Starts the state's sample from its first frame, binding the channel first.
    virtual void Play(int channel, const c_AudioChannelState& state) = 0;
    virtual void Stop(int channel) = 0;
    // Pass on the state's pitch or gain, binding the channel first.
    virtual void SetPitch(int channel, const c_AudioChannelState& state) = 0;
    virtual void SetGain(int channel, const c_AudioChannelState& state) = 0;
    // Stops the channel and unbinds it, so that its next use binds afresh.
    virtual void Release(int channel) = 0;
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
    // Fills frames of interleaved stereo 16-bit audio; false when this backend renders none.
    virtual bool Render(short* out, int frames) = 0;
    // Gives back all that the device holds, and the device.
    virtual void Close() = 0;
};

// No device: does nothing and renders nothing, so the layer runs silent on its channel state.
c_AudioBackend& AudioNullBackend();
// OpenAL Soft's default device, or its loopback device (stereo 16-bit at sampleRate, rendered
// on request); null when it does not open, leaving nothing open.
c_AudioBackend* AudioOpenAlDevice();
c_AudioBackend* AudioOpenAlLoopback(int sampleRate);
