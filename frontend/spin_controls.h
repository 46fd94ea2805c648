// The 14 spin controls of the instrument and song panel.
#pragma once
#include "frontend/screen_layout.h"

inline int entryOctave;        // 0-3
inline int currentInstrument;  // 1-15

struct SpinnerRow {
    ScreenPlace place;
    int min, max;
};
// Each control by name: where it takes hits and the range it holds its value in. The order
// in which Update evaluates them is RunSpinControls' own.
struct SpinnerRows {
    SpinnerRow octave, songSpeed, songLength, instrument;
    SpinnerRow wav, pwm, e2p, env, arp1, arp2, spd, swp, amt;
    SpinnerRow order;
};
inline constexpr SpinnerRows kSpinners = {
    .octave = {kSpinPlaces.octave, 1, 4},  // shown and stepped as 1-4, stored as entryOctave 0-3
    .songSpeed = {kSpinPlaces.songSpeed, 1, 16},
    .songLength = {kSpinPlaces.songLength, 1, 99},  // in positions
    .instrument = {kSpinPlaces.instrument, 1, 15},
    .wav = {kSpinPlaces.wav, 1, 7},
    .pwm = {kSpinPlaces.pwm, 0, 15},
    .e2p = {kSpinPlaces.e2p, 0, 15},
    .env = {kSpinPlaces.env, 1, 255},
    .arp1 = {kSpinPlaces.arp1, 0, 12},
    .arp2 = {kSpinPlaces.arp2, 0, 12},
    .spd = {kSpinPlaces.spd, 0, 15},
    .swp = {kSpinPlaces.swp, 0, 15},
    .amt = {kSpinPlaces.amt, 0, 15},
    .order = {kSpinPlaces.order, 0, 255},
};

int SpinControl(int x, int y, int value, int min, int max);
// All 14 controls, values written back; Update runs it last, after EditorUpdate.
void RunSpinControls();

void InitSpinControlGlobals();
