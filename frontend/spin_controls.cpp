#include "frontend/spin_controls.h"

#include "player/sequencer.h"
#include "song/song_tables.h"

void InitSpinControlGlobals()
{
    entryOctave = 2;
    currentInstrument = 1;
}

int SpinControl(int x, int y, int value, int min, int max)
{
    const ScreenPlace place{x, y};
    int r = value;
    if (BoxClicked(SpinDownBox(place)) && value > min)
        r = value - 1;
    else if (BoxClicked(SpinUpBox(place)) && value < max)
        r = value + 1;
    // Clamped without a click too: a value from a loaded song is held inside its range.
    if (r < min) r = min;
    if (r > max) r = max;
    return r;
}

namespace {

int Spin(int row, int value)
{
    const SpinnerRow& control = spinnerTable[row - 1];
    return SpinControl(control.place.x, control.place.y, value, control.min, control.max);
}

void SpinField(int row, int instrument, int field)
{
    int& value = instrumentTable[instrument * 8 + field];
    value = Spin(row, value);
}

}  // namespace

void RunSpinControls()
{
    entryOctave = Spin(1, entryOctave + 1) - 1;
    songSpeed = Spin(2, songSpeed);
    songLengthRows = Spin(3, songLengthRows / 32) * 32;
    currentInstrument = Spin(4, currentInstrument);

    // A click on the instrument control already moves the fields below to the new instrument.
    const int instrument = currentInstrument;
    SpinField(5, instrument, kWav);
    SpinField(6, instrument, kPwm);
    SpinField(7, instrument, kE2p);
    SpinField(8, instrument, kEnv);
    SpinField(9, instrument, kArp1);
    SpinField(10, instrument, kArp2);
    SpinField(11, instrument, kSpd);

    // SWP and AMT share one field: both are read before either steps, and it is written once.
    int& swpAmt = instrumentTable[instrument * 8 + kSwpAmt];
    const int s = swpAmt;
    const int sweep = Spin(12, s / 16);
    const int amount = Spin(13, s - (s / 16) * 16);
    swpAmt = sweep * 16 + amount;

    orderList[orderPosition] = Spin(14, orderList[orderPosition]);
}
