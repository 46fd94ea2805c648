// Typing the song's file name and the current instrument's description.
#pragma once
#include "platform/text.h"

String AllowedNameChars();  // the 51 characters the two fields accept
bool TextFieldHit(int x, int y);
String NameCharAllowed(const String& codeText);

// Steps 1 and 2 of the editor.
void SongNameEntryStep();
void DescriptionEntryStep();
