// Texts of numbers and note cells as the screen shows them.
#pragma once
#include "platform/files/array.h"
#include "platform/files/text.h"

// The 71 three-character texts a note cell can show: the names of semitones 0 to 64
// ("C-0" .. "E-5") at their semitone, then the special texts at the indices below.
constexpr int kNoteNameCount = 65;
constexpr int kNoteTextUnknown = kNoteNameCount;            // "???"
constexpr int kNoteTextOff = kNoteTextUnknown + 1;          // "{|}"
constexpr int kNoteTextEmpty = kNoteTextOff + 1;            // "---"
constexpr int kNoteTextSlideDown = kNoteTextEmpty + 1;      // "-dn"
constexpr int kNoteTextSlideUp = kNoteTextSlideDown + 1;    // "-up"
constexpr int kNoteTextPatternBreak = kNoteTextSlideUp + 1; // "End"
constexpr int kNoteTextCount = kNoteTextPatternBreak + 1;   // 71

Array<String> MakeNoteNameTexts();
// A fixed table, complete before the program starts, so every frame shares its texts.
inline const Array<String> noteNameTexts = MakeNoteNameTexts();

// Two upper-case hex digits of the low byte of value.
String HexByteText(int value);
// The note cell `index` of a voice as a note name or special text; empty when its
// octave cell is not "0" to "3".
String NoteCellText(const String& noteColumn, int index, const String& octaveColumn);
