// The colours that several draw steps share.
#pragma once
#include "platform/gfx.h"

// Most texts of the screen.
inline constexpr float textColorR = 148.0f;
inline constexpr float textColorG = 144.0f;
inline constexpr float textColorB = 164.0f;
// Lines 0, 4, 8, ... of a pattern: the text colour divided by 1.3, as the nearest floats
// to the exact quotients (1.3f itself is a little low); drawn as 113, 110, 126.
inline constexpr float beatColorR = 113.84615f;
inline constexpr float beatColorG = 110.76923f;
inline constexpr float beatColorB = 126.15385f;

inline void SetTextColor() { GfxSetDrawColor(textColorR, textColorG, textColorB); }
inline void SetBeatColor() { GfxSetDrawColor(beatColorR, beatColorG, beatColorB); }
