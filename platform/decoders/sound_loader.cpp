// A sample file read through the file module and handed to the decoder of its kind.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/files/file.h"

c_Sound* AudioDecodeSound(const std::string& bytes)
{
    // Each decoder refuses at once a file that does not begin with its own tag ("RIFF", "OggS").
    if (c_Sound* wav = AudioDecodeWav(bytes)) return wav;
    return AudioDecodeOgg(bytes);
}

c_Sound* AudioLoadSound(const String& path)
{
    // Sounds are kept for the whole run, like the program's own sample globals.
    static std::vector<std::unique_ptr<c_Sound>> loaded;
    std::string data;
    if (!FileLoadBytes(path, kMaxSoundFileBytes, data)) return nullptr;
    c_Sound* sound = AudioDecodeSound(data);
    if (sound == nullptr) return nullptr;
    loaded.emplace_back(sound);
    return sound;
}
