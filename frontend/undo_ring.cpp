#include "frontend/undo_ring.h"

#include "song/song_tables.h"

void InitUndoGlobals()
{
    for (Array<String>& slots : undoRing) slots = Array<String>(kUndoSlots);
    undoIndex = 0;
    undoDepth = 0;
}

void PushUndo()
{
    undoIndex = undoIndex + 1;
    if (undoIndex > kUndoSlots - 1) undoIndex = 0;
    // Once the ring is full the push overwrites the oldest snapshot, so the depth stays at 31.
    if (undoDepth < kUndoSlots - 1) undoDepth = undoDepth + 1;
    for (int k = 0; k < kSongColumns; ++k) undoRing[k][undoIndex] = songColumns[k];
}

void UndoRestore()
{
    // Steps back across slot 0 into slot 31 while an older snapshot remains; with none left
    // the newest one is put back again, as at the start of the ring.
    if (undoDepth > 0) {
        undoIndex = undoIndex - 1;
        if (undoIndex < 0) undoIndex = kUndoSlots - 1;
        undoDepth = undoDepth - 1;
    }
    for (int k = 0; k < kSongColumns; ++k) songColumns[k] = undoRing[k][undoIndex];
}
