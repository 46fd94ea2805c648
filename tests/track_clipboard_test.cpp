// Copy and paste of one voice's track of the current pattern.
#include <gtest/gtest.h>

#include <string>

#include "frontend/cell_writer.h"
#include "frontend/track_clipboard.h"
#include "frontend/tracker_state.h"
#include "frontend/undo_ring.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

// Checks copy (F9) and paste (F10) of one voice's 32-row track of the shown pattern, by key and by
// clicks on panel boxes. SetUp gives voice 1 of pattern 2 a distinct cell in each row, ShowPattern
// sets the order entry, position and patternBase directly so an Edit call works on that pattern
// without an update, and Track reads one voice's 32 cells of one pattern. The four clipboard texts
// carry a copy from one step to the next.
class TrackClipboardTest : public TrackerTest {
protected:
    void SetUp() override
    {
        TrackerTest::SetUp();
        FillTrack(1, 2);
    }

    // Shows the pattern at order position 0 without running Update.
    static void ShowPattern(int pattern)
    {
        orderList[0] = pattern;
        orderPosition = 0;
        patternBase = pattern * 32;
    }
    // Distinct cells in every row of voice v's track of one pattern.
    static void FillTrack(int v, int pattern)
    {
        // Each row gets its own note character and rotating digits, so a copy shifted by any row
        // would not match.
        const std::string notes = "ysxdcvgbhnjmq2w3er5t6z7ui9o0p<.+";
        const std::string digits = "0123456789ABCDEF";
        for (int r = 0; r < 32; ++r) {
            const int position = pattern * 32 + r + 1;
            NoteColumn(v) = ReplaceCharAt(NoteColumn(v), position, T(notes.substr(r, 1).c_str()));
            VolumeColumn(v) = ReplaceCharAt(VolumeColumn(v), position, T(digits.substr(r % 16, 1).c_str()));
            InstrumentColumn(v) = ReplaceCharAt(InstrumentColumn(v), position, T(digits.substr(15 - r % 16, 1).c_str()));
            OctaveColumn(v) = ReplaceCharAt(OctaveColumn(v), position, T(digits.substr(r % 4, 1).c_str()));
        }
    }
    static std::string Track(String& (*column)(int), int v, int pattern)
    {
        // Cells pattern*32 up to pattern*32 + 32, 0-based: pattern 5 reads 160 to 191.
        return U(TextSlice(column(v), pattern * 32, pattern * 32 + 32));
    }
};

TEST_F(TrackClipboardTest, CopiedTrackOfPatternTwoPastesIntoAnotherVoiceOfPatternFive)
{
    orderList[0] = 2;
    orderList[1] = 5;
    String before[kSongColumns];
    Tick();
    ASSERT_EQ(patternBase, 64);
    KeepColumns(before);

    cursorColumn = 1;
    cursorRow = 17;  // the row does not matter: a track is always rows 0 to 31
    Tap(kKeyF9);
    Tick();
    Tap(kKeyTab);
    Tick();
    // Two Tabs take the cursor from column 1 to 5, voice 3, and Page Down moves on to pattern 5 at
    // base 160.
    Tap(kKeyTab);
    Tick();
    Tap(kKeyPageDown);
    Tick();
    ASSERT_EQ(cursorColumn, 5);
    ASSERT_EQ(patternBase, 160);
    Tap(kKeyF10);
    Tick();

    for (String& (*column)(int) : {NoteColumn, VolumeColumn, InstrumentColumn, OctaveColumn}) {
        EXPECT_EQ(Track(column, 3, 5), Track(column, 1, 2));
    }
    // Outside voice 3's track of pattern 5 nothing changed.
    for (int k = 0; k < kSongColumns; ++k) {
        // Voice 3's four columns are those with k % 4 equal to 2.
        const bool voice3 = k % 4 == 2;
        const String& now = songColumns[k];
        // Rows 160 to 191 of voice 3 are the pasted ones; every other cell must read as before.
        EXPECT_EQ(U(TextSlice(now, 0, 160)), U(TextSlice(before[k], 0, 160))) << k;
        EXPECT_EQ(U(TextSlice(now, 192, 8192)), U(TextSlice(before[k], 192, 8192))) << k;
        if (!voice3) {
            // The other voices' columns must be the very same texts, not rewritten.
            EXPECT_TRUE(now.SharesWith(before[k])) << k;
        }
    }
    EXPECT_EQ(cursorRow, 17);
}

TEST_F(TrackClipboardTest, CopyFillsAllFourClipboardTextsAndChangesNothingElse)
{
    ShowPattern(2);
    String before[kSongColumns];
    KeepColumns(before);
    const int undoBefore = undoIndex;
    cursorColumn = 2;  // the volume column belongs to voice 1 as well
    Tap(kKeyF9);
    Edit();
    EXPECT_EQ(U(clipboardNotes), Track(NoteColumn, 1, 2));
    EXPECT_EQ(U(clipboardVolumes), Track(VolumeColumn, 1, 2));
    EXPECT_EQ(U(clipboardInstruments), Track(InstrumentColumn, 1, 2));
    EXPECT_EQ(U(clipboardOctaves), Track(OctaveColumn, 1, 2));
    ExpectColumnsUntouched(before);
    // A copy takes no undo snapshot and leaves the status text as it was.
    EXPECT_EQ(undoIndex, undoBefore);
    EXPECT_EQ(U(statusText), "Standby...");

    // A copy from another voice replaces all four texts.
    cursorColumn = 7;
    // Column 7 is voice 4, whose track of pattern 2 is blank.
    Tap(kKeyF9);
    Edit();
    EXPECT_EQ(U(clipboardNotes), std::string(32, '.'));
    EXPECT_EQ(U(clipboardVolumes), std::string(32, '0'));
    EXPECT_EQ(U(clipboardOctaves), std::string(32, '0'));
}

