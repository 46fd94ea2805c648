// The 14 spin controls of the instrument and song panel.
#pragma once

inline int entryOctave = 2;        // 0-3
inline int currentInstrument = 1;  // 1-15

struct SpinnerRow {
    int x, y;
    int min, max;
};
// In the order Update evaluates them.
inline constexpr SpinnerRow spinnerTable[14] = {
    {473, 360, 1, 4},  {473, 372, 1, 16}, {473, 384, 1, 99}, {561, 144, 1, 15}, {561, 168, 1, 7},
    {561, 180, 0, 15}, {561, 216, 0, 15}, {561, 204, 1, 255}, {561, 228, 0, 12}, {593, 228, 0, 12},
    {561, 240, 0, 15}, {561, 192, 0, 15}, {561, 252, 0, 15}, {385, 12, 0, 255},
};

int SpinControl(int x, int y, int value, int min, int max);
// Step 11 of Update: all 14 controls, values written back.
void RunSpinControls();

void InitSpinControlGlobals();
