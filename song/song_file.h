// Saving the song to its file in the songs folder and loading one back, with the confirmation
// box and the open dialog. Each returns the status text of its outcome.
#pragma once
#include "platform/files/text.h"

String SaveSongFile(const String& name);
String LoadSongFile();
