// Home, save and load commands and the order list keys (steps 3, 4, 5, 7 and 9 of the editor).
#pragma once

class c_SoundEngine;

void HomeButtonStep();
void SaveCommandStep(c_SoundEngine& engine);
void LoadCommandStep(c_SoundEngine& engine);
void OrderListStep();
void SongPositionStep();
