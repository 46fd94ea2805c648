#include "frontend/note_preview.h"

void InitPreviewGlobals()
{
    previewSoundA = previewSoundB = nullptr;
    previewDetune = previewEnvelope = previewE2pLevel = previewArpOffset = 0.0f;
    previewArpCounter = previewArpStepTicks = previewSweepCounter = previewSweepDirection = 0;
}

// TODO(editor)
void PreviewSamplesStep() {}
void PreviewRestart() {}
void PreviewNote(int, const String&) {}
void PreviewShapingStep() {}
