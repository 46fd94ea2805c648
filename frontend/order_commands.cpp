#include "frontend/order_commands.h"

#include "frontend/screen_layout.h"
#include "frontend/tracker_state.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "song/song_tables.h"

// patternBase follows at the next Update, so the rest of this EditorUpdate still edits the shown pattern.
void HomeButtonStep()
{
    if (ButtonHit(kButtons.home.x, kButtons.home.y, kButtonHome) != kButtonHome) return;
    patternRow = 0;
    orderPosition = 0;
}

// Insert and Backspace on the order list; while a name is typed, Backspace belongs to the text.
void OrderListStep()
{
    if (fileNameEntryActive != 0 || descriptionEntryActive != 0) return;
    const int p = orderPosition;
    if (InputKeyHit(kKeyInsert) != 0) {
        // A new list: entry p is 0 and the old entry 255 drops off the end.
        Array<int> inserted(kOrderEntries);
        for (int j = 0; j < p; ++j) inserted[j] = orderList[j];
        inserted[p] = 0;
        for (int j = p + 1; j < kOrderEntries; ++j) inserted[j] = orderList[j - 1];
        orderList = inserted;
    }
    if (InputKeyHit(kKeyBackspace) != 0) {
        for (int j = p; j < kOrderEntries - 1; ++j) orderList[j] = orderList[j + 1];
        orderList[kOrderEntries - 1] = 0;
    }
}

// Page Up and Page Down; the grid follows a moved position in this very update.
void SongPositionStep()
{
    if (InputKeyHit(kKeyPageUp) != 0 && orderPosition > 0) {
        orderPosition -= 1;
        RecomputePatternBase();
    }
    if (InputKeyHit(kKeyPageDown) != 0 && orderPosition < kOrderEntries - 1) {
        orderPosition += 1;
        RecomputePatternBase();
    }
}
