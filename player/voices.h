// The four voices: per-voice state, waveform samples, voice switches and note playing.
#pragma once
#include "platform/audio/audio.h"

struct VoiceState {
    c_Sound* soundA = nullptr;
    c_Sound* soundB = nullptr;
    float cellNote = 0.0f;
    float lastRowNote = 0.0f;
    float currentNote = 0.0f;
    float arpOffset = 0.0f;
    float slide = 0.0f;
    int arpCounter = 0;
    int sweepCounter = 0;
    int sweepDirection = 0;
    float envelope = 0.0f;
    float volume = 0.0f;
    int rowInstrument = 0;
    int rowOctave = 0;
    int activeInstrument = 0;
    int activeOctave = 0;
    float detune = 0.0f;
    float e2pLevel = 0.0f;
    int arpStepTicks = 0;
    // Twice the sweep's half period, written by every sweep step and read nowhere: it stays so that
    // the record shows a voice's whole sweep state (8 until the first tick), as debugging wants.
    int sweepPeriod = 8;

    bool operator==(const VoiceState&) const = default;
};
// Voice v (1-4) is voiceStates[v - 1] and plays on channels v and SecondChannel(v).
inline VoiceState voiceStates[4];

// The waveform samples, loaded by Create; null when a file could not be loaded.
inline c_Sound* sampleRamp64;
inline c_Sound* sampleRampB64;
inline c_Sound* sampleRampC64;
inline c_Sound* sampleSaw64;
inline c_Sound* sampleFx2b;
inline c_Sound* sampleTri64;
inline c_Sound* sampleHNoise;
inline c_Sound* const sampleNone = nullptr;  // never assigned

// The pair of samples of waveform `wav` 1-7; false (pair untouched) for any other value.
bool WaveSamples(int wav, c_Sound*& soundA, c_Sound*& soundB);

// Voice switches, voice v's at voiceOn[v - 1]: 1.0 on, 0.0 off.
inline float voiceOn[4];

constexpr double semitoneRatio = 1.0594631433486938;

// The pitch rule: note value n in a cell with octave digit d sounds n - 24 + 12d semitones away
// from the samples' own pitch, so "y" at octave digit 2 (C-2) plays a sample at its own rate.
constexpr int kNoteAtSampleRate = 24;  // the note value that does so at octave digit 0
constexpr int kSemitonesPerOctave = 12;
constexpr int NoteSemitones(int note, int octave) { return note - kNoteAtSampleRate + kSemitonesPerOctave * octave; }
// The same in 32-bit floats, in the order the player rounds in.
constexpr float NoteSemitones(float note, int octave)
{
    return (note - static_cast<float>(kNoteAtSampleRate)) + static_cast<float>(kSemitonesPerOctave * octave);
}
// PlayNote sounds nothing above this: note-offs, slides, breaks and empty cells land higher at
// every octave digit (the lowest of them, a slide down at digit 0, at 103).
constexpr int kHighestPlayedSemitones = 43;
constexpr float detuneDivisor = 800.0f;

// Voice v sounds on channel v and on its second channel, which plays waveform B and the detune.
constexpr int SecondChannel(int channel) { return channel + 4; }

// semitoneRatio to the power x, computed in double and rounded to float.
float SemitonePower(double x);

// Starts or re-pitches one voice on `channel` and SecondChannel(`channel`); `note` is already in
// semitones (NoteSemitones). Always returns 0: callers keep the framework's habit of a result
// and no caller reads it, so it must stay 0 rather than grow a meaning.
float PlayNote(c_Sound* soundA, int note, int channel, int loop, c_Sound* soundB, float detune, int trigger,
               float pitchAdd, int octave);
// Stops channels 1 to 8; returns 0, like PlayNote.
int StopAllVoices();

void InitVoiceGlobals();
