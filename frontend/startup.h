// Start-up: the program's entry, its assets and the initial values of every global.
#pragma once
#include "platform/gfx.h"

inline c_Font* trackerFont = nullptr;
inline c_Image* spinButtonImage = nullptr;

int ProgramMain();
void InitGlobals();
