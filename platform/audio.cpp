#include "platform/audio.h"

#include "platform/audio_backend.h"

namespace {
c_AudioChannelState channelStates[kAudioChannels];

bool ValidChannel(int channel) { return channel >= 0 && channel < kAudioChannels; }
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
    AudioBackendPlay(channel, sound, loop != 0);
}

void AudioStopChannel(int channel)
{
    if (!ValidChannel(channel)) return;
    c_AudioChannelState& state = channelStates[channel];
    if (!state.playing) return;
    state.playing = false;
    AudioBackendStop(channel);
}

void AudioSetChannelPitch(int channel, float rate)
{
    if (!ValidChannel(channel)) return;
    channelStates[channel].pitch = rate;
    channelStates[channel].bound = true;
    AudioBackendPitch(channel, rate);
}

void AudioSetChannelGain(int channel, float gain)
{
    if (!ValidChannel(channel)) return;
    channelStates[channel].gain = gain;
    channelStates[channel].bound = true;
    AudioBackendGain(channel, gain);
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
        AudioBackendRelease(ch);
        channelStates[ch] = c_AudioChannelState();
    }
}
