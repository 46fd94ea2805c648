// Shared fixture code: a fresh tracker as after start-up, without a window.
#pragma once
#include <string>

#include "platform/text.h"
#include "song/sound_engine.h"

// InitGlobals, clean platform seams (input, audio channels, data folder = the build's), then Create.
c_SoundEngine& StartTracker();
// Shorthand for literals in tests.
inline String T(const char* utf8) { return TextFromLiteral(utf8); }
inline std::string U(const String& s) { return TextToUtf8(s); }
