// The editor's cursor and cell entry, driven through the input feed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/cell_writer.h"
#include "frontend/editor.h"
#include "frontend/name_entry.h"
#include "frontend/note_preview.h"
#include "frontend/spin_controls.h"
#include "frontend/track_clipboard.h"
#include "frontend/tracker_state.h"
#include "frontend/undo_ring.h"
#include "platform/audio/audio.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

// The helpers set the tracker's global state directly and read cells back as text. Tests that loop
// over cases call StartTracker again before each case so that one case's edits don't reach the
// next.
class EditorTest : public TrackerTest {
protected:
    // The cell of pattern p, row r (0-31) of a column, as text.
    static std::string Cell(const String& column, int pattern, int row)
    {
        // Each column holds its patterns back to back, 32 rows each. For example, pattern 1, row 0
        // is index 32, and the one-character slice [32, 33) is that cell.
        const int index = pattern * 32 + row;
        return U(TextSlice(column, index, index + 1));
    }
    // Edit mode with the cursor on a cell, and the instrument and octave a note entry takes.
    static void EditAt(int column, int row, int instrument, int octave)
    {
        trackerMode = kModeEdit;
        cursorColumn = column;
        cursorRow = row;
        currentInstrument = instrument;
        entryOctave = octave;
    }
    // Voice v's row r (0-31) of pattern 0 holds this note, instrument, octave and volume.
    static void ExpectEntry(int v, int row, const char* note, const char* instrument, const char* octave,
                            const char* volume)
    {
        EXPECT_EQ(Cell(NoteColumn(v), 0, row), note);
        EXPECT_EQ(Cell(InstrumentColumn(v), 0, row), instrument);
        EXPECT_EQ(Cell(OctaveColumn(v), 0, row), octave);
        EXPECT_EQ(Cell(VolumeColumn(v), 0, row), volume);
    }
    static void PlayOnAllChannels()
    {
        // Plays a sample on channels 1 to 8, so a later check can see whether a cursor move
        // silenced every voice.
        for (int c = 1; c <= 8; ++c) AudioPlayOnChannel(sampleSaw64, c, 1);
    }
    static bool AnyChannelPlaying()
    {
        for (int c = 1; c <= 8; ++c) {
            if (AudioChannel(c).playing) return true;
        }
        return false;
    }
    // One editor call, or one whole update (which runs the editor in standby and edit mode).
    void Run(bool wholeUpdate)
    {
        if (wholeUpdate) {
            Tick();
        } else {
            Edit();
        }
    }
};

TEST(ReplaceCharAtTest, ReplacesOneCharacterAtAOneBasedPosition)
{
    struct Case {
        const char* text;
        int position;
        const char* with;
        const char* expected;
    };
    const Case cases[] = {
        {"abcde", 1, "X", "Xbcde"},
        {"abcde", 3, "X", "abXde"},
        {"abcde", 5, "X", "abcdX"},
        {"a", 1, "<", "<"},
    };
    for (const Case& c : cases) {
        // ReplaceCharAt counts positions from 1, so position 1 replaces the first character and
        // position 5 of "abcde" replaces the last.
        EXPECT_EQ(U(ReplaceCharAt(T(c.text), c.position, T(c.with))), c.expected) << c.text << " @" << c.position;
    }
}

// --- Cursor column

TEST_F(EditorTest, CursorColumnMovesAndWrapsToOneWhateverTheOvershoot)
{
    struct Case {
        int start;
        std::vector<int> keys;
        std::vector<int> columns;  // after each key
    };
    // Left from 1 wraps to 8. Tab adds 2: from 1 it goes 3, 5, 7 and then 9, which wraps to 1.
    // From 2 it goes 4, 6, 8 and then 10, which also wraps to 1, not to 2.
    const Case cases[] = {
        {1, {kKeyLeft}, {8}},
        {8, {kKeyRight}, {1}},
        {4, {kKeyRight, kKeyLeft, kKeyLeft}, {5, 4, 3}},
        {1, {kKeyTab, kKeyTab, kKeyTab, kKeyTab}, {3, 5, 7, 1}},
        {2, {kKeyTab, kKeyTab, kKeyTab, kKeyTab}, {4, 6, 8, 1}},
        {7, {kKeyTab}, {1}},
    };
    for (const Case& c : cases) {
        cursorColumn = c.start;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            TapAndEdit(c.keys[i]);
            EXPECT_EQ(cursorColumn, c.columns[i]) << "from " << c.start << ", key " << i;
        }
    }
}

