#include "frontend/editor.h"

#include "song/sound_engine.h"

void InitEditorGlobals()
{
    cursorRow = 0;
    cursorColumn = 0;
    upRepeatCounter = 0;
    downRepeatCounter = 0;
    lastNoteKey = String();
}

String ReplaceCharAt(const String& text, int position, const String& with)
{
    return TextConcat(TextConcat(TextSlice(text, 0, position - 1), with), TextSlice(text, position, TextLength(text)));
}

// TODO(editor)
void c_SoundEngine::EditorUpdate() {}
