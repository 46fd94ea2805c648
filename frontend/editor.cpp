#include "frontend/editor.h"

#include "frontend/cell_writer.h"
#include "frontend/file_commands.h"
#include "frontend/name_entry.h"
#include "frontend/note_preview.h"
#include "frontend/order_commands.h"
#include "frontend/sound_engine.h"
#include "frontend/spin_controls.h"
#include "frontend/track_clipboard.h"
#include "frontend/tracker_state.h"
#include "frontend/undo_ring.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/cell_codecs.h"
#include "song/song_tables.h"

void InitEditorGlobals()
{
    cursorRow = 0;
    cursorColumn = 0;
    upRepeatCounter = 0;
    downRepeatCounter = 0;
}

namespace {

// A held Up or Down moves the cursor once the key has been held longer than this many updates.
constexpr int kKeyRepeatDelay = 12;
// The volume digit a note entry puts in place of a volume digit 0.
constexpr int kNoteEntryVolume = 8;

// The 1-based cell position under the cursor, as ReplaceCharAt takes it.
int CursorCellPosition() { return patternBase + patternRow + cursorRow; }

// An order entry past the last pattern (only a foreign song file can hold one) puts the cursor
// outside the columns; such a cell is never written.
bool CellInColumns(const String& column, int position) { return position >= 1 && position <= TextLength(column); }

// Tab, Right and Left; every move silences the preview, even within one voice.
void CursorColumnStep()
{
    if (InputKeyHit(kKeyTab)) {
        cursorColumn += kCursorColumnsPerVoice;
        StopAllVoices();
    }
    if (InputKeyHit(kKeyRight)) {
        cursorColumn += 1;
        StopAllVoices();
    }
    if (InputKeyHit(kKeyLeft)) {
        cursorColumn -= 1;
        StopAllVoices();
    }
    if (cursorColumn < 1) {
        cursorColumn = kCursorColumns;
    } else if (cursorColumn > kCursorColumns) {
        cursorColumn = 1;
    }
}

// A press moves at once; a held key repeats from its 13th held update on.
void CursorRowStep()
{
    if (InputKeyDown(kKeyUp)) {
        upRepeatCounter += 1;
        if (upRepeatCounter > kKeyRepeatDelay) cursorRow -= 1;
    } else {
        upRepeatCounter = 0;
    }
    if (InputKeyDown(kKeyDown)) {
        downRepeatCounter += 1;
        if (downRepeatCounter > kKeyRepeatDelay) cursorRow += 1;
    } else {
        downRepeatCounter = 0;
    }
    if (InputKeyHit(kKeyUp)) cursorRow -= 1;
    if (InputKeyHit(kKeyDown)) cursorRow += 1;
    if (cursorRow > kPatternRows) {
        cursorRow = 1;
    } else if (cursorRow < 1) {
        cursorRow = kPatternRows;
    }
}

// The one character of this update that reaches cell entry, y and z exchanged under "US".
int TypedCharacterStep()
{
    int ch = InputNextChar();
    if (keyboardLayout != kLayoutDe) {
        if (ch == 'Y' || ch == 'y') {
            ch = 'z';
        } else if (ch == 'Z' || ch == 'z') {
            ch = 'y';
        }
    }
    return ch;
}

bool IsVolumeDigit(int ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'); }

// A lower-case hex digit in a volume column, stored upper case.
void VolumeDigitStep(int ch, const String& keyText)
{
    if (trackerMode != kModeEdit || fileNameEntryActive != 0 || descriptionEntryActive != 0) return;
    if (CursorOnNoteColumn() || !IsVolumeDigit(ch)) return;
    String& volumes = VolumeColumn(CursorVoice());
    const int position = CursorCellPosition();
    if (!CellInColumns(volumes, position)) return;
    volumes = ReplaceCharAt(volumes, position, TextToUpper(keyText));
    cursorRow += 1;
}

// Every key of noteKeyMap lies in this set; its other members are written as typed.
bool IsNoteEntryChar(int ch) { return ch == '#' || ch == '+' || (ch >= '-' && ch <= '<') || (ch >= 'a' && ch <= '\x7f'); }

// Slides, pattern breaks and empty cells carry no instrument and sound nothing.
bool IsMarkerKey(int ch)
{
    const std::optional<int> value = NoteKeyValue(ch);
    return value == noteSlideDown || value == noteSlideUp || value == notePatternBreak || value == noteEmpty;
}

bool VoiceCellsInColumns(int voice, int position)
{
    return CellInColumns(NoteColumn(voice), position) && CellInColumns(VolumeColumn(voice), position) &&
           CellInColumns(InstrumentColumn(voice), position) && CellInColumns(OctaveColumn(voice), position);
}

// For NoteEntryStep: the note, instrument and octave cells of the cursor row in edit mode.
void WriteNoteCells(int voice, int ch, const String& keyText)
{
    const int position = CursorCellPosition();
    NoteColumn(voice) = ReplaceCharAt(NoteColumn(voice), position, keyText);
    if (IsMarkerKey(ch)) {
        InstrumentColumn(voice) = ReplaceCharAt(InstrumentColumn(voice), position, HexDigitText(0));
        OctaveColumn(voice) = ReplaceCharAt(OctaveColumn(voice), position, TextFromInt(0));
        cursorRow += 1;
        return;
    }
    InstrumentColumn(voice) = ReplaceCharAt(InstrumentColumn(voice), position, HexDigitText(currentInstrument));
    OctaveColumn(voice) = ReplaceCharAt(OctaveColumn(voice), position, TextFromInt(entryOctave));
    String& volumes = VolumeColumn(voice);
    if (TextEquals(TextSlice(volumes, position - 1, position), HexDigitText(0))) {
        volumes = ReplaceCharAt(volumes, position, HexDigitText(kNoteEntryVolume));
    }
    PreviewRestart();
    PushUndo();
    cursorRow += 1;
}

// A note key in a note column; standby mode (or a cursor outside the columns) only sounds it.
// The editor runs in edit and standby mode alone, so a key that writes nothing restarts the preview.
void NoteEntryStep(int ch, const String& keyText)
{
    if (!CursorOnNoteColumn() || !IsNoteEntryChar(ch)) return;
    const int voice = CursorVoice();
    if (!IsMarkerKey(ch)) lastNoteKey = keyText;
    const bool writable = VoiceCellsInColumns(voice, CursorCellPosition());
    if (trackerMode == kModeEdit && writable) {
        WriteNoteCells(voice, ch, keyText);
    } else {
        PreviewRestart();
    }
    PreviewNote(voice, keyText);
}

}  // namespace

void c_SoundEngine::EditorUpdate()
{
    SongNameEntryStep();       // 1
    DescriptionEntryStep();    // 2
    HomeButtonStep();          // 3
    SaveCommandStep(*this);    // 4
    LoadCommandStep(*this);    // 5
    PreviewSamplesStep();      // 6
    OrderListStep();           // 7
    CursorColumnStep();        // 8
    SongPositionStep();        // 9
    CursorRowStep();           // 10
    const int ch = TypedCharacterStep();  // 11
    const String keyText = TextFromChar(ch);
    VolumeDigitStep(ch, keyText);  // 12
    TrackCopyStep();           // 13
    TrackPasteStep();          // 14
    NoteEntryStep(ch, keyText);  // 15
    PreviewShapingStep();      // 16
}