TEST_F(EditorTest, EveryCursorColumnMoveStopsAllVoicesEvenWithinOneVoice)
{
    for (int key : {kKeyTab, kKeyRight, kKeyLeft}) {
        // Column 1 is voice 1's note column. Right only reaches column 2, voice 1's volume column,
        // yet it must still stop every channel.
        cursorColumn = 1;
        PlayOnAllChannels();
        TapAndEdit(key);
        EXPECT_FALSE(AnyChannelPlaying()) << "key " << key;
    }
}

TEST_F(EditorTest, TabRightAndLeftInOneUpdateAddUpBeforeTheWrap)
{
    cursorColumn = 7;
    // Three presses are queued before a single Edit call, so their moves are summed first and
    // wrapped once.
    InputKeyPressed(kKeyTab);
    InputKeyPressed(kKeyRight);
    InputKeyPressed(kKeyLeft);
    Edit();
    EXPECT_EQ(cursorColumn, 1);  // 7 + 2 + 1 - 1 = 9, which wraps to 1
}

// --- Cursor row

TEST_F(EditorTest, CursorRowHitsMoveOneRowAndWrap)
{
    struct Case {
        int start;
        int key;
        int expected;
    };
    // Rows are 1 to 32, so Up from 1 wraps to 32 and Down from 32 wraps to 1.
    const Case cases[] = {
        {1, kKeyUp, 32},
        {32, kKeyDown, 1},
        {5, kKeyUp, 4},
        {5, kKeyDown, 6},
    };
    for (const Case& c : cases) {
        cursorRow = c.start;
        TapAndEdit(c.key);
        EXPECT_EQ(cursorRow, c.expected) << "from " << c.start << " key " << c.key;
    }
}

// The same rows whether the editor runs on its own or within a whole update.
TEST_F(EditorTest, HoldingDownRepeatsFromTheThirteenthHeldUpdate)
{
    struct Driver {
        const char* what;
        bool wholeUpdate;  // Tick, else Edit
    } drivers[] = {{"Edit", false}, {"Tick", true}};
    // The press moves the cursor once, from 1 to 2. Updates 2 to 12 hold it there, and from the
    // 13th held update on it moves one row per update: 3, then 4.
    const std::vector<int> expected = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4};
    for (const Driver& d : drivers) {
        // The tracker restarts for each driver, so the Tick run doesn't inherit the Edit run's
        // cursor or repeat counter.
        engine = &StartTracker();
        cursorRow = 1;
        InputKeyPressed(kKeyDown);
        std::vector<int> rows;
        for (int update = 1; update <= 14; ++update) {
            Run(d.wholeUpdate);
            rows.push_back(cursorRow);
        }
        EXPECT_EQ(rows, expected) << d.what;

        // After the release, one more update must leave the row at 4 and reset the repeat counter
        // to 0.
        InputKeyReleased(kKeyDown);
        Run(d.wholeUpdate);
        EXPECT_EQ(cursorRow, 4) << d.what;
        EXPECT_EQ(downRepeatCounter, 0) << d.what;
    }
}

TEST_F(EditorTest, HoldingUpRepeatsAndWrapsOncePerUpdate)
{
    cursorRow = 2;
    InputKeyPressed(kKeyUp);
    // Starting from row 2, the press moves the cursor to row 1 on update 1, and updates 2 to 12
    // hold it there.
    for (int update = 1; update <= 12; ++update) Edit();
    EXPECT_EQ(cursorRow, 1);
    Edit();
    EXPECT_EQ(cursorRow, 32);  // 13th held update: one more row up, wrapped
    Edit();
    EXPECT_EQ(cursorRow, 31);
}

TEST_F(EditorTest, UpAndDownHeldTogetherLeaveTheCursorWhereItIs)
{
    cursorRow = 10;
    InputKeyPressed(kKeyUp);
    // With both keys held, the two moves cancel on the press and on every repeat, across 20
    // updates that pass the 13-update repeat point.
    InputKeyPressed(kKeyDown);
    for (int update = 1; update <= 20; ++update) {
        Edit();
        EXPECT_EQ(cursorRow, 10) << "update " << update;
    }
}

// --- Note entry

