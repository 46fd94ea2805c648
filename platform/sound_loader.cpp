// A sample file read through the file module and handed to the decoder its first bytes name.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/file.h"

namespace {
using Bytes = std::vector<unsigned char>;

bool StartsWith(const Bytes& b, const char* tag) { return b.size() >= 4 && std::memcmp(b.data(), tag, 4) == 0; }
}  // namespace

c_Sound* AudioDecodeSound(const Bytes& bytes)
{
    if (StartsWith(bytes, "RIFF")) return AudioDecodeWav(bytes);
    if (StartsWith(bytes, "OggS")) return AudioDecodeOgg(bytes);
    return nullptr;
}

c_Sound* AudioLoadSound(const String& path)
{
    // Sounds are kept for the whole run, like the program's own sample globals.
    static std::vector<std::unique_ptr<c_Sound>> loaded;
    std::string data;
    if (!FileLoadBytes(path, kMaxSoundFileBytes, data)) return nullptr;
    c_Sound* sound = AudioDecodeSound(Bytes(data.begin(), data.end()));
    if (sound == nullptr) return nullptr;
    loaded.emplace_back(sound);
    return sound;
}
