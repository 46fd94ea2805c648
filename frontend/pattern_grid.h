// The pattern lines and the order column, one line of each per pattern row (one draw step).
#pragma once

void DrawPatternGrid();
