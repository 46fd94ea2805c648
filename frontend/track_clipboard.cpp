#include "frontend/track_clipboard.h"

void InitClipboardGlobals()
{
    clipboardNotes = clipboardVolumes = clipboardInstruments = clipboardOctaves = String();
}

// TODO(editor)
void TrackCopyStep() {}
void TrackPasteStep() {}
