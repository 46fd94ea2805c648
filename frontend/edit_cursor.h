// The edit cursor: a cell of the pattern grid, moved by the editor, read by the screen and the track clipboard.
#pragma once

inline int cursorRow = 0;     // 1-32 (33 until the next update wraps it)
inline int cursorColumn = 0;  // 1-8: odd = note column, even = volume column of voice (c + 1) / 2
