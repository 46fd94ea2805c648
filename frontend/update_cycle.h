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

void InitUpdateCycleGlobals();
