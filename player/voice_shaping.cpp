/*
 * Shapes every voice once per update, after any row step, by running passes over the shared
 * voiceStates in a fixed order. Each voice's parameters come from the instrument it last latched.
 * The envelope steps first and sets the gain of both channels of a voice, then feeds the pitch
 * pull-down. Arpeggio, sweep and slide state follow, and SetPitches combines them all into each
 * channel's rate.
 */
#include "player/voice_shaping.h"

#include "player/voices.h"
#include "song/cell_codecs.h"
#include "song/song_tables.h"

// The step is envelopeStep divided by env: env 4 adds a quarter of envelopeStep each step.
float EnvelopeAfterStep(float envelope, int env) { return envelope + envelopeStep / static_cast<float>(env); }

namespace {
// The arpeggio's phases, spd steps each: the base note, then +arp1, then +arp2.
enum ArpeggioPhase { kArpBaseNote = 0, kArpFirstInterval = 1, kArpSecondInterval = 2, kArpPhases = 3 };
// With spd 3 the phases start at ticks 0, 3 and 6, and the counter wraps at 9.
constexpr int ArpPhaseStart(ArpeggioPhase phase, int spd) { return phase * spd; }
}  // namespace

// The offset changes only on a phase's first tick and is otherwise handed back unchanged, so it
// holds through the phase. With spd 0 every start is 0, and the second interval wins.
float ArpeggioOffset(float offset, int k, int spd, int arp1, int arp2, int amt)
{
    const float amount = static_cast<float>(amt);
    if (k == ArpPhaseStart(kArpBaseNote, spd)) offset = 0.0f;
    if (k == ArpPhaseStart(kArpFirstInterval, spd)) offset = static_cast<float>(arp1) / arpDivisor * amount;
    if (k == ArpPhaseStart(kArpSecondInterval, spd)) offset = static_cast<float>(arp2) / arpDivisor * amount;
    return offset;
}

int ArpeggioCounterAfterStep(int counter, int spd)
{
    counter = counter + 1;
    return counter == ArpPhaseStart(kArpPhases, spd) ? 0 : counter;
}

// With swp 2 the counter steps through 1 (up), 2 (keeps the last direction), and 3 and 4 (down),
// then wraps to 0.
void SweepStep(int swp, int& counter, int& direction)
{
    // Up for the first half period, down for the second; a period of 0 detunes upward for good.
    const int sweepPeriod = 2 * swp;
    counter = counter + 1;
    if (counter < swp) direction = 1;
    if (counter > swp) direction = -1;
    if (counter == sweepPeriod) counter = 0;
    // This check comes last so that it overrides the -1 that any counter above 0 would give.
    if (sweepPeriod == 0) direction = 1;
}

namespace {

// Each tick a slide moves the pitch by kSlideFactor x volume x slideStep, in that order.
constexpr float kSlideFactor = 8.0f;
// At volume 1, a slide moves the pitch by 8 x 1 x 0.005 = 0.04 per tick.
constexpr float slideStep = 0.005f;

int Param(const VoiceState& voice, int field) { return InstrumentParam(voice.activeInstrument, field); }
int SweepHalfPeriod(const VoiceState& voice) { return UnpackSwpAmt(Param(voice, kSwpAmt)).swp; }
int ArpAmount(const VoiceState& voice) { return UnpackSwpAmt(Param(voice, kSwpAmt)).amt; }

void AdvanceEnvelopes()
{
    for (VoiceState& voice : voiceStates) {
        // ENV 0 makes the step infinite: the note is silenced in this very tick, never NaN.
        if (voice.envelope < 1.0f) voice.envelope = EnvelopeAfterStep(voice.envelope, Param(voice, kEnv));
        // Once volume minus envelope goes negative, both are zeroed, which keeps the voice silent
        // until a new volume digit.
        if (voice.volume - voice.envelope < 0.0f) {
            voice.volume = 0.0f;
            voice.envelope = 0.0f;
        }
    }
}

void SetGains()
{
    for (int v = 1; v <= kVoices; ++v) {
        const VoiceState& voice = voiceStates[v - 1];
        const float gain = voice.volume - voice.envelope;
        AudioSetChannelGain(v, gain);
        AudioSetChannelGain(SecondChannel(v), gain);
    }
}

void CopyEnvelopesToPitch()
{
    for (VoiceState& voice : voiceStates) {
        // Without E2P the level keeps its last value, which SetPitches multiplies by 0.
        if (Param(voice, kE2p) != 0) voice.e2pLevel = voice.envelope;
    }
}

void TakeArpSpeeds()
{
    for (VoiceState& voice : voiceStates) voice.arpStepTicks = Param(voice, kSpd);
}

// This runs before CountArps, so the offset is chosen from the counter as it stood before this
// update's step.
void SetArpOffsets()
{
    for (VoiceState& voice : voiceStates) {
        voice.arpOffset = ArpeggioOffset(voice.arpOffset, voice.arpCounter, voice.arpStepTicks, Param(voice, kArp1),
                                         Param(voice, kArp2), ArpAmount(voice));
    }
}

void CountArps()
{
    for (VoiceState& voice : voiceStates) {
        voice.arpCounter = ArpeggioCounterAfterStep(voice.arpCounter, voice.arpStepTicks);
    }
}

void SweepDetunes()
{
    for (VoiceState& voice : voiceStates) SweepStep(SweepHalfPeriod(voice), voice.sweepCounter, voice.sweepDirection);
}

void Slide()
{
    for (VoiceState& voice : voiceStates) {
        // The slide builds up each update while the last row held a slide code, faster at higher
        // volume. ReadNotes clears it when a row's note lies below noteSlideDown.
        if (voice.lastRowNote == static_cast<float>(noteSlideDown))
            voice.slide = voice.slide - kSlideFactor * voice.volume * slideStep;
        if (voice.lastRowNote == static_cast<float>(noteSlideUp))
            voice.slide = voice.slide + kSlideFactor * voice.volume * slideStep;
    }
}

void SetPitches()
{
    for (int v = 1; v <= kVoices; ++v) {
        const VoiceState& voice = voiceStates[v - 1];
        const float x = NoteSemitones(voice.currentNote, voice.activeOctave) + voice.arpOffset;
        const float rate = SemitonePower(x);
        const float pullDown = static_cast<float>(Param(voice, kE2p)) * voice.e2pLevel;
        // The first channel gets rate plus slide, less E2P times e2pLevel. The second also adds
        // detune/detuneDivisor in the sweep's direction.
        AudioSetChannelPitch(v, (rate + voice.slide) - pullDown);
        AudioSetChannelPitch(SecondChannel(v),
                             ((voice.detune / detuneDivisor) * static_cast<float>(voice.sweepDirection) +
                              (voice.slide + rate)) -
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