TEST_F(TrackClipboardTest, CopyAndPasteInOneUpdateChangeNothing)
{
    ShowPattern(2);
    std::string before[kSongColumns];
    // Kept as text, not shared Strings: a same-update paste may rewrite the track with its own
    // cells, which still counts as no change.
    for (int k = 0; k < kSongColumns; ++k) before[k] = U(songColumns[k]);
    Tap(kKeyF9);
    Tap(kKeyF10);
    Edit();
    EXPECT_EQ(U(clipboardNotes), Track(NoteColumn, 1, 2));
    for (int k = 0; k < kSongColumns; ++k) EXPECT_EQ(U(songColumns[k]), before[k]) << "column " << k;
}

TEST_F(TrackClipboardTest, PasteBeforeAnyCopyChangesNothing)
{
    ShowPattern(2);
    String before[kSongColumns];
    KeepColumns(before);
    Tap(kKeyF10);
    Edit();
    ExpectColumnsUntouched(before);
}

TEST_F(TrackClipboardTest, PasteChangesTheSongInStandbyModeWithoutASnapshot)
{
    ShowPattern(2);
    trackerMode = kModeStandby;
    Tap(kKeyF9);
    Edit();
    ShowPattern(9);
    // Column 8 is voice 4; the paste lands in its track of pattern 9.
    cursorColumn = 8;
    const int undoBefore = undoIndex;
    Tap(kKeyF10);
    Edit();
    EXPECT_EQ(Track(NoteColumn, 4, 9), Track(NoteColumn, 1, 2));
    EXPECT_EQ(Track(OctaveColumn, 4, 9), Track(OctaveColumn, 1, 2));
    EXPECT_EQ(undoIndex, undoBefore);
    EXPECT_EQ(trackerMode, kModeStandby);
}

TEST_F(TrackClipboardTest, TheCopyAndPasteBoxesActAndTheGapBetweenThemDoesNot)
{
    struct Case {
        float x, y;
        bool copies;
        bool pastes;
    };
    // Copy answers from x 517 to 569 and 571 to 623 at y 362 to 376, edges included, with x 570
    // dead; paste answers around y 382 to 390, but not at x 570 or 624.
    const Case cases[] = {
        {517, 362, true, false},  {569, 376, true, false},  {571, 370, true, false},  {623, 370, true, false},
        {570, 370, false, false}, {520, 361, false, false}, {520, 377, false, false}, {516, 370, false, false},
        {530, 390, false, true},  {600, 382, false, true},  {570, 390, false, false}, {624, 390, false, false},
    };
    for (const Case& c : cases) {
        StartTracker();
        // A copy from the blank voice 2 track (cursor column 3) turns the first cell into '.', and
        // a paste writes 32 'p's into that track.
        clipboardNotes = T("pppppppppppppppppppppppppppppppp");
        cursorColumn = 3;
        Click(c.x, c.y);
        Edit();
        EXPECT_EQ(TextLength(clipboardNotes) == 32 && TextCharAt(clipboardNotes, 0) == '.', c.copies)
            << c.x << ", " << c.y;
        EXPECT_EQ(Track(NoteColumn, 2, 0) == std::string(32, 'p'), c.pastes) << c.x << ", " << c.y;
    }
}

TEST_F(TrackClipboardTest, CopyAndPasteActWhileASongNameIsTyped)
{
    ShowPattern(2);
    fileNameEntryActive = 1;
    Tap(kKeyF9);
    Edit();
    ShowPattern(3);
    Tap(kKeyF10);
    Edit();
    EXPECT_EQ(Track(NoteColumn, 1, 3), Track(NoteColumn, 1, 2));
    // The keys reach the clipboard and leave the song name being typed empty.
    EXPECT_EQ(U(songFileName), "");
}

TEST_F(TrackClipboardTest, APatternBeyondTheColumnsGivesAnEmptyClipboardAndAPasteDoesNothing)
{
    ShowPattern(2);
    Tap(kKeyF9);
    Edit();
    ASSERT_EQ(TextLength(clipboardNotes), 32);

    // Pattern 256 starts at cell 8192, the end of each 8192-cell column, so its track lies beyond
    // the text.
    ShowPattern(256);
    String before[kSongColumns];
    KeepColumns(before);
    Tap(kKeyF10);
    Edit();
    ExpectColumnsUntouched(before);

    Tap(kKeyF9);
    Edit();
    // A copy there slices nothing and leaves all four texts empty.
    EXPECT_EQ(U(clipboardNotes), "");
    EXPECT_EQ(U(clipboardVolumes), "");
    EXPECT_EQ(U(clipboardInstruments), "");
    EXPECT_EQ(U(clipboardOctaves), "");

    ShowPattern(2);
    Tap(kKeyF10);
    Edit();
    ExpectColumnsUntouched(before);
}

}  // namespace