TEST_F(EditorTest, TypedNoteWritesNoteInstrumentOctaveAndVolumeAndTakesASnapshot)
{
    // Column 3 is voice 2's note column, and cursor row 5 is cell row 4. Instrument 10 is stored
    // as the hex digit "A", and the empty volume 0 becomes 8.
    EditAt(3, 5, 10, 2);
    const int undoBefore = undoIndex;

    TypeAndEdit('q');

    ExpectEntry(2, 4, "q", "A", "2", "8");
    EXPECT_EQ(Cell(noteColumn1, 0, 4), ".");
    EXPECT_EQ(Cell(noteColumn2, 0, 5), ".");
    EXPECT_EQ(cursorRow, 6);
    EXPECT_EQ(undoIndex, undoBefore + 1);
    // The snapshot holds the columns after the entry.
    EXPECT_TRUE(undoRing[1][undoIndex].SharesWith(noteColumn2));
    EXPECT_EQ(U(lastNoteKey), "q");
}

TEST_F(EditorTest, TypedNoteThroughUpdateInEditMode)
{
    // Space is sent both as a key and as a typed character before one Tick. That single update
    // must switch to edit mode and set the status text.
    Tap(kKeySpace);
    InputCharTyped(' ');
    Tick();
    ASSERT_EQ(trackerMode, kModeEdit);
    ASSERT_EQ(U(statusText), "Editing...");
    cursorColumn = 3;
    cursorRow = 5;
    InputCharTyped('q');
    Tick();
    // EditAt isn't used here, so the instrument digit comes from the tracker's starting
    // instrument: "1" rather than "A".
    ExpectEntry(2, 4, "q", "1", "2", "8");
    EXPECT_EQ(cursorRow, 6);
}

TEST_F(EditorTest, AVolumeOtherThanZeroIsKeptByANote)
{
    trackerMode = kModeEdit;
    // Position 1 is row 0 of pattern 0. Only a volume of 0 is replaced by 8, so this 3 must
    // survive.
    volumeColumn1 = ReplaceCharAt(volumeColumn1, 1, T("3"));
    TypeAndEdit('y');
    EXPECT_EQ(Cell(volumeColumn1, 0, 0), "3");
}

TEST_F(EditorTest, MarkerKeysWriteZeroDigitsKeepTheVolumeAndTakeNoSnapshot)
{
    for (char key : {'.', '+', '#', '-'}) {
        StartTracker();
        trackerMode = kModeEdit;
        cursorColumn = 5;
        cursorRow = 7;
        currentInstrument = 12;
        // Row 6 gets an existing instrument "C" and octave "3", so the test can show that a marker
        // overwrites them with "0".
        instrumentColumn3 = ReplaceCharAt(instrumentColumn3, 7, T("C"));
        octaveColumn3 = ReplaceCharAt(octaveColumn3, 7, T("3"));
        const int undoBefore = undoIndex;

        TypeAndEdit(key);

        const std::string expected(1, key);
        EXPECT_EQ(Cell(noteColumn3, 0, 6), expected);
        EXPECT_EQ(Cell(instrumentColumn3, 0, 6), "0") << key;
        EXPECT_EQ(Cell(octaveColumn3, 0, 6), "0") << key;
        EXPECT_EQ(Cell(volumeColumn3, 0, 6), "0") << key;
        EXPECT_EQ(undoIndex, undoBefore) << key;
        EXPECT_EQ(cursorRow, 8) << key;
        EXPECT_EQ(U(lastNoteKey), "") << key;
    }
}

TEST_F(EditorTest, NoteOffIsWrittenWithDigitsVolumeRuleAndSnapshot)
{
    // Column 7 is voice 4's note column. Instrument 15 is stored as "F" and octave 0 as "0".
    EditAt(7, 1, 15, 0);
    const int undoBefore = undoIndex;

    TypeAndEdit('<');

    ExpectEntry(4, 0, "<", "F", "0", "8");
    EXPECT_EQ(undoIndex, undoBefore + 1);
    EXPECT_EQ(cursorRow, 2);
    EXPECT_EQ(U(lastNoteKey), "<");
}

