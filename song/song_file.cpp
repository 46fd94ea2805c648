#include "song/sound_engine.h"

// TODO(song files)
String c_SoundEngine::SaveSong(const String&) { return String(); }
String c_SoundEngine::LoadSong() { return String(); }
