#include "frontend/order_commands.h"

#include "song/sound_engine.h"

// TODO(song files)
void HomeButtonStep() {}
void SaveCommandStep(c_SoundEngine&) {}
void LoadCommandStep(c_SoundEngine&) {}
void OrderListStep() {}
void SongPositionStep() {}
