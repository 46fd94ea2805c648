#include "platform/audio/audio.h"

#include <cstring>

#include "platform/audio/audio_backend.h"

namespace {
c_AudioChannelState channelStates[kAudioChannels];
// The open device's backend, or the null one.
c_AudioBackend* backend = &AudioNullBackend();

bool ValidChannel(int channel) { return channel >= 0 && channel < kAudioChannels; }

// The channels were kept while no device was open: the device takes them over as they are.
bool TakeOverChannels(c_AudioBackend* opened)
{
    if (opened == nullptr) return false;
    backend = opened;
    for (int ch = 0; ch < kAudioChannels; ++ch) {
        const c_AudioChannelState& state = channelStates[ch];
        if (!state.bound) continue;
        backend->Bind(ch, state);
        if (state.playing && state.sound != nullptr) backend->Play(ch, state);
    }
    return true;
}
}  // namespace

void AudioPlayOnChannel(c_Sound* sound, int channel, int loop)
{
    // A sample without a single whole frame is as good as none: the channel carries on.
    if (!ValidChannel(channel) || sound == nullptr || sound->FrameCount() <= 0) return;
    c_AudioChannelState& state = channelStates[channel];
    state.sound = sound;
    state.playing = true;
    state.looping = loop != 0;
    state.bound = true;
    ++state.starts;
    backend->Play(channel, state);
}

void AudioStopChannel(int channel)
{
    if (!ValidChannel(channel)) return;
    c_AudioChannelState& state = channelStates[channel];
    if (!state.playing) return;
    state.playing = false;
    backend->Stop(channel);
}

void AudioSetChannelPitch(int channel, float rate)
{
    if (!ValidChannel(channel)) return;
    channelStates[channel].pitch = rate;
    channelStates[channel].bound = true;
    backend->SetPitch(channel, channelStates[channel]);
}

void AudioSetChannelGain(int channel, float gain)
{
    if (!ValidChannel(channel)) return;
    channelStates[channel].gain = gain;
    channelStates[channel].bound = true;
    backend->SetGain(channel, channelStates[channel]);
}

const c_AudioChannelState& AudioChannel(int channel)
{
    static const c_AudioChannelState none;
    return ValidChannel(channel) ? channelStates[channel] : none;
}

void AudioResetChannels()
{
    for (int ch = 0; ch < kAudioChannels; ++ch) {
        // The source goes too: it would otherwise keep the old pitch and gain under a fresh state.
        backend->Release(ch);
        channelStates[ch] = c_AudioChannelState();
    }
}

bool AudioOpenDevice()
{
    AudioCloseDevice();
    return TakeOverChannels(AudioOpenAlDevice());
}

bool AudioOpenLoopback(int sampleRate)
{
    AudioCloseDevice();
    return TakeOverChannels(AudioOpenAlLoopback(sampleRate));
}

bool AudioDeviceOpen() { return backend != &AudioNullBackend(); }

void AudioCloseDevice()
{
    backend->Close();
    backend = &AudioNullBackend();
}

void AudioRenderLoopback(short* out, int frames)
{
    if (out == nullptr || frames <= 0) return;
    if (!backend->Render(out, frames)) std::memset(out, 0, static_cast<size_t>(frames) * kLoopbackChannels * sizeof(short));
}

void AudioBeginBatch() { backend->BeginBatch(); }
void AudioEndBatch() { backend->EndBatch(); }
