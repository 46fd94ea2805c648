// The colours that several draw steps share.
#pragma once
#include "platform/gfx/gfx.h"

// A draw colour as GfxSetDrawColor takes it: r, g, b from 0 to 255.
struct ScreenColor {
    float r, g, b;
};
inline void SetDrawColor(const ScreenColor& color) { GfxSetDrawColor(color.r, color.g, color.b); }

// Most texts of the screen.
inline constexpr ScreenColor kTextColor = {148.0f, 144.0f, 164.0f};
// Lines 0, 4, 8, ... of a pattern: the text colour divided by 1.3, as the nearest floats
// to the exact quotients (1.3f itself is a little low); drawn as 113, 110, 126.
inline constexpr ScreenColor kBeatColor = {113.84615f, 110.76923f, 126.15385f};
// The window frame, which also shows between the pattern lines and the order column.
inline constexpr ScreenColor kFrameColor = {86.0f, 60.0f, 106.0f};

inline void SetTextColor() { SetDrawColor(kTextColor); }
inline void SetBeatColor() { SetDrawColor(kBeatColor); }
