// The audio device through OpenAL Soft: one context, a source per channel bound on
// first use, a buffer per sound made on first play, and the loopback device for tests.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <vector>

#include "platform/audio/audio_backend.h"

namespace {
// Within an update, pitch and gain wait in OpenAL's deferred updates; starts and stops (which
// OpenAL Soft 1.19 applies at once even then) wait here, and all go out together at its end.
struct PendingChange {
    enum Kind { kNone, kStop, kRestart } kind = kNone;
    ALuint buffer = 0;
    bool loop = false;
};

// A refused value (a negative pitch, a negative gain) leaves the source as it was; the
// error is taken here so that it is not blamed on a later call.
void SetSourceFloat(ALuint source, ALenum param, float value)
{
    alSourcef(source, param, value);
    alGetError();
}

class c_OpenAlBackend final : public c_AudioBackend {
public:
    // Context set-up shared by both kinds of device; false leaves nothing open.
    bool Start(ALCdevice* opened, const ALCint* attributes, LPALCRENDERSAMPLESSOFT render);

    void Bind(int channel, const c_AudioChannelState& state) override { SourceOf(channel, state); }
    void Play(int channel, const c_AudioChannelState& state) override;
    void Stop(int channel) override;
    void SetPitch(int channel, const c_AudioChannelState& state) override;
    void SetGain(int channel, const c_AudioChannelState& state) override;
    void Release(int channel) override;
    void BeginBatch() override;
    void EndBatch() override;
    bool Render(short* out, int frames) override;
    void Close() override;

private:
    ALuint SourceOf(int channel, const c_AudioChannelState& state);
    ALuint BufferOf(const c_Sound* sound);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Counts the openings, so a sound's buffer from an earlier device is never used on a later one.
    int deviceOpening = 0;
    ALuint sources[kAudioChannels] = {};
    std::vector<ALuint> buffers;

    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // the loopback device's alone
    LPALDEFERUPDATESSOFT deferUpdates = nullptr;
    LPALPROCESSUPDATESSOFT processUpdates = nullptr;

    bool batchOpen = false;
    PendingChange pending[kAudioChannels];
};

// OpenAL Soft keeps one current context: one backend object serves each opening in turn.
c_OpenAlBackend openAl;

ALuint c_OpenAlBackend::SourceOf(int channel, const c_AudioChannelState& state)
{
    if (sources[channel] != 0) return sources[channel];
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;
    // Heard as it is: no position, no distance, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alGetError();
    // A channel may have had its pitch and gain set before it had a source.
    SetSourceFloat(source, AL_PITCH, state.pitch);
    SetSourceFloat(source, AL_GAIN, state.gain);
    sources[channel] = source;
    return source;
}

ALuint c_OpenAlBackend::BufferOf(const c_Sound* sound)
{
    if (sound->alBuffer != 0 && sound->alBufferDevice == deviceOpening) return sound->alBuffer;
    const int frameCount = sound->FrameCount();
    if (frameCount <= 0 || sound->sampleRate <= 0 || sound->channels < 1 || sound->channels > kMaxSoundChannels) return 0;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR || buffer == 0) return 0;
    const ALenum format = sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const ALsizei bytes = static_cast<ALsizei>(static_cast<size_t>(frameCount) * sound->channels * sizeof(short));
    alBufferData(buffer, format, sound->samples.data(), bytes, sound->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        alGetError();
        return 0;
    }
    buffers.push_back(buffer);
    sound->alBuffer = buffer;
    sound->alBufferDevice = deviceOpening;
    return buffer;
}

bool c_OpenAlBackend::Start(ALCdevice* opened, const ALCint* attributes, LPALCRENDERSAMPLESSOFT render)
{
    ALCcontext* created = alcCreateContext(opened, attributes);
    if (created == nullptr) {
        alcCloseDevice(opened);
        return false;
    }
    if (alcMakeContextCurrent(created) != ALC_TRUE) {
        alcDestroyContext(created);
        alcCloseDevice(opened);
        return false;
    }
    device = opened;
    context = created;
    ++deviceOpening;
    alDistanceModel(AL_NONE);
    alGetError();
    deferUpdates = nullptr;
    processUpdates = nullptr;
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        deferUpdates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        processUpdates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    renderSamples = render;
    return true;
}

