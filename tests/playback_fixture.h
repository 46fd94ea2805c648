// A tracker in play mode with stand-in waveforms and a song written cell by cell.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/tracker_state.h"
#include "platform/audio/audio.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

// Stand-ins for the seven waveforms, so the traces do not depend on the generated files.
struct FakeSamples {
    c_Sound ramp, rampB, rampC, saw, fx2b, tri, hnoise;
    FakeSamples()
    {
        for (c_Sound* s : {&ramp, &rampB, &rampC, &saw, &fx2b, &tri, &hnoise}) {
            s->sampleRate = 44100;
            s->samples = {0, 1000, 0, -1000};
        }
    }
    void Install()
    {
        sampleRamp64 = &ramp;
        sampleRampB64 = &rampB;
        sampleRampC64 = &rampC;
        sampleSaw64 = &saw;
        sampleFx2b = &fx2b;
        sampleTri64 = &tri;
        sampleHNoise = &hnoise;
    }
};

// semitoneRatio to a power, computed here on its own: in double, rounded to float.
inline float Power(double x) { return static_cast<float>(std::pow(1.0594631433486938, x)); }

struct InstrumentSetup {
    int wav = 1, pwm = 0, e2p = 0, swpAmt = 0, env = 1, spd = 0, arp1 = 0, arp2 = 0;
};

class PlaybackTest : public TrackerTest {
protected:
    void SetUp() override { Restart(); }
    // A fresh tracker in play mode with the stand-in waveforms, as each test starts.
    void Restart()
    {
        engine = &StartTracker();
        samples.Install();
        trackerMode = kModePlay;
    }

    static void SetCell(int column, int index, char16_t ch) { ::SetCell(songColumns[column], index, ch); }
    // One row of voice v: note key, volume digit, instrument digit, octave digit.
    static void SetRow(int v, int row, const char cell[5], int pattern = 0)
    {
        const int c = pattern * 32 + row;
        for (int part = 0; part < 4; ++part) SetCell(part * 4 + v - 1, c, static_cast<char16_t>(cell[part]));
    }
    static void SetInstrument(int i, const InstrumentSetup& p)
    {
        const int fields[kInstrumentFields] = {p.wav, p.pwm, p.e2p, p.swpAmt, p.env, p.spd, p.arp1, p.arp2};
        for (int f = 0; f < kInstrumentFields; ++f) InstrumentParam(i, f) = fields[f];
    }

    // The updates of a fresh play before its first row: the next Tick is the first row's step.
    void UntilFirstRow() { Ticks(songSpeed); }

    FakeSamples samples;
};
