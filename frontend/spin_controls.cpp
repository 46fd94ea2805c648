#include "frontend/spin_controls.h"

#include "player/sequencer.h"
#include "player/voices.h"
#include "song/cell_codecs.h"
#include "song/song_tables.h"

void InitSpinControlGlobals()
{
    entryOctave = 2;
    currentInstrument = 1;
}

namespace {

// Shown as stored, 0-3; stepped as 1-4.
int Octave() { return entryOctave; }
int OctaveStepped() { return entryOctave + 1; }
void SetOctave(int value) { entryOctave = value - 1; }

int SongSpeed() { return songSpeed; }
void SetSongSpeed(int value) { songSpeed = value; }

// In positions: songLengthRows is always a whole number of patterns.
int SongLength() { return songLengthRows / kPatternRows; }
void SetSongLength(int value) { songLengthRows = value * kPatternRows; }

int Instrument() { return currentInstrument; }
void SetInstrument(int value) { currentInstrument = value; }

// The fields of the instrument the panel shows.
template <InstrumentField field>
int Field()
{
    return InstrumentParam(currentInstrument, field);
}
template <InstrumentField field>
void SetField(int value)
{
    InstrumentParam(currentInstrument, field) = value;
}

int Sweep() { return UnpackSwpAmt(Field<kSwpAmt>()).swp; }
int Amount() { return UnpackSwpAmt(Field<kSwpAmt>()).amt; }
// The two hex digits of ARP are its two intervals.
int Arpeggio() { return Field<kArp1>() * kHexBase + Field<kArp2>(); }

// The pattern number at the current song position.
int OrderEntry() { return orderList[orderPosition]; }
void SetOrderEntry(int value) { orderList[orderPosition] = value; }

}  // namespace

constexpr SpinnerRows kSpinners = {
    .octave = {kSpinPlaces.octave, 1, 4, " OCT:", Octave, OctaveStepped, SetOctave},
    .songSpeed = {kSpinPlaces.songSpeed, 1, 16, " SPD:", SongSpeed, SongSpeed, SetSongSpeed},
    .songLength = {kSpinPlaces.songLength, 1, 99, " Len:", SongLength, SongLength, SetSongLength},
    .instrument = {kSpinPlaces.instrument, 1, 15, "  INSTRUMENT:", Instrument, Instrument, SetInstrument},
    .wav = {kSpinPlaces.wav, 1, kWaveforms, "         WAV:", Field<kWav>, Field<kWav>, SetField<kWav>},
    .pwm = {kSpinPlaces.pwm, 0, 15, "         PWM:", Field<kPwm>, Field<kPwm>, SetField<kPwm>},
    .e2p = {kSpinPlaces.e2p, 0, 15, "         E2P:", Field<kE2p>, Field<kE2p>, SetField<kE2p>},
    .env = {kSpinPlaces.env, 1, 255, "         ENV:", Field<kEnv>, Field<kEnv>, SetField<kEnv>},
    .arp1 = {kSpinPlaces.arp1, 0, 12, "         ARP:", Arpeggio, Field<kArp1>, SetField<kArp1>},
    .arp2 = {kSpinPlaces.arp2, 0, 12, nullptr, nullptr, Field<kArp2>, SetField<kArp2>},
    .spd = {kSpinPlaces.spd, 0, 15, "         SPD:", Field<kSpd>, Field<kSpd>, SetField<kSpd>},
    .swp = {kSpinPlaces.swp, 0, 15, "         SWP:", Sweep, Sweep, nullptr},
    .amt = {kSpinPlaces.amt, 0, 15, "         AMT:", Amount, Amount, nullptr},
    .order = {kSpinPlaces.order, 0, kPatternCount - 1, nullptr, nullptr, OrderEntry, SetOrderEntry},
};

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

void Step(const SpinnerRow& control) { control.write(Spin(control, control.read())); }

}  // namespace

void RunSpinControls()
{
    Step(kSpinners.octave);
    Step(kSpinners.songSpeed);
    Step(kSpinners.songLength);
    // A click on the instrument control already moves the fields below to the new instrument.
    Step(kSpinners.instrument);
    Step(kSpinners.wav);
    Step(kSpinners.pwm);
    Step(kSpinners.e2p);
    Step(kSpinners.env);
    Step(kSpinners.arp1);
    Step(kSpinners.arp2);
    Step(kSpinners.spd);

    // SWP and AMT share one field: each steps the half it read from it, and the field is written
    // once, after both.
    const int sweep = Spin(kSpinners.swp, kSpinners.swp.read());
    const int amount = Spin(kSpinners.amt, kSpinners.amt.read());
    InstrumentParam(currentInstrument, kSwpAmt) = PackSwpAmt({sweep, amount});

    Step(kSpinners.order);
}
