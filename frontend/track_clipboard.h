// Copy and paste of one voice's track of the current pattern.
#pragma once
#include "platform/text.h"

// The copied track: its cells in row order, one text per kind of column.
inline String clipboardNotes;
inline String clipboardVolumes;
inline String clipboardInstruments;
inline String clipboardOctaves;

// Steps 13 and 14 of the editor.
void TrackCopyStep();
void TrackPasteStep();

void InitClipboardGlobals();
