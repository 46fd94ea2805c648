// Modes, the status line, the keyboard layout and the boxes that work in every mode.
#pragma once
#include "platform/text.h"

constexpr int kModeEdit = 0;
constexpr int kModePlay = 1;
constexpr int kModeStandby = 2;

inline int trackerMode = kModeStandby;
inline String statusText;
inline int keyboardLayout = 0;  // 0 "DE", 1 "US"
inline String keyboardLayoutLabel;
inline int fileNameEntryActive = 0;
inline int descriptionEntryActive = 0;

// id when the left button was hit with the mouse strictly inside the 54 x 16 box at (x, y), else 0.
int ButtonHit(int x, int y, int id);
// The rule of ButtonHit without an id: a click strictly inside x0 < mx < x1, y0 < my < y1.
bool BoxClicked(int x0, int x1, int y0, int y1);

void InitUpdateCycleGlobals();