TEST_F(EditorTest, EveryCodeOfTheNoteKeySetIsWrittenAsTypedAndNothingElse)
{
    struct Case {
        int ch;
        bool written;
    };
    // The note keys accepted are lower-case letters, digits, most punctuation and code 127. Upper
    // case, space, "!", "*", "=", "@", control codes, codes above 127 and special-key codes are
    // all refused.
    const Case cases[] = {
        {'a', true},  {'1', true},  {'/', true},  {'~', true},  {127, true},   {':', true},
        {';', true},  {'{', true},  {'#', true},  {'0', true},  {'A', false},  {'Y', false},
        {'!', false}, {' ', false}, {'*', false}, {'=', false}, {'@', false},  {8, false},
        {9, false},   {13, false},  {252, false}, {kInputSpecialCharBase + kKeyLeft, false},
    };
    for (const Case& c : cases) {
        StartTracker();
        trackerMode = kModeEdit;
        cursorRow = 3;
        String before[kSongColumns];
        // Keeps every song column so that a refused key can be shown to have changed none of them.
        KeepColumns(before);

        TypeAndEdit(c.ch);

        if (c.written) {
            EXPECT_EQ(TextCharAt(noteColumn1, 2), c.ch) << "code " << c.ch;
            EXPECT_EQ(cursorRow, 4) << "code " << c.ch;
        } else {
            ExpectColumnsUntouched(before);
            EXPECT_EQ(cursorRow, 3) << "code " << c.ch;
        }
    }
}

TEST_F(EditorTest, UsLayoutExchangesYAndZInBothCases)
{
    struct Case {
        int layout;
        int typed;
        const char* cell;  // "." when nothing is written
    };
    // Layout 1 exchanges y and z and accepts either case. Under layout 0, the upper-case letters
    // are not note keys, so the cell stays ".".
    const Case cases[] = {
        {1, 'z', "y"}, {1, 'Z', "y"}, {1, 'y', "z"}, {1, 'Y', "z"},
        {0, 'y', "y"}, {0, 'z', "z"}, {0, 'Y', "."}, {0, 'Z', "."},
    };
    for (const Case& c : cases) {
        StartTracker();
        trackerMode = kModeEdit;
        keyboardLayout = c.layout;
        TypeAndEdit(c.typed);
        EXPECT_EQ(Cell(noteColumn1, 0, 0), c.cell) << "layout " << c.layout << " typed " << char(c.typed);
    }
}

TEST_F(EditorTest, EntryInRowThirtyTwoLeavesRowThirtyThreeUntilTheNextCallWrapsIt)
{
    trackerMode = kModeEdit;
    cursorRow = 32;
    // An entry on row 32 writes cell 31 and leaves the cursor at 33, with nothing written into
    // pattern 1. The wrap to 1 only happens on the next Edit call.
    TypeAndEdit('e');
    EXPECT_EQ(Cell(noteColumn1, 0, 31), "e");
    EXPECT_EQ(Cell(noteColumn1, 1, 0), ".");
    EXPECT_EQ(cursorRow, 33);
    Edit();
    EXPECT_EQ(cursorRow, 1);
}

TEST_F(EditorTest, OnlyTheFirstOfTwoCharactersTypedInOneUpdateReachesCellEntry)
{
    trackerMode = kModeEdit;
    InputCharTyped('q');
    InputCharTyped('w');
    // The second Edit call writes nothing, so 'w' is not held over to a later call.
    Edit();
    Edit();
    EXPECT_EQ(Cell(noteColumn1, 0, 0), "q");
    EXPECT_EQ(Cell(noteColumn1, 0, 1), ".");
    EXPECT_EQ(cursorRow, 2);
}

TEST_F(EditorTest, WithANameEntryActiveTheSecondCharacterIsEnteredAsInStandby)
{
    trackerMode = kModeEdit;
    fileNameEntryActive = 1;
    InputCharTyped('t');
    InputCharTyped('q');
    // The 't' ends up in the file name and the mode ends in standby. The 'q' is then handled as a
    // standby note key: it is recorded in lastNoteKey but writes no cell.
    Edit();
    EXPECT_EQ(U(songFileName), "t");
    EXPECT_EQ(trackerMode, kModeStandby);
    EXPECT_EQ(Cell(noteColumn1, 0, 0), ".");
    EXPECT_EQ(cursorRow, 1);
    EXPECT_EQ(U(lastNoteKey), "q");
}

TEST_F(EditorTest, StandbyNoteKeysOnlySound)
{
    trackerMode = kModeStandby;
    cursorColumn = 3;
    cursorRow = 9;
    String before[kSongColumns];
    KeepColumns(before);
    const int undoBefore = undoIndex;

    // In standby no key writes a cell, moves the cursor or takes a snapshot. The markers '.' and
    // '+' also leave lastNoteKey at the last note key, '<'.
    for (char key : {'q', '<', '.', '+'}) TypeAndEdit(key);

    ExpectColumnsUntouched(before);
    EXPECT_EQ(undoIndex, undoBefore);
    EXPECT_EQ(cursorRow, 9);
    EXPECT_EQ(U(lastNoteKey), "<");
}

