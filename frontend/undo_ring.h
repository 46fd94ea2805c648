// Snapshots of the 16 song columns.
#pragma once
#include "platform/array.h"
#include "platform/text.h"

constexpr int kUndoSlots = 32;

inline Array<String> undoRing[16];
inline Array<String>& undoNoteColumn1 = undoRing[0];
inline Array<String>& undoNoteColumn2 = undoRing[1];
inline Array<String>& undoNoteColumn3 = undoRing[2];
inline Array<String>& undoNoteColumn4 = undoRing[3];
inline Array<String>& undoVolumeColumn1 = undoRing[4];
inline Array<String>& undoVolumeColumn2 = undoRing[5];
inline Array<String>& undoVolumeColumn3 = undoRing[6];
inline Array<String>& undoVolumeColumn4 = undoRing[7];
inline Array<String>& undoInstrumentColumn1 = undoRing[8];
inline Array<String>& undoInstrumentColumn2 = undoRing[9];
inline Array<String>& undoInstrumentColumn3 = undoRing[10];
inline Array<String>& undoInstrumentColumn4 = undoRing[11];
inline Array<String>& undoOctaveColumn1 = undoRing[12];
inline Array<String>& undoOctaveColumn2 = undoRing[13];
inline Array<String>& undoOctaveColumn3 = undoRing[14];
inline Array<String>& undoOctaveColumn4 = undoRing[15];

inline int undoIndex = 0;  // slot of the newest snapshot
// How many steps back from undoIndex still reach a snapshot (0 to 31).
inline int undoDepth = 0;

void PushUndo();
// The undo box: one snapshot back, its columns put into the song.
void UndoRestore();

void InitUndoGlobals();
