// Copy and paste of one voice's track of the current pattern.
#pragma once
#include "platform/files/text.h"

// The copied track: its cells in row order, one text per kind of column.
inline String clipboardNotes;
inline String clipboardVolumes;
inline String clipboardInstruments;
inline String clipboardOctaves;

// In EditorUpdate after VolumeDigitStep; a paste comes before the NoteEntryStep of its update.
void TrackCopyStep();
void TrackPasteStep();

void InitClipboardGlobals();
