#include "frontend/note_preview.h"

#include "frontend/spin_controls.h"
#include "player/voices.h"
#include "song/cell_codecs.h"
#include "song/song_tables.h"

void InitPreviewGlobals()
{
    previewSoundA = previewSoundB = nullptr;
    previewDetune = previewEnvelope = previewE2pLevel = previewArpOffset = 0.0f;
    previewArpCounter = previewArpStepTicks = previewSweepCounter = previewSweepDirection = 0;
    lastNoteKey = String();
}

void PreviewSamplesStep()
{
    WaveSamples(InstrumentParam(currentInstrument, kWav), previewSoundA, previewSoundB);
    previewDetune = static_cast<float>(InstrumentParam(currentInstrument, kPwm));
}

void PreviewRestart()
{
    previewArpCounter = 0;
    previewSweepCounter = 0;
    previewEnvelope = 0.0f;
}

void PreviewNote(int voice, const String& key)
{
    PlayNote(previewSoundA, NoteValueOfKey(key) + 12 * entryOctave - 24, voice, 1, previewSoundB, previewDetune, 1, 0.0f,
             entryOctave);
}

namespace {

// Returns the gain 1 - envelope; the envelope stops at exactly 1, silent until the next restart.
float AdvanceEnvelope(int env)
{
    const float e = previewEnvelope + envelopeStep / static_cast<float>(env);
    if (e > 1.0f) {
        previewEnvelope = 1.0f;
        return 0.0f;
    }
    previewEnvelope = e;
    return 1.0f - e;
}

// Base note, then +arp1 and +arp2 (scaled by AMT) for spd updates each; with spd 0 the last test wins.
void AdvanceArpeggioOffset(int spd, int arp1, int arp2, int amt)
{
    const int n = previewArpCounter;
    previewArpStepTicks = spd;
    if (n == 0) previewArpOffset = 0.0f;
    if (n == spd) previewArpOffset = static_cast<float>(arp1) / arpDivisor * static_cast<float>(amt);
    if (n == 2 * spd) previewArpOffset = static_cast<float>(arp2) / arpDivisor * static_cast<float>(amt);
}

// The second channels swing between +detune and -detune with a half period of SWP updates.
void AdvanceSweep(int swp)
{
    const int k = previewSweepCounter + 1;
    previewSweepCounter = k;
    if (k < swp) {
        previewSweepDirection = 1;
    } else if (k > swp) {
        previewSweepDirection = -1;
    }
    if (k == 2 * swp) previewSweepCounter = 0;
    if (swp == 0) previewSweepDirection = 1;
}

void SetPreviewPitches(int e2p)
{
    const float semitones =
        static_cast<float>(NoteValueOfKey(lastNoteKey) + 12 * entryOctave - 24) + previewArpOffset;
    const float rate = SemitonePower(semitones) - static_cast<float>(e2p) * previewE2pLevel;
    for (int c = 1; c <= 4; ++c) {
        AudioSetChannelPitch(c, rate);
        AudioSetChannelPitch(c + 4, previewDetune / detuneDivisor * static_cast<float>(previewSweepDirection) + rate);
    }
}

}  // namespace

void PreviewShapingStep()
{
    const int instrument = currentInstrument;
    const int swpAmt = InstrumentParam(instrument, kSwpAmt);
    const int swp = swpAmt / 16;
    const int amt = swpAmt % 16;
    const int e2p = InstrumentParam(instrument, kE2p);
    const int spd = InstrumentParam(instrument, kSpd);

    const float gain = AdvanceEnvelope(InstrumentParam(instrument, kEnv));
    for (int c = 1; c <= 8; ++c) AudioSetChannelGain(c, gain);
    if (e2p != 0) previewE2pLevel = previewEnvelope;
    AdvanceArpeggioOffset(spd, InstrumentParam(instrument, kArp1), InstrumentParam(instrument, kArp2), amt);
    AdvanceSweep(swp);
    SetPreviewPitches(e2p);
    previewArpCounter += 1;
    if (previewArpCounter == 3 * previewArpStepTicks) previewArpCounter = 0;
}
