// The home button and the order list keys, driven through whole updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/order_commands.h"
#include "frontend/tracker_state.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

// Each case in this file runs whole updates: keys are tapped or clicked first, and then Tick
// applies them, so every expectation shows the state after that update.
class OrderCommandsTest : public TrackerTest {
protected:
    // Writes the given entries from index 0 upward and leaves every later entry as it was.
    static void SetOrder(std::initializer_list<int> entries)
    {
        int j = 0;
        for (int e : entries) orderList[j++] = e;
    }
    // Copies all kOrderEntries entries into a plain vector so that cases can compare slices and
    // read entry 255 by value.
    static std::vector<int> Order()
    {
        std::vector<int> entries;
        for (int j = 0; j < kOrderEntries; ++j) entries.push_back(orderList[j]);
        return entries;
    }
};

TEST_F(OrderCommandsTest, InsertAndBackspaceShiftTheOrderList)
{
    struct Case {
        const char* what;
        std::vector<int> start;  // entries from position 0; entry 254 is 4, entry 255 is 9, the rest 0
        int position;
        bool insert, backspace;
        std::vector<int> expectedStart;
        int expectedLast;
    };
    // Insert puts a 0 at the position and pushes later entries right, so entry 254's 4 lands in
    // 255. Backspace pulls later entries left and zeroes entry 255. Tapped together at 1, the two
    // cancel except that the 9 is lost. At 255 either key only zeroes that entry.
    const Case cases[] = {
        {"Insert at 0", {3, 5, 7}, 0, true, false, {0, 3, 5, 7, 0}, 4},
        {"Backspace at 0", {0, 3, 5, 7}, 0, false, true, {3, 5, 7, 0}, 0},
        {"Backspace at 1", {3, 5, 7, 0}, 1, false, true, {3, 7, 0, 0}, 0},
        {"Insert at 2", {3, 5, 7, 8}, 2, true, false, {3, 5, 0, 7, 8}, 4},
        {"both at 1: only entry 255 changes", {3, 5, 7}, 1, true, true, {3, 5, 7, 0}, 0},
        {"Insert at 255", {3, 5}, 255, true, false, {3, 5, 0}, 0},
        {"Backspace at 255", {3, 5}, 255, false, true, {3, 5, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts the tracker so that each case begins from a fresh state, whatever the previous
        // case edited.
        StartTracker();
        for (size_t j = 0; j < c.start.size(); ++j) orderList[static_cast<int>(j)] = c.start[j];
        // Nonzero markers at the end of the list make a shift toward or away from the last entry
        // visible.
        orderList[254] = 4;
        orderList[255] = 9;
        orderPosition = c.position;
        const int lengthBefore = songLengthRows;
        if (c.insert) Tap(kKeyInsert);
        if (c.backspace) Tap(kKeyBackspace);
        Tick();
        const std::vector<int> order = Order();
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + static_cast<long>(c.expectedStart.size())),
                  c.expectedStart);
        EXPECT_EQ(order[255], c.expectedLast);
        EXPECT_EQ(orderPosition, c.position);
        // Neither key changes the song length or moves the position.
        EXPECT_EQ(songLengthRows, lengthBefore);
    }
}

TEST_F(OrderCommandsTest, InsertMakesANewListAndBackspaceEditsInPlace)
{
    SetOrder({3, 5, 7});
    // The test expects Backspace to leave orderList still sharing storage with this earlier copy,
    // and Insert to end that sharing.
    const Array<int> before = orderList;
    Tap(kKeyBackspace);
    Tick();
    EXPECT_TRUE(orderList.SharesWith(before));
    Tap(kKeyInsert);
    Tick();
    EXPECT_FALSE(orderList.SharesWith(before));
}

TEST_F(OrderCommandsTest, TheGridFollowsADeletedEntryFromTheNextUpdate)
{
    SetOrder({3, 5, 7});
    orderPosition = 1;
    Tick();
    // Pattern 5 is shown because entry 1 is 5, and patterns are 32 rows apart.
    ASSERT_EQ(patternBase, 5 * 32);
    Tap(kKeyBackspace);
    Tick();
    EXPECT_EQ(orderList[1], 7);
    // The grid for this update was already chosen from the old entry before the deletion.
    EXPECT_EQ(patternBase, 5 * 32);
    Tick();
    EXPECT_EQ(patternBase, 7 * 32);
}

