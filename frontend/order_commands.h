// The home button and the order list keys: the song position and the order list's entries
// (steps 3, 7 and 9 of the editor).
#pragma once

void HomeButtonStep();
void OrderListStep();
void SongPositionStep();
