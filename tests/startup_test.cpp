/*
 * Checks the state start-up leaves: InitGlobals gives sized but empty tables and the standby
 * defaults, and StartTracker fills every song column with 8192 blank cells and copies each into
 * the first undo slot.
 */
#include <gtest/gtest.h>

#include "frontend/sound_engine.h"
#include "frontend/startup.h"
#include "frontend/tracker_state.h"
#include "frontend/undo_ring.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

TEST(Startup, InitGlobalsLeavesAnEmptySong)
{
    InitGlobals();
    // Before Create the song columns hold no cells at all.
    for (const String& column : songColumns) EXPECT_EQ(column.Length(), 0);
    EXPECT_EQ(orderList.Length(), 256);
    EXPECT_EQ(instrumentTable.Length(), 255);
    EXPECT_EQ(instrumentDescriptions.Length(), 32);
    EXPECT_EQ(songLengthRows, 32);
    EXPECT_EQ(songSpeed, 4);
    EXPECT_EQ(trackerMode, kModeStandby);
    EXPECT_EQ(U(keyboardLayoutLabel), "DE");
    for (const Array<String>& slots : undoRing) EXPECT_EQ(slots.Length(), 32);
    // No two globals share an array.
    EXPECT_FALSE(undoRing[0].SharesWith(undoRing[1]));
}

TEST(Startup, CreateBuildsTheEmptySongAndTheFirstSnapshot)
{
    c_SoundEngine& engine = StartTracker();
    (void)engine;
    for (int k = 0; k < kSongColumns; ++k) {
        ASSERT_EQ(songColumns[k].Length(), 8192) << k;
        // The first four columns are blank as '.', the rest as '0'.
        const char16_t cell = k < 4 ? u'.' : u'0';
        EXPECT_EQ(songColumns[k].View().find_first_not_of(cell), std::u16string_view::npos) << k;
        EXPECT_TRUE(TextEquals(undoRing[k][0], songColumns[k])) << k;
        // Only slot 0 holds a snapshot; the other 31 stay empty.
        for (int s = 1; s < 32; ++s) EXPECT_EQ(undoRing[k][s].Length(), 0);
    }
    for (int j = 0; j < 256; ++j) EXPECT_EQ(orderList[j], 0);
    EXPECT_EQ(cursorRow, 1);
    EXPECT_EQ(cursorColumn, 1);
    EXPECT_EQ(U(statusText), "Standby...");
    EXPECT_DOUBLE_EQ(appSchedule.period, 1.0 / 51);  // 51 updates a second
}
