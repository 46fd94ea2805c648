#include "frontend/note_preview.h"

#include "frontend/spin_controls.h"
#include "player/voice_shaping.h"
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
    PlayNote(previewSoundA, NoteSemitones(NoteValueOfKey(key), entryOctave), voice, 1, previewSoundB, previewDetune, 1,
             0.0f, entryOctave);
}

namespace {

// Returns the gain 1 - envelope; the envelope stops at exactly 1, silent until the next restart.
float AdvanceEnvelope(int env)
{
    const float e = EnvelopeAfterStep(previewEnvelope, env);
    if (e > 1.0f) {
        previewEnvelope = 1.0f;
        return 0.0f;
    }
    previewEnvelope = e;
    return 1.0f - e;
}

void SetPreviewPitches(int e2p)
{
    const float semitones = static_cast<float>(NoteSemitones(NoteValueOfKey(lastNoteKey), entryOctave)) + previewArpOffset;
    const float rate = SemitonePower(semitones) - static_cast<float>(e2p) * previewE2pLevel;
    for (int c = 1; c <= kVoices; ++c) {
        AudioSetChannelPitch(c, rate);
        AudioSetChannelPitch(SecondChannel(c), previewDetune / detuneDivisor * static_cast<float>(previewSweepDirection) + rate);
    }
}

}  // namespace

// The player's steps, but apart from its shaping on purpose: with no volume and no slide the envelope
// stops at 1 instead of being cut by the volume, and the pitch takes E2P off the rate before the detune
// is added, which rounds differently from the player's order.
void PreviewShapingStep()
{
    const int instrument = currentInstrument;
    const SwpAmt swpAmt = UnpackSwpAmt(InstrumentParam(instrument, kSwpAmt));
    const int swp = swpAmt.swp;
    const int amt = swpAmt.amt;
    const int e2p = InstrumentParam(instrument, kE2p);
    const int spd = InstrumentParam(instrument, kSpd);

    const float gain = AdvanceEnvelope(InstrumentParam(instrument, kEnv));
    for (int c = 1; c <= kVoiceChannels; ++c) AudioSetChannelGain(c, gain);
    if (e2p != 0) previewE2pLevel = previewEnvelope;
    previewArpStepTicks = spd;
    previewArpOffset = ArpeggioOffset(previewArpOffset, previewArpCounter, spd, InstrumentParam(instrument, kArp1),
                                      InstrumentParam(instrument, kArp2), amt);
    SweepStep(swp, previewSweepCounter, previewSweepDirection);
    SetPreviewPitches(e2p);
    previewArpCounter = ArpeggioCounterAfterStep(previewArpCounter, previewArpStepTicks);
}
