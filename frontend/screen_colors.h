// The colours that several draw steps share.
#pragma once
#include "platform/gfx/gfx.h"

// Most texts of the screen.
inline constexpr float kTextColorR = 148.0f;
inline constexpr float kTextColorG = 144.0f;
inline constexpr float kTextColorB = 164.0f;
// Lines 0, 4, 8, ... of a pattern: the text colour divided by 1.3, as the nearest floats
// to the exact quotients (1.3f itself is a little low); drawn as 113, 110, 126.
inline constexpr float kBeatColorR = 113.84615f;
inline constexpr float kBeatColorG = 110.76923f;
inline constexpr float kBeatColorB = 126.15385f;

inline void SetTextColor() { GfxSetDrawColor(kTextColorR, kTextColorG, kTextColorB); }
inline void SetBeatColor() { GfxSetDrawColor(kBeatColorR, kBeatColorG, kBeatColorB); }
