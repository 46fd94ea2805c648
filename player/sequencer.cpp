#include "player/sequencer.h"

#include "player/voice_shaping.h"
#include "player/voices.h"
#include "song/cell_codecs.h"
#include "song/song_tables.h"

void RecomputePatternBase() { patternBase = orderList[orderPosition] * kPatternRows; }

void InitSequencerGlobals()
{
    tickCounter = 0;
    patternRow = 0;
    orderPosition = 0;
    patternBase = 0;
}

namespace {

// What one step of a volume digit is worth: digit 8 plays at volume 1.
constexpr float volumeStep = 0.125f;

void ReadNotes(int c)
{
    for (int v = 1; v <= kVoices; ++v) {
        VoiceState& voice = voiceStates[v - 1];
        voice.cellNote = static_cast<float>(NoteValueAt(NoteColumn(v), c));
        if (voice.cellNote < static_cast<float>(noteSlideDown)) {
            voice.currentNote = voice.cellNote;
            voice.arpOffset = 0.0f;
            voice.slide = 0.0f;
            voice.arpCounter = 0;
            voice.sweepCounter = 0;
            voice.envelope = 0.0f;
        }
    }
}

void ReadInstruments(int c)
{
    for (int v = 1; v <= kVoices; ++v) voiceStates[v - 1].rowInstrument = HexDigitAt(InstrumentColumn(v), c);
}

// Each voice's volume digit is also the trigger of its PlayNote.
void ReadVolumes(int c, int (&digits)[kVoices])
{
    for (int v = 1; v <= kVoices; ++v) {
        const int d = HexDigitAt(VolumeColumn(v), c);
        digits[v - 1] = d;
        // The switch acts only here, so a voice switched off falls silent at its next volume digit.
        if (d != 0) voiceStates[v - 1].volume = static_cast<float>(d) * volumeStep * voiceOn[v - 1];
    }
}

void ReadOctaves(int c)
{
    for (int v = 1; v <= kVoices; ++v) voiceStates[v - 1].rowOctave = DecimalDigitAt(OctaveColumn(v), c);
}

void ChooseWaveforms()
{
    for (VoiceState& voice : voiceStates)
        WaveSamples(InstrumentParam(voice.rowInstrument, kWav), voice.soundA, voice.soundB);
}

void TakeDetunes()
{
    for (VoiceState& voice : voiceStates) {
        if (voice.rowInstrument != 0) voice.detune = static_cast<float>(InstrumentParam(voice.rowInstrument, kPwm));
    }
}

void PlayRow(const int (&volumeDigits)[kVoices])
{
    for (int v = 1; v <= kVoices; ++v) {
        VoiceState& voice = voiceStates[v - 1];
        const int note = static_cast<int>(NoteSemitones(voice.cellNote, voice.rowOctave));
        PlayNote(voice.soundA, note, v, 1, voice.soundB, voice.detune, volumeDigits[v - 1], voice.arpOffset,
                 voice.rowOctave);
    }
}

// A row without an instrument digit keeps the instrument and the octave the voice sounds in.
void LatchInstruments()
{
    for (VoiceState& voice : voiceStates) {
        if (voice.rowInstrument != 0) voice.activeInstrument = voice.rowInstrument;
    }
    for (VoiceState& voice : voiceStates) {
        if (voice.rowInstrument != 0) voice.activeOctave = voice.rowOctave;
    }
}

void KeepRowNotes()
{
    for (VoiceState& voice : voiceStates) voice.lastRowNote = voice.cellNote;
}

void NextPosition()
{
    ++orderPosition;
    // An equality: a play started beyond the song length runs on to 255 and then starts over at 0.
    if (orderPosition == songLengthRows / kPatternRows || orderPosition >= kOrderEntries) orderPosition = 0;
    patternRow = 0;
}

void AdvancePosition()
{
    bool patternBreak = false;
    for (const VoiceState& voice : voiceStates) {
        if (voice.cellNote == static_cast<float>(notePatternBreak)) patternBreak = true;
    }
    if (patternBreak) {
        NextPosition();
        return;
    }
    ++patternRow;
    if (patternRow == kPatternRows) NextPosition();
}

void StepRow()
{
    const int c = patternBase + patternRow;
    ReadNotes(c);
    ReadInstruments(c);
    int volumeDigits[kVoices];
    ReadVolumes(c, volumeDigits);
    ReadOctaves(c);
    ChooseWaveforms();
    TakeDetunes();
    PlayRow(volumeDigits);
    LatchInstruments();
    KeepRowNotes();
    AdvancePosition();
    tickCounter = 1;
}

}  // namespace

float RunPlayerTick()
{
    if (tickCounter == songSpeed)
        StepRow();
    else
        ++tickCounter;
    ShapeVoices();
    return 0.0f;
}
