// The four voices: per-voice state, waveform samples, voice switches and note playing.
#pragma once
#include "platform/audio/audio.h"
#include "song/song_tables.h"

// A voice's state between ticks; InitVoiceGlobals gives every field its initial value. The sweep's
// period is no field: SweepStep takes it from the half period on every step.
struct VoiceState {
    c_Sound* soundA;
    c_Sound* soundB;
    float cellNote;
    float lastRowNote;
    float currentNote;
    float arpOffset;
    float slide;
    int arpCounter;
    int sweepCounter;
    int sweepDirection;
    float envelope;
    float volume;
    int rowInstrument;
    int rowOctave;
    int activeInstrument;
    int activeOctave;
    float detune;
    float e2pLevel;
    int arpStepTicks;
};
// Voice v (1 to kVoices) is voiceStates[v - 1] and plays on channels v and SecondChannel(v).
inline VoiceState voiceStates[kVoices];

// The waveform samples, loaded by Create; null when a file could not be loaded.
inline c_Sound* sampleRamp64;
inline c_Sound* sampleRampB64;
inline c_Sound* sampleRampC64;
inline c_Sound* sampleSaw64;
inline c_Sound* sampleFx2b;
inline c_Sound* sampleTri64;
inline c_Sound* sampleHNoise;
inline c_Sound* const sampleNone = nullptr;  // never assigned

// The waveforms: WAV 1 to kWaveforms.
constexpr int kWaveforms = 7;
// The pair of samples of waveform `wav`; false (pair untouched) for any other value.
bool WaveSamples(int wav, c_Sound*& soundA, c_Sound*& soundB);

// Voice switches, voice v's at voiceOn[v - 1]: 1.0 on, 0.0 off.
inline float voiceOn[kVoices];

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

// Voice v sounds on channel v and on its second channel, which plays waveform B and the detune:
// the voices' first channels come first, then their second ones.
constexpr int SecondChannel(int channel) { return channel + kVoices; }
constexpr int kChannelsPerVoice = 2;
constexpr int kVoiceChannels = kChannelsPerVoice * kVoices;  // channels 1 to kVoiceChannels

// semitoneRatio to the power x, computed in double and rounded to float.
float SemitonePower(double x);

// Starts or re-pitches one voice on `channel` and SecondChannel(`channel`); `note` is already in
// semitones (NoteSemitones). Always returns 0: callers keep the framework's habit of a result
// and no caller reads it, so it must stay 0 rather than grow a meaning.
float PlayNote(c_Sound* soundA, int note, int channel, int loop, c_Sound* soundB, float detune, int trigger,
               float pitchAdd, int octave);
// Stops channels 1 to kVoiceChannels; returns 0, like PlayNote.
int StopAllVoices();

void InitVoiceGlobals();