// --- Step order within one call

TEST_F(EditorTest, CursorMovesOfTheSameUpdateComeBeforeTheEntry)
{
    trackerMode = kModeEdit;
    cursorColumn = 1;
    cursorRow = 1;
    // Tab moves to column 3 and Down moves to row 2 before the entry. The note therefore lands in
    // voice 2, cell row 1, and the cursor then moves to row 3.
    InputKeyPressed(kKeyTab);
    InputKeyPressed(kKeyDown);
    InputCharTyped('w');
    Edit();
    EXPECT_EQ(Cell(noteColumn1, 0, 0), ".");
    EXPECT_EQ(Cell(noteColumn2, 0, 1), "w");
    EXPECT_EQ(cursorColumn, 3);
    EXPECT_EQ(cursorRow, 3);
}

TEST_F(EditorTest, PasteOfTheSameUpdateComesBeforeTheNoteEntry)
{
    trackerMode = kModeEdit;
    // The clipboard holds 32 'c' notes, one pattern's worth, which F10 pastes into voice 1. The
    // typed 'y' then overwrites row 0, which shows that the paste came first.
    clipboardNotes = T("cccccccccccccccccccccccccccccccc");
    InputKeyPressed(kKeyF10);
    InputCharTyped('y');
    Edit();
    EXPECT_EQ(Cell(noteColumn1, 0, 0), "y");
    EXPECT_EQ(Cell(noteColumn1, 0, 1), "c");
}

// --- Volume digits

TEST_F(EditorTest, VolumeDigitsAreLowerCaseHexStoredUpperCaseInEditModeOnly)
{
    struct Case {
        int mode;
        int ch;
        const char* cell;
        int row;  // cursor row afterwards
    };
    // Column 6 is voice 3's volume column. Only lower-case hex digits are taken, stored in upper
    // case, and they move the cursor down. Upper case, 'g', '.' and any key in standby leave the 3
    // and the row unchanged. No case takes a snapshot.
    const Case cases[] = {
        {kModeEdit, 'b', "B", 5},    {kModeEdit, 'f', "F", 5},    {kModeEdit, '7', "7", 5},
        {kModeEdit, '0', "0", 5},    {kModeEdit, 'B', "3", 4},    {kModeEdit, 'g', "3", 4},
        {kModeEdit, '.', "3", 4},    {kModeStandby, 'b', "3", 4}, {kModeStandby, '7', "3", 4},
    };
    for (const Case& c : cases) {
        StartTracker();
        trackerMode = c.mode;
        cursorColumn = 6;
        cursorRow = 4;
        // Position 4 is cell row 3, the row that cursor row 4 edits.
        volumeColumn3 = ReplaceCharAt(volumeColumn3, 4, T("3"));
        const int undoBefore = undoIndex;

        TypeAndEdit(c.ch);

        EXPECT_EQ(Cell(volumeColumn3, 0, 3), c.cell) << "mode " << c.mode << " typed " << char(c.ch);
        EXPECT_EQ(cursorRow, c.row) << "mode " << c.mode << " typed " << char(c.ch);
        EXPECT_EQ(Cell(noteColumn3, 0, 3), ".");
        EXPECT_EQ(undoIndex, undoBefore);
    }
}

TEST_F(EditorTest, NoVolumeDigitIsTakenWhileANameIsTyped)
{
    trackerMode = kModeEdit;
    cursorColumn = 2;
    // Column 2 is voice 1's volume column, but an active description entry keeps the digit from
    // reaching the cell.
    descriptionEntryActive = 1;
    TypeAndEdit('5');
    EXPECT_EQ(Cell(volumeColumn1, 0, 0), "0");
    EXPECT_EQ(cursorRow, 1);
}

// --- A pattern beyond the end of the columns

TEST_F(EditorTest, CellEntryBeyondTheColumnsWritesNothing)
{
    trackerMode = kModeEdit;
    // Pattern 300 starts at row 9600, beyond the columns' length. Neither a note nor the volume
    // digit may write anything there, move the cursor or take a snapshot.
    orderList[0] = 300;
    patternBase = 300 * 32;
    String before[kSongColumns];
    KeepColumns(before);
    const int undoBefore = undoIndex;

    TypeAndEdit('q');
    cursorColumn = 2;
    TypeAndEdit('a');

    ExpectColumnsUntouched(before);
    EXPECT_EQ(undoIndex, undoBefore);
    EXPECT_EQ(cursorRow, 1);
}

}  // namespace
