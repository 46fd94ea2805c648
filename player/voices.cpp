/*
 * Holds the voices' shared state and turns semitone values into channel playback. InitVoiceGlobals
 * resets every voice, clears the sample pointers and switches all voices on. WaveSamples picks the
 * sample pair for an instrument's waveform. PlayNote then pitches both of a voice's channels,
 * offsetting the second by the detune, and restarts them only on a trigger.
 */
#include "player/voices.h"

#include <cmath>

#include "song/cell_codecs.h"

void InitVoiceGlobals()
{
    for (VoiceState& voice : voiceStates) {
        voice.soundA = voice.soundB = nullptr;
        voice.cellNote = voice.lastRowNote = voice.currentNote = 0.0f;
        voice.arpOffset = voice.slide = 0.0f;
        voice.arpCounter = voice.sweepCounter = voice.sweepDirection = 0;
        voice.envelope = voice.volume = 0.0f;
        voice.rowInstrument = voice.rowOctave = voice.activeInstrument = voice.activeOctave = 0;
        voice.detune = voice.e2pLevel = 0.0f;
        voice.arpStepTicks = 0;
    }
    // Each sample stays null until loading sets it, and PlayNote skips a null one.
    sampleRamp64 = sampleRampB64 = sampleRampC64 = sampleSaw64 = nullptr;
    sampleFx2b = sampleTri64 = sampleHNoise = nullptr;
    // Every voice starts switched on.
    for (float& on : voiceOn) on = 1.0f;
}

bool WaveSamples(int wav, c_Sound*& soundA, c_Sound*& soundB)
{
    switch (wav) {
    case 1: soundA = sampleRampB64; soundB = sampleSaw64; return true;
    case 2: soundA = sampleRampC64; soundB = sampleSaw64; return true;
    case 3: soundA = sampleRamp64; soundB = sampleSaw64; return true;
    case 4: soundA = sampleTri64; soundB = sampleNone; return true;
    case 5: soundA = sampleRampB64; soundB = sampleNone; return true;
    case 6: soundA = sampleFx2b; soundB = sampleNone; return true;
    case 7: soundA = sampleHNoise; soundB = sampleNone; return true;
    default: return false;
    }
}

// Example: 12 semitones give a rate of about 2.0, one octave up.
float SemitonePower(double x) { return static_cast<float>(std::pow(semitoneRatio, x)); }

float PlayNote(c_Sound* soundA, int note, int channel, int loop, c_Sound* soundB, float detune, int trigger,
               float pitchAdd, int octave)
{
    // Note-off: "<" at the cell's octave digit.
    if (note == NoteSemitones(noteOff, octave)) {
        AudioStopChannel(channel);
        AudioStopChannel(SecondChannel(channel));
    }
    // Ends note-offs and every cell that holds no real note (slides, breaks, empty cells).
    if (note > kHighestPlayedSemitones) return 0.0f;

    // Example: note value 0 at octave digit 2 is 0 semitones, so the rate is 1.0; with detune 8
    // the second channel runs at 1.0 + 8 / 800 = 1.01.
    const float rate = SemitonePower(note);
    AudioSetChannelPitch(channel, rate + pitchAdd);
    AudioSetChannelPitch(SecondChannel(channel), (pitchAdd + rate) + detune / detuneDivisor);
    // A volume digit "0" re-pitches the running samples without restarting them.
    if (trigger < 1) return 0.0f;

    // Waveforms 4 to 7 have no second sample, so their second channel stays stopped.
    AudioStopChannel(SecondChannel(channel));
    // A null first sample leaves whatever the first channel was already playing running.
    if (soundA != nullptr) AudioPlayOnChannel(soundA, channel, loop);
    if (soundB != nullptr) AudioPlayOnChannel(soundB, SecondChannel(channel), loop);
    return 0.0f;
}

int StopAllVoices()
{
    // Channels 1 to 8: first the four voices' first channels, then their second ones.
    for (int channel = 1; channel <= kVoiceChannels; ++channel) AudioStopChannel(channel);
    return 0;
}
