// The per-tick shaping of the eight channels, and the steps of it that the note preview
// shapes its one voice by as well.
#pragma once

constexpr float envelopeStep = 0.1f;
constexpr float arpDivisor = 15.0f;

// The second half of every tick: envelope, gain, arpeggio, sweep, slide and pitch of the eight channels.
void ShapeVoices();

// The envelope one step on, for an instrument with ENV env; ENV 0 makes the step infinite.
float EnvelopeAfterStep(float envelope, int env);
// The arpeggio offset at counter k: base note, then +arp1 and +arp2 (scaled by AMT) for spd steps
// each; with spd 0 the last test wins.
float ArpeggioOffset(float offset, int k, int spd, int arp1, int arp2, int amt);
// The arpeggio counter one step on; it wraps after 3 x spd steps.
int ArpeggioCounterAfterStep(int counter, int spd);
// One step of the detune sweep with a half period of swp steps.
void SweepStep(int swp, int& counter, int& direction);
