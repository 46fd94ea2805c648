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

int Spin(const SpinnerRow& control, int value)
{
    return SpinControl(control.place.x, control.place.y, value, control.min, control.max);
}

void SpinField(const SpinnerRow& control, int instrument, int field)
{
    int& value = InstrumentParam(instrument, field);
    value = Spin(control, value);
}

}  // namespace

void RunSpinControls()
{
    entryOctave = Spin(kSpinners.octave, entryOctave + 1) - 1;
    songSpeed = Spin(kSpinners.songSpeed, songSpeed);
    songLengthRows = Spin(kSpinners.songLength, songLengthRows / kPatternRows) * kPatternRows;
    currentInstrument = Spin(kSpinners.instrument, currentInstrument);

    // A click on the instrument control already moves the fields below to the new instrument.
    const int instrument = currentInstrument;
    SpinField(kSpinners.wav, instrument, kWav);
    SpinField(kSpinners.pwm, instrument, kPwm);
    SpinField(kSpinners.e2p, instrument, kE2p);
    SpinField(kSpinners.env, instrument, kEnv);
    SpinField(kSpinners.arp1, instrument, kArp1);
    SpinField(kSpinners.arp2, instrument, kArp2);
    SpinField(kSpinners.spd, instrument, kSpd);

    // SWP and AMT share one field: both are read before either steps, and it is written once.
    int& swpAmt = InstrumentParam(instrument, kSwpAmt);
    const SwpAmt before = UnpackSwpAmt(swpAmt);
    const int sweep = Spin(kSpinners.swp, before.swp);
    const int amount = Spin(kSpinners.amt, before.amt);
    swpAmt = PackSwpAmt({sweep, amount});

    orderList[orderPosition] = Spin(kSpinners.order, orderList[orderPosition]);
}
