// The 32 pattern lines and the order column (one draw step).
#pragma once

void DrawPatternGrid();
