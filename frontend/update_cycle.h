// The update callback (c_SoundEngine::Update) owns the mode, the status line, the keyboard
// layout and the name-entry flags (all in tracker_state.h); this gives them their initial values.
#pragma once

void InitUpdateCycleGlobals();
