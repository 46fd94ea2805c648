// Snapshots of the 16 song columns.
#pragma once
#include "platform/files/array.h"
#include "platform/files/text.h"
#include "song/song_tables.h"

constexpr int kUndoSlots = 32;

// undoRing[k] holds the snapshots of songColumns[k], one a slot: undoRing[0] those of noteColumn1,
// undoRing[15] those of octaveColumn4.
inline Array<String> undoRing[kSongColumns];

inline int undoIndex;  // slot of the newest snapshot
// How many steps back from undoIndex still reach a snapshot (0 to 31).
inline int undoDepth;

void PushUndo();
// The undo box: one snapshot back, its columns put into the song.
void UndoRestore();

void InitUndoGlobals();
