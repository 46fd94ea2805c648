// The undo ring: snapshots of the 16 song columns, stepped back by the undo box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/undo_ring.h"
#include "platform/loop/input.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

class UndoTest : public TrackerTest {
protected:
    // A typed note as the editor leaves it: cell written, then a snapshot.
    static void TypeNote(int row, char16_t key)
    {
        WriteNote(row, key);
        PushUndo();
    }
    static void WriteNote(int row, char16_t key) { SetCell(noteColumn1, row, key); }
    static std::string FirstRows(int n) { return U(TextSlice(noteColumn1, 0, n)); }
    void ClickUndo() { ClickThroughUpdate(600, 346); }
};

TEST_F(UndoTest, RightAfterStartUndoRestoresTheEmptySong)
{
    WriteNote(0, u'q');  // a change that took no snapshot
    ClickUndo();
    EXPECT_EQ(undoIndex, 0);
    EXPECT_EQ(FirstRows(4), "....");
    ClickUndo();
    EXPECT_EQ(undoIndex, 0);
    EXPECT_EQ(FirstRows(4), "....");
}

TEST_F(UndoTest, ThreeNotesAndThreeUndosTakeThemBackNewestFirst)
{
    TypeNote(0, u'q');
    TypeNote(1, u'w');
    TypeNote(2, u'e');
    std::vector<std::string> states;
    for (int u = 0; u < 4; ++u) {
        ClickUndo();
        states.push_back(FirstRows(3));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"qw.", "q..", "...", "..."}));
    EXPECT_EQ(undoIndex, 0);
}

TEST_F(UndoTest, SnapshotsShareTheColumnTextsAndRestoreAllSixteen)
{
    TypeNote(0, u'q');
    for (int k = 0; k < kSongColumns; ++k) EXPECT_TRUE(undoRing[k][1].SharesWith(songColumns[k])) << k;
    volumeColumn3 = TextConcat(T("F"), TextSlice(volumeColumn3, 1));
    TypeNote(1, u'w');
    ClickUndo();
    for (int k = 0; k < kSongColumns; ++k) EXPECT_TRUE(songColumns[k].SharesWith(undoRing[k][1])) << k;
    EXPECT_EQ(U(TextSlice(volumeColumn3, 0, 1)), "0") << "the volume digit took no snapshot of its own";
}

TEST_F(UndoTest, OtherSongTablesAreNotRestored)
{
    TypeNote(0, u'q');
    orderList[0] = 9;
    songSpeed = 7;
    ClickUndo();
    EXPECT_EQ(orderList[0], 9);
    EXPECT_EQ(songSpeed, 7);
}

// Push i writes its own character into row 0, so each undo shows which push it brought back.
class UndoWrapTest : public UndoTest {
protected:
    static char16_t NoteOfPush(int i) { return static_cast<char16_t>(u'A' + i); }
    static void Pushes(int from, int count)
    {
        for (int i = from; i < from + count; ++i) TypeNote(0, NoteOfPush(i));
    }
    std::vector<int> UndoTrail(int undos)
    {
        std::vector<int> pushesSeen;  // 0 for the empty song of Create
        for (int u = 0; u < undos; ++u) {
            ClickUndo();
            const int c = noteColumn1.CharAt(0);
            pushesSeen.push_back(c == '.' ? 0 : c - 'A');
        }
        return pushesSeen;
    }
};

TEST_F(UndoWrapTest, BeforeTheFirstWrapUndoStopsAtSlotZero)
{
    Pushes(1, 31);
    EXPECT_EQ(undoIndex, 31);
    std::vector<int> expected;
    for (int i = 30; i >= 1; --i) expected.push_back(i);
    expected.insert(expected.end(), {0, 0, 0});
    EXPECT_EQ(UndoTrail(33), expected);
    EXPECT_EQ(undoIndex, 0);
}

TEST_F(UndoWrapTest, AfterTheWrapUndoStepsBackAcrossSlotZeroToTheOldestSnapshotLeft)
{
    struct Case {
        int pushes;
        int oldest;  // the oldest push still in the ring
    } cases[] = {{32, 1}, {33, 2}, {45, 14}, {64, 33}};
    for (const Case& c : cases) {
        StartTracker();
        Pushes(1, c.pushes);
        EXPECT_EQ(undoIndex, c.pushes % 32) << c.pushes;
        std::vector<int> expected;
        for (int i = c.pushes - 1; i >= c.oldest; --i) expected.push_back(i);
        ASSERT_EQ(expected.size(), 31u);
        expected.insert(expected.end(), {c.oldest, c.oldest});
        EXPECT_EQ(UndoTrail(33), expected) << c.pushes << " pushes";
    }
}

TEST_F(UndoWrapTest, PushesAfterUndosWrapOnlyThroughTheirOwnHistory)
{
    // 20 pushes, 10 undos (back to push 10), then 25 more: the stale pushes 11 to 20 are never reached.
    Pushes(1, 20);
    UndoTrail(10);
    Pushes(21, 25);
    std::vector<int> expected;
    for (int i = 44; i >= 21; --i) expected.push_back(i);
    for (int i = 10; i >= 4; --i) expected.push_back(i);
    expected.insert(expected.end(), {4, 4});
    EXPECT_EQ(UndoTrail(33), expected);
}

TEST_F(UndoWrapTest, AShortHistoryAfterTheWrapNeverReachesAnUnwrittenOrStaleSlot)
{
    Pushes(1, 3);
    UndoTrail(3);  // back to the empty song in slot 0
    Pushes(4, 2);
    EXPECT_EQ(UndoTrail(4), (std::vector<int>{4, 0, 0, 0}));
}

}  // namespace
