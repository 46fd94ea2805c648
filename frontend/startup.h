// Start-up: the program's entry, its assets and the initial values of every global.
#pragma once
#include "platform/gfx/gfx.h"

inline c_Font* trackerFont;
inline c_Image* spinButtonImage;

int ProgramMain();
// The one place every global of song/, player/ and frontend/ is given its initial value: their
// declarations carry none. Create then starts the program on those values.
void InitGlobals();
