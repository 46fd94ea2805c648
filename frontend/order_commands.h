// The home button and the order list keys: the song position and the order list's entries,
// three of the steps that EditorUpdate runs.
#pragma once

void HomeButtonStep();
void OrderListStep();
void SongPositionStep();
