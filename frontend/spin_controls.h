// The 14 spin controls of the instrument and song panel.
#pragma once
#include "frontend/screen_layout.h"

inline int entryOctave = 2;        // 0-3
inline int currentInstrument = 1;  // 1-15

struct SpinnerRow {
    ScreenPlace place;
    int min, max;
};
// In the order Update evaluates them.
inline constexpr SpinnerRow spinnerTable[14] = {
    {spinPlaces.octave, 1, 4},      {spinPlaces.songSpeed, 1, 16}, {spinPlaces.songLength, 1, 99},
    {spinPlaces.instrument, 1, 15}, {spinPlaces.wav, 1, 7},        {spinPlaces.pwm, 0, 15},
    {spinPlaces.e2p, 0, 15},        {spinPlaces.env, 1, 255},      {spinPlaces.arp1, 0, 12},
    {spinPlaces.arp2, 0, 12},       {spinPlaces.spd, 0, 15},       {spinPlaces.swp, 0, 15},
    {spinPlaces.amt, 0, 15},        {spinPlaces.order, 0, 255},
};

int SpinControl(int x, int y, int value, int min, int max);
// Step 11 of Update: all 14 controls, values written back.
void RunSpinControls();

void InitSpinControlGlobals();
