// Home, save and load commands and the order list keys: five of the steps that EditorUpdate runs.
#pragma once

class c_SoundEngine;

void HomeButtonStep();
void SaveCommandStep(c_SoundEngine& engine);
void LoadCommandStep(c_SoundEngine& engine);
void OrderListStep();
void SongPositionStep();
