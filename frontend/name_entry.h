// Typing the song's file name and the current instrument's description.
#pragma once
#include "platform/files/text.h"

// The 51 characters the two fields accept, in the order they are searched.
inline const String allowedNameChars =
    TextFromLiteral(u"\u00fc\u00e4\u00f6 abcdefghijklmnopqrstuvwxyz!-._()&+[]/1234567890");

// The longest song name the entry takes; a description is kDescriptionLength (song_tables.h) long.
constexpr int kSongNameMaxLength = 32;

// "1" when the decimal code text names one of allowedNameChars, else "".
String NameCharAllowed(const String& codeText);

// EditorUpdate runs these two first, before HomeButtonStep.
void SongNameEntryStep();
void DescriptionEntryStep();
