// The save and load commands: F11, F12 and their buttons, two of the steps that EditorUpdate runs.
#pragma once

class c_SoundEngine;

void SaveCommandStep(c_SoundEngine& engine);
void LoadCommandStep(c_SoundEngine& engine);
