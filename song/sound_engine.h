// The application class sits in song/, the lowest layer that defines one of its operations (SaveSong,
// LoadSong), so every layer that defines one reaches it without an upward include. It holds no fields:
// the program's state is its globals. Each operation is defined in the module it belongs to.
#pragma once
#include "platform/app.h"
#include "platform/text.h"

class c_SoundEngine : public c_App {
public:
    int Create() override;  // frontend/sound_engine.cpp
    int Update() override;  // frontend/update_cycle.cpp
    int Render() override;  // frontend/screen.cpp

    float PlayerTick();     // player/sequencer.cpp
    void EditorUpdate();    // frontend/editor.cpp
    String SaveSong(const String& name);  // song/song_file.cpp
    String LoadSong();                    // song/song_file.cpp
};
