// The four voices: per-voice state, waveform samples, voice switches and note playing.
#pragma once
#include "platform/audio.h"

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
    int sweepPeriod = 8;
};
// Voice v (1-4) is voiceStates[v - 1]; it plays on channels v and v + 4.
inline VoiceState voiceStates[4];
// Each field under its per-voice name too (envelope1 is voice 1's envelope, and so on).
inline c_Sound *&soundA1 = voiceStates[0].soundA, *&soundA2 = voiceStates[1].soundA, *&soundA3 = voiceStates[2].soundA, *&soundA4 = voiceStates[3].soundA;
inline c_Sound *&soundB1 = voiceStates[0].soundB, *&soundB2 = voiceStates[1].soundB, *&soundB3 = voiceStates[2].soundB, *&soundB4 = voiceStates[3].soundB;
inline float &cellNote1 = voiceStates[0].cellNote, &cellNote2 = voiceStates[1].cellNote, &cellNote3 = voiceStates[2].cellNote, &cellNote4 = voiceStates[3].cellNote;
inline float &lastRowNote1 = voiceStates[0].lastRowNote, &lastRowNote2 = voiceStates[1].lastRowNote, &lastRowNote3 = voiceStates[2].lastRowNote, &lastRowNote4 = voiceStates[3].lastRowNote;
inline float &currentNote1 = voiceStates[0].currentNote, &currentNote2 = voiceStates[1].currentNote, &currentNote3 = voiceStates[2].currentNote, &currentNote4 = voiceStates[3].currentNote;
inline float &arpOffset1 = voiceStates[0].arpOffset, &arpOffset2 = voiceStates[1].arpOffset, &arpOffset3 = voiceStates[2].arpOffset, &arpOffset4 = voiceStates[3].arpOffset;
inline float &slide1 = voiceStates[0].slide, &slide2 = voiceStates[1].slide, &slide3 = voiceStates[2].slide, &slide4 = voiceStates[3].slide;
inline int &arpCounter1 = voiceStates[0].arpCounter, &arpCounter2 = voiceStates[1].arpCounter, &arpCounter3 = voiceStates[2].arpCounter, &arpCounter4 = voiceStates[3].arpCounter;
inline int &sweepCounter1 = voiceStates[0].sweepCounter, &sweepCounter2 = voiceStates[1].sweepCounter, &sweepCounter3 = voiceStates[2].sweepCounter, &sweepCounter4 = voiceStates[3].sweepCounter;
inline int &sweepDirection1 = voiceStates[0].sweepDirection, &sweepDirection2 = voiceStates[1].sweepDirection, &sweepDirection3 = voiceStates[2].sweepDirection, &sweepDirection4 = voiceStates[3].sweepDirection;
inline float &envelope1 = voiceStates[0].envelope, &envelope2 = voiceStates[1].envelope, &envelope3 = voiceStates[2].envelope, &envelope4 = voiceStates[3].envelope;
inline float &volume1 = voiceStates[0].volume, &volume2 = voiceStates[1].volume, &volume3 = voiceStates[2].volume, &volume4 = voiceStates[3].volume;
inline int &rowInstrument1 = voiceStates[0].rowInstrument, &rowInstrument2 = voiceStates[1].rowInstrument, &rowInstrument3 = voiceStates[2].rowInstrument, &rowInstrument4 = voiceStates[3].rowInstrument;
inline int &rowOctave1 = voiceStates[0].rowOctave, &rowOctave2 = voiceStates[1].rowOctave, &rowOctave3 = voiceStates[2].rowOctave, &rowOctave4 = voiceStates[3].rowOctave;
inline int &activeInstrument1 = voiceStates[0].activeInstrument, &activeInstrument2 = voiceStates[1].activeInstrument, &activeInstrument3 = voiceStates[2].activeInstrument, &activeInstrument4 = voiceStates[3].activeInstrument;
inline int &activeOctave1 = voiceStates[0].activeOctave, &activeOctave2 = voiceStates[1].activeOctave, &activeOctave3 = voiceStates[2].activeOctave, &activeOctave4 = voiceStates[3].activeOctave;
inline float &detune1 = voiceStates[0].detune, &detune2 = voiceStates[1].detune, &detune3 = voiceStates[2].detune, &detune4 = voiceStates[3].detune;
inline float &e2pLevel1 = voiceStates[0].e2pLevel, &e2pLevel2 = voiceStates[1].e2pLevel, &e2pLevel3 = voiceStates[2].e2pLevel, &e2pLevel4 = voiceStates[3].e2pLevel;
inline int &arpStepTicks1 = voiceStates[0].arpStepTicks, &arpStepTicks2 = voiceStates[1].arpStepTicks, &arpStepTicks3 = voiceStates[2].arpStepTicks, &arpStepTicks4 = voiceStates[3].arpStepTicks;
inline int &sweepPeriod1 = voiceStates[0].sweepPeriod, &sweepPeriod2 = voiceStates[1].sweepPeriod, &sweepPeriod3 = voiceStates[2].sweepPeriod, &sweepPeriod4 = voiceStates[3].sweepPeriod;

// The waveform samples, loaded by Create; null when a file could not be loaded.
inline c_Sound* sampleRamp64 = nullptr;
inline c_Sound* sampleRampB64 = nullptr;
inline c_Sound* sampleRampC64 = nullptr;
inline c_Sound* sampleSaw64 = nullptr;
inline c_Sound* sampleFx2b = nullptr;
inline c_Sound* sampleTri64 = nullptr;
inline c_Sound* sampleHNoise = nullptr;
inline c_Sound* const sampleNone = nullptr;  // never assigned

// The pair of samples of waveform `wav` 1-7; false (pair untouched) for any other value.
bool WaveSamples(int wav, c_Sound*& soundA, c_Sound*& soundB);

// Voice switches: 1.0 on, 0.0 off.
inline float voiceOn[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline float& voiceOn1 = voiceOn[0];
inline float& voiceOn2 = voiceOn[1];
inline float& voiceOn3 = voiceOn[2];
inline float& voiceOn4 = voiceOn[3];

constexpr double semitoneRatio = 1.0594631433486938;
constexpr float detuneDivisor = 800.0f;

// semitoneRatio to the power x, computed in double and rounded to float.
float SemitonePower(double x);

float PlayNote(c_Sound* soundA, int note, int channel, int loop, c_Sound* soundB, float detune, int trigger,
               float pitchAdd, int octave);
int StopAllVoices();

void InitVoiceGlobals();
