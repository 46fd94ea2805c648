// The editor's own state: how long the Up and Down keys have been held. InitEditorGlobals also
// resets the edit cursor, which the editor moves.
#pragma once

inline int upRepeatCounter;
inline int downRepeatCounter;

void InitEditorGlobals();