TEST_F(OrderCommandsTest, OrderKeysWaitWhileANameIsTyped)
{
    struct Case {
        const char* what;
        int* entry;
    };
    const Case cases[] = {{"song name", &fileNameEntryActive}, {"description", &descriptionEntryActive}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartTracker();
        SetOrder({3, 5, 7});
        *c.entry = 1;
        Tap(kKeyInsert);
        Tick();
        Tap(kKeyBackspace);
        Tick();
        EXPECT_EQ(Order()[0], 3);
        EXPECT_EQ(Order()[1], 5);
    }
}

TEST_F(OrderCommandsTest, EnterEndingTheNameEntryLetsBackspaceDeleteTooInTheSameUpdate)
{
    SetOrder({3, 5, 7});
    songFileName = T("tune");
    fileNameEntryActive = 1;
    Tap(kKeyEnter);
    Tap(kKeyBackspace);
    Tick();
    EXPECT_EQ(fileNameEntryActive, 0);
    EXPECT_EQ(U(songFileName), "tun");
    // The one Backspace tap both trims the name and deletes order entry 0. Within an update, Enter
    // closes the name entry before the order keys check the flag.
    EXPECT_EQ(Order()[0], 5);
}

TEST_F(OrderCommandsTest, PageUpAndPageDownMoveThePositionAndTheGridAtOnce)
{
    struct Case {
        int from;
        bool up, down;
        int to;
    };
    // Up is applied before down. From 0 with both keys, up stays clamped at 0 and down gives 1.
    // From 255, up gives 254 and down returns to 255.
    const Case cases[] = {
        {0, true, false, 0},   {5, true, false, 4},    {254, false, true, 255}, {255, false, true, 255},
        {5, true, true, 5},    {0, true, true, 1},     {255, true, true, 255},  {40, false, true, 41},
    };
    // Seven is odd, so (j * 7) % 256 gives each position a different pattern, and the patternBase
    // check shows which position was used.
    for (int j = 0; j < kOrderEntries; ++j) orderList[j] = (j * 7) % 256;
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + (c.up ? " up" : "") + (c.down ? " down" : ""));
        orderPosition = c.from;
        if (c.up) Tap(kKeyPageUp);
        if (c.down) Tap(kKeyPageDown);
        Tick();
        EXPECT_EQ(orderPosition, c.to);
        // Set by the step itself: Update computed it from the old position before the editor ran.
        EXPECT_EQ(patternBase, orderList[c.to] * 32);
    }
}

TEST_F(OrderCommandsTest, HomeLeavesTheShownPatternToTheRestOfTheUpdate)
{
    SetOrder({1, 2, 3, 4});
    orderPosition = 3;
    trackerMode = kModeEdit;
    Tick();
    ASSERT_EQ(patternBase, 4 * 32);
    ASSERT_EQ(cursorColumn, 1);
    // The cell that typing fills, taken from the grid shown before Home is pressed.
    const int cell = patternBase + cursorRow - 1;

    Click(597, 328);
    InputCharTyped('q');
    Tick();
    EXPECT_EQ(orderPosition, 0);
    EXPECT_EQ(patternRow, 0);
    EXPECT_EQ(patternBase, 4 * 32);
    EXPECT_EQ(TextCharAt(noteColumn1, cell), u'q') << "the note goes into the pattern shown before";
    Tick();
    // Position 0 holds pattern 1, and the grid switches to it on the next update.
    EXPECT_EQ(patternBase, 1 * 32);
}

TEST_F(OrderCommandsTest, HomeButtonStepSetsRowAndPositionOnly)
{
    patternRow = 9;
    orderPosition = 6;
    patternBase = 64;
    // The click lands on the border at y 319, so HomeButtonStep leaves the position alone.
    Click(571, 319);  // on the border: no hit
    HomeButtonStep();
    EXPECT_EQ(orderPosition, 6);
    // Drops the earlier click so that only the click at y 321 is seen.
    InputClearHits();
    Click(571, 321);
    HomeButtonStep();
    EXPECT_EQ(patternRow, 0);
    EXPECT_EQ(orderPosition, 0);
    EXPECT_EQ(patternBase, 64);
}

}  // namespace
