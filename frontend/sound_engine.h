// The application object: the framework's three callbacks and the tracker's four operations.
// It holds no fields (the program's state is its globals). The work of one player tick and of
// saving and loading a song belongs to the layers below; those members hand it on.
#pragma once
#include "platform/loop/app.h"
#include "platform/files/text.h"

class c_SoundEngine : public c_App {
public:
    int Create() override;  // sound_engine.cpp
    int Update() override;  // update_cycle.cpp
    int Render() override;  // screen.cpp

    float PlayerTick();                   // RunPlayerTick (player/sequencer.h)
    void EditorUpdate();                  // editor.cpp
    String SaveSong(const String& name);  // SaveSongFile (song/song_file.h)
    String LoadSong();                    // LoadSongFile (song/song_file.h)
};
