// The note preview: typed notes sound at once in edit and standby mode.
#pragma once
#include "platform/audio/audio.h"
#include "platform/files/text.h"

// The state of the one preview voice, which shapes all eight channels.
inline c_Sound* previewSoundA;
inline c_Sound* previewSoundB;
inline float previewDetune;
inline float previewEnvelope;
inline float previewE2pLevel;
inline int previewArpCounter;
inline int previewArpStepTicks;
inline float previewArpOffset;
inline int previewSweepCounter;
inline int previewSweepDirection;

// The last typed note key, which the preview sounds; the editor sets it (not for "#", "+", "-" or ".").
inline String lastNoteKey;

void PreviewSamplesStep();  // in EditorUpdate, after LoadCommandStep
void PreviewRestart();
void PreviewNote(int voice, const String& key);
void PreviewShapingStep();  // last in EditorUpdate, after NoteEntryStep

void InitPreviewGlobals();
