#include "frontend/pattern_grid.h"

// TODO(screen)
void DrawPatternGrid() {}
