// Song position of the player.
#pragma once

inline int tickCounter;    // updates since the last row step
inline int patternRow;     // the row the next row step plays, 0-31
inline int orderPosition;  // current song position, 0-255
inline int patternBase;    // orderList[orderPosition] * kPatternRows: RecomputePatternBase

void InitSequencerGlobals();

// patternBase from orderList and orderPosition: after every tick, and when a key moves the position.
void RecomputePatternBase();

// One update of play mode: the row step when it is due, then the shaping of the eight channels.
// Returns 0: the application object's PlayerTick hands the value on.
float RunPlayerTick();
