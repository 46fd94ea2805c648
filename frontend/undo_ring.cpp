#include "frontend/undo_ring.h"

void InitUndoGlobals()
{
    for (Array<String>& slots : undoRing) slots = Array<String>(kUndoSlots);
    undoIndex = 0;
    undoDepth = 0;
}

// TODO(playback)
void PushUndo() {}
void UndoRestore() {}
