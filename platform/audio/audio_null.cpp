// The backend in use while no device is open.
#include "platform/audio/audio_backend.h"

namespace {
// Every call does nothing, so channel state handed to it is dropped and nothing plays.
class c_NullAudioBackend final : public c_AudioBackend {
public:
    void Bind(int, const c_AudioChannelState&) override {}
    void Play(int, const c_AudioChannelState&) override {}
    void Stop(int) override {}
    void SetPitch(int, const c_AudioChannelState&) override {}
    void SetGain(int, const c_AudioChannelState&) override {}
    void Release(int) override {}
    void BeginBatch() override {}
    void EndBatch() override {}
    // Returns false and leaves the caller's buffer untouched.
    bool Render(short*, int) override { return false; }
    void Close() override {}
};
}  // namespace

c_AudioBackend& AudioNullBackend()
{
    // A function-local static, built on the first call; every call returns this same object.
    static c_NullAudioBackend none;
    return none;
}
