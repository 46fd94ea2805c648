// The editor's own state: how long the Up and Down keys have been held.
#pragma once

inline int upRepeatCounter = 0;
inline int downRepeatCounter = 0;

void InitEditorGlobals();
