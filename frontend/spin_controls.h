// The spin controls of the instrument and song panel, each one row: where it stands, the range
// it holds its value in, the text the panel shows for it and the value it steps. The drawing, the
// hit test, the spin logic and the tests read the rows, each by its name.
#pragma once
#include "frontend/screen_layout.h"

inline int entryOctave;        // 0-3
inline int currentInstrument;  // 1-15

struct SpinnerRow {
    ScreenPlace place;  // where its arrows are drawn and take hits (kSpinPlaces)
    int min, max;       // the range it holds the stepped value in
    // The panel text: the label, then the two hex digits of shown(). Null for the second ARP
    // control, whose digit ARP:'s text shows, and for the order control, whose value is the
    // order column's first line.
    const char* label;
    int (*shown)();
    // The value stepped, read before the step and written back after it. SWP and AMT share one
    // field, which RunSpinControls writes once for both: they have no write of their own.
    int (*read)();
    void (*write)(int value);
};
// Each control by name. The order in which Update evaluates them is RunSpinControls' own, and
// the draw list keeps orders of its own (Render).
struct SpinnerRows {
    SpinnerRow octave, songSpeed, songLength, instrument;
    SpinnerRow wav, pwm, e2p, env, arp1, arp2, spd, swp, amt;
    SpinnerRow order;
};
extern const SpinnerRows kSpinners;

int SpinControl(int x, int y, int value, int min, int max);
// Every control, values written back; Update runs it last, after EditorUpdate.
void RunSpinControls();

void InitSpinControlGlobals();
