// The save and load commands: F11, F12 and their buttons (steps 4 and 5 of the editor).
#pragma once

class c_SoundEngine;

void SaveCommandStep(c_SoundEngine& engine);
void LoadCommandStep(c_SoundEngine& engine);
