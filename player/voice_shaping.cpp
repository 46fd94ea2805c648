// The per-tick half of PlayerTick: envelope, gain, arpeggio, sweep, slide and pitch of the eight channels.
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/cell_codecs.h"
#include "song/song_tables.h"

namespace {

constexpr float envelopeStep = 0.1f;
constexpr float arpDivisor = 15.0f;
constexpr float slideFactor = 8.0f;
constexpr float slideStep = 0.005f;
constexpr float noteOffset = 24.0f;

int Param(const VoiceState& voice, int field) { return InstrumentParam(voice.activeInstrument, field); }
int SweepHalfPeriod(const VoiceState& voice) { return Param(voice, kSwpAmt) / 16; }
int ArpAmount(const VoiceState& voice) { return Param(voice, kSwpAmt) % 16; }

void AdvanceEnvelopes()
{
    for (VoiceState& voice : voiceStates) {
        // ENV 0 makes the step infinite: the note is silenced in this very tick, never NaN.
        if (voice.envelope < 1.0f) voice.envelope = voice.envelope + envelopeStep / static_cast<float>(Param(voice, kEnv));
        if (voice.volume - voice.envelope < 0.0f) {
            voice.volume = 0.0f;
            voice.envelope = 0.0f;
        }
    }
}

void SetGains()
{
    for (int v = 1; v <= 4; ++v) {
        const VoiceState& voice = voiceStates[v - 1];
        const float gain = voice.volume - voice.envelope;
        AudioSetChannelGain(v, gain);
        AudioSetChannelGain(v + 4, gain);
    }
}

void CopyEnvelopesToPitch()
{
    for (VoiceState& voice : voiceStates) {
        if (Param(voice, kE2p) != 0) voice.e2pLevel = voice.envelope;
    }
}

void TakeArpSpeeds()
{
    for (VoiceState& voice : voiceStates) voice.arpStepTicks = Param(voice, kSpd);
}

void SetArpOffsets()
{
    for (VoiceState& voice : voiceStates) {
        const int k = voice.arpCounter;
        const int s = voice.arpStepTicks;
        const float amount = static_cast<float>(ArpAmount(voice));
        // With SPD 0 all three hold at once and the second interval wins.
        if (k == 0) voice.arpOffset = 0.0f;
        if (k == s) voice.arpOffset = static_cast<float>(Param(voice, kArp1)) / arpDivisor * amount;
        if (k == 2 * s) voice.arpOffset = static_cast<float>(Param(voice, kArp2)) / arpDivisor * amount;
    }
}

void CountArps()
{
    for (VoiceState& voice : voiceStates) {
        voice.arpCounter = voice.arpCounter + 1;
        if (voice.arpCounter == 3 * voice.arpStepTicks) voice.arpCounter = 0;
    }
}

void SweepDetunes()
{
    for (VoiceState& voice : voiceStates) {
        const int h = SweepHalfPeriod(voice);
        voice.sweepPeriod = 2 * h;
        voice.sweepCounter = voice.sweepCounter + 1;
        if (voice.sweepCounter < h) voice.sweepDirection = 1;
        if (voice.sweepCounter > h) voice.sweepDirection = -1;
        if (voice.sweepCounter == voice.sweepPeriod) voice.sweepCounter = 0;
        if (voice.sweepPeriod == 0) voice.sweepDirection = 1;
    }
}

void Slide()
{
    for (VoiceState& voice : voiceStates) {
        if (voice.lastRowNote == static_cast<float>(noteSlideDown))
            voice.slide = voice.slide - slideFactor * voice.volume * slideStep;
        if (voice.lastRowNote == static_cast<float>(noteSlideUp))
            voice.slide = voice.slide + slideFactor * voice.volume * slideStep;
    }
}

void SetPitches()
{
    for (int v = 1; v <= 4; ++v) {
        const VoiceState& voice = voiceStates[v - 1];
        const float x = (voice.currentNote - noteOffset) + static_cast<float>(12 * voice.activeOctave) + voice.arpOffset;
        const float rate = SemitonePower(x);
        const float pullDown = static_cast<float>(Param(voice, kE2p)) * voice.e2pLevel;
        AudioSetChannelPitch(v, (rate + voice.slide) - pullDown);
        AudioSetChannelPitch(
            v + 4, ((voice.detune / detuneDivisor) * static_cast<float>(voice.sweepDirection) + (voice.slide + rate)) -
                       pullDown);
    }
}

}  // namespace

void ShapeVoices()
{
    AdvanceEnvelopes();
    SetGains();
    CopyEnvelopesToPitch();
    TakeArpSpeeds();
    SetArpOffsets();
    CountArps();
    SweepDetunes();
    Slide();
    SetPitches();
}
