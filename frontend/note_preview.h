// The note preview: typed notes sound at once in edit and standby mode.
#pragma once
#include "platform/audio.h"
#include "platform/text.h"

// The state of the one preview voice, which shapes all eight channels.
inline c_Sound* previewSoundA = nullptr;
inline c_Sound* previewSoundB = nullptr;
inline float previewDetune = 0.0f;
inline float previewEnvelope = 0.0f;
inline float previewE2pLevel = 0.0f;
inline int previewArpCounter = 0;
inline int previewArpStepTicks = 0;
inline float previewArpOffset = 0.0f;
inline int previewSweepCounter = 0;
inline int previewSweepDirection = 0;

// The last typed note key, which the preview sounds; the editor sets it (not for "#", "+", "-" or ".").
inline String lastNoteKey;

void PreviewSamplesStep();  // in EditorUpdate, after LoadCommandStep
void PreviewRestart();
void PreviewNote(int voice, const String& key);
void PreviewShapingStep();  // last in EditorUpdate, after NoteEntryStep

void InitPreviewGlobals();
