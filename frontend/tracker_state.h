// The state that the front end's modules share. The update cycle owns the mode, the status line,
// the keyboard layout and the two name-entry flags (and gives them their initial values); Create
// puts the edit cursor on row 1, column 1, and the editor moves it. Which modules write each of
// them is in docs/code_map.md.
#pragma once
#include "platform/files/text.h"
#include "song/song_tables.h"

// The tracker's mode: the update cycle switches it, and a name entry holds it in standby.
constexpr int kModeEdit = 0;
constexpr int kModePlay = 1;
constexpr int kModeStandby = 2;
inline int trackerMode;

// The two switches between the modes: Space or the edit box takes standby to edit and the two
// others to standby; F1, F2 or the play button takes play to standby and the two others to play.
constexpr int ModeAfterEditSwitch(int mode) { return mode == kModeStandby ? kModeEdit : kModeStandby; }
constexpr int ModeAfterPlaySwitch(int mode) { return mode == kModePlay ? kModeStandby : kModePlay; }

// The text after "Status: " in the header line; the mode switches and the file commands write it.
inline String statusText;
// What the mode switches write into it.
inline const String& PlayingStatus() { return TextShared<"Playing...">(); }
inline const String& EditingStatus() { return TextShared<"Editing...">(); }
inline const String& StandbyStatus() { return TextShared<"Standby...">(); }

// The keyboard layout that typed notes are read in, switched by the layout boxes in turn.
constexpr int kLayoutDe = 0;
constexpr int kLayoutUs = 1;  // exchanges typed y and z
constexpr int kKeyboardLayouts = 2;
inline int keyboardLayout;
inline String keyboardLayoutLabel;  // LayoutLabel(keyboardLayout)
inline String LayoutLabel(int layout) { return TextFromLiteral(layout == kLayoutUs ? "US" : "DE"); }

// Whether typed characters go into the song name or the current description; the name entry
// switches them, the editor and the screen read them.
inline int fileNameEntryActive;
inline int descriptionEntryActive;

// The edit cursor: a cell of the pattern grid (play and stop put it back on row 1). Each voice
// has two cursor columns, its note column and then its volume column.
constexpr int kCursorColumnsPerVoice = 2;
constexpr int kCursorColumns = kCursorColumnsPerVoice * kVoices;
inline int cursorRow;     // 1 to kPatternRows (kPatternRows + 1 until the next update wraps it)
inline int cursorColumn;  // 1 to kCursorColumns: odd = note column, even = volume column of CursorVoice()

// The voice whose columns the cursor column lies in: columns 1 and 2 are voice 1's, and so on.
inline int CursorVoice() { return (cursorColumn + kCursorColumnsPerVoice - 1) / kCursorColumnsPerVoice; }
inline bool CursorOnNoteColumn() { return cursorColumn % kCursorColumnsPerVoice != 0; }
