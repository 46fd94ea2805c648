// The keyboard layout that typed notes are read in, switched by the layout boxes.
#pragma once
#include "platform/text.h"

inline int keyboardLayout = 0;  // 0 "DE", 1 "US": "US" exchanges typed y and z
inline String keyboardLayoutLabel;
