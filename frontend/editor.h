// The edit cursor and the one way a cell is written.
#pragma once
#include "platform/text.h"

inline int cursorRow = 0;     // 1-32 (33 until the next update wraps it)
inline int cursorColumn = 0;  // 1-8: odd = note column, even = volume column of voice (c + 1) / 2
inline int upRepeatCounter = 0;
inline int downRepeatCounter = 0;
inline String lastNoteKey;

// text with the character at 1-based position replaced by `with`.
String ReplaceCharAt(const String& text, int position, const String& with);

void InitEditorGlobals();