void c_OpenAlBackend::Play(int channel, const c_AudioChannelState& state)
{
    const ALuint source = SourceOf(channel, state);
    if (source == 0 || state.sound == nullptr) return;
    const ALuint buffer = BufferOf(state.sound);
    if (buffer == 0) return;
    if (batchOpen) {
        pending[channel] = {PendingChange::kRestart, buffer, state.looping};
        return;
    }
    // A source's buffer can only be changed while it is stopped; playing then starts at frame 0.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, state.looping ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    alGetError();
}

void c_OpenAlBackend::Stop(int channel)
{
    if (sources[channel] == 0) return;
    if (batchOpen) {
        pending[channel] = {PendingChange::kStop, 0, false};
        return;
    }
    alSourceStop(sources[channel]);
    alGetError();
}

void c_OpenAlBackend::SetPitch(int channel, const c_AudioChannelState& state)
{
    const ALuint source = SourceOf(channel, state);
    if (source != 0) SetSourceFloat(source, AL_PITCH, state.pitch);
}

void c_OpenAlBackend::SetGain(int channel, const c_AudioChannelState& state)
{
    const ALuint source = SourceOf(channel, state);
    if (source != 0) SetSourceFloat(source, AL_GAIN, state.gain);
}

void c_OpenAlBackend::Release(int channel)
{
    if (sources[channel] == 0) return;
    pending[channel] = PendingChange();
    alSourceStop(sources[channel]);
    alDeleteSources(1, &sources[channel]);
    alGetError();
    sources[channel] = 0;
}

void c_OpenAlBackend::Close()
{
    for (ALuint& source : sources) {
        if (source == 0) continue;
        alSourceStop(source);
        alDeleteSources(1, &source);
        source = 0;
    }
    if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    buffers.clear();
    alGetError();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    device = nullptr;
    context = nullptr;
    renderSamples = nullptr;
    deferUpdates = nullptr;
    processUpdates = nullptr;
    batchOpen = false;
    for (PendingChange& p : pending) p = PendingChange();
}

// Only the loopback device renders on request; the default device plays on its own.
bool c_OpenAlBackend::Render(short* out, int frames)
{
    if (renderSamples == nullptr) return false;
    renderSamples(device, out, frames);
    return true;
}

void c_OpenAlBackend::BeginBatch()
{
    if (batchOpen) return;
    if (deferUpdates != nullptr) deferUpdates();
    batchOpen = true;
}

void c_OpenAlBackend::EndBatch()
{
    if (!batchOpen) return;
    batchOpen = false;
    // Each of the two source lists is taken by the mixer in one piece; the sources restarted
    // are stopped first only so that their buffers can be changed.
    ALuint stopping[kAudioChannels];
    ALuint starting[kAudioChannels];
    ALsizei stops = 0;
    ALsizei starts = 0;
    for (int ch = 0; ch < kAudioChannels; ++ch) {
        if (pending[ch].kind == PendingChange::kNone || sources[ch] == 0) continue;
        stopping[stops++] = sources[ch];
        if (pending[ch].kind == PendingChange::kRestart) starting[starts++] = sources[ch];
    }
    if (stops > 0) alSourceStopv(stops, stopping);
    for (int ch = 0; ch < kAudioChannels; ++ch) {
        if (pending[ch].kind != PendingChange::kRestart || sources[ch] == 0) continue;
        alSourcei(sources[ch], AL_BUFFER, static_cast<ALint>(pending[ch].buffer));
        alSourcei(sources[ch], AL_LOOPING, pending[ch].loop ? AL_TRUE : AL_FALSE);
    }
    if (starts > 0) alSourcePlayv(starts, starting);
    for (PendingChange& p : pending) p = PendingChange();
    alGetError();
    if (processUpdates != nullptr) processUpdates();
}
}  // namespace

c_AudioBackend* AudioOpenAlDevice()
{
    // Period and queue length come from alsoft.conf beside the executable, which OpenAL Soft
    // reads from there; the context attributes cannot set them (ALC_REFRESH is ignored).
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (opened == nullptr || !openAl.Start(opened, nullptr, nullptr)) return nullptr;
    return &openAl;
}

c_AudioBackend* AudioOpenAlLoopback(int sampleRate)
{
    if (sampleRate <= 0 || alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || formatSupported == nullptr || render == nullptr) return nullptr;
    ALCdevice* opened = openLoopback(nullptr);
    if (opened == nullptr) return nullptr;
    if (formatSupported(opened, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
        alcCloseDevice(opened);
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (!openAl.Start(opened, attributes, render)) return nullptr;
    return &openAl;
}
