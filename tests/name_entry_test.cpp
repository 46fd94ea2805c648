// Typing the song's file name and the instruments' descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/name_entry.h"
#include "frontend/screen_layout.h"
#include "frontend/spin_controls.h"
#include "frontend/tracker_state.h"
#include "platform/audio/audio.h"
#include "platform/loop/input.h"
#include "player/voices.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

// Builds on TrackerTest's clicks, taps and updates. Both click points lie strictly inside the two
// field rectangles that the TextFieldHit cases below use, at (0, 441) and (396, 120).
class NameEntryTest : public TrackerTest {
protected:
    static void ClickSongName() { Click(100, 450); }
    static void ClickDescription() { Click(500, 130); }
    // A key as the keyboard gives it: a hit and, for keys that queue one, its character.
    static void Press(int key, int ch)
    {
        Tap(key);
        // The key hit and its queued character reach the editor separately, so an entry can see
        // both in the same update.
        InputCharTyped(ch);
    }
    // One character per update, as typed at a normal pace.
    void TypeEachThroughUpdate(const std::string& text)
    {
        for (char c : text) {
            // A space goes in as a Space key hit as well as a character. The two status-line tests
            // differ only in that space, ending on 'Editing...' against 'Standby...'.
            if (c == ' ') {
                Press(kKeySpace, ' ');
            } else {
                // Cast through unsigned char so bytes above 127 queue as codes 128 to 255 rather
                // than as negative numbers.
                InputCharTyped(static_cast<unsigned char>(c));
            }
            // One Tick per character, since both entries take at most one character per update.
            Tick();
        }
    }
    // Queues one code and runs Edit after each, so every code gets an update of its own and none
    // is dropped for sharing one.
    void TypeEach(const std::vector<int>& codes)
    {
        for (int c : codes) {
            InputCharTyped(c);
            Edit();
        }
    }
    static std::string Description(int i) { return U(instrumentDescriptions[i]); }
};

TEST(NameCharAllowedTest, AcceptsExactlyTheFiftyOneCharactersOfTheTable)
{
    // A scan of every code from 0 to 69999 must accept exactly as many codes as the table holds,
    // so no character outside the table gets through.
    ASSERT_EQ(TextLength(allowedNameChars), 51);
    std::u16string accepted;
    for (int code = 0; code < 70000; ++code) {
        if (TextLength(NameCharAllowed(TextFromInt(code))) > 0) accepted.push_back(static_cast<char16_t>(code));
    }
    EXPECT_EQ(accepted.size(), 51u);
    for (int code : std::vector<int>{252, 228, 246, 32, 'a', 'z', '!', '-', '.', '_', '(', ')', '&', '+', '[', ']', '/', '0', '9'}) {
        // An accepted code yields the text "1", a refused one the empty text.
        EXPECT_EQ(U(NameCharAllowed(TextFromInt(code))), "1") << code;
    }
    // Upper-case letters, the listed codes from 196 to 233, control codes 8, 13 and 127, '*', ','
    // and a special-key code are all refused.
    for (int code : std::vector<int>{'A', 'T', 220, 196, 214, 223, 233, 8, 13, 127, '*', ',', kInputSpecialCharBase + kKeyLeft}) {
        EXPECT_EQ(U(NameCharAllowed(TextFromInt(code))), "") << code;
    }
    // The argument is a decimal code text: anything else names no character.
    for (const char* text : {"", "a", "097", "97 ", "-97"}) EXPECT_EQ(U(NameCharAllowed(T(text))), "") << text;
}

TEST_F(NameEntryTest, TextFieldHitCountsOnlyAClickStrictlyInsideTheField)
{
    struct Case {
        int fieldX, fieldY;
        float x, y;
        bool click;
        bool hit;
    };
    const Case cases[] = {
        {0, 441, 1, 444, true, true},       {0, 441, 379.5f, 456.5f, true, true}, {0, 441, 0, 450, true, false},
        {0, 441, 380, 450, true, false},    {0, 441, 100, 443, true, false},      {0, 441, 100, 457, true, false},
        {0, 441, 100, 450, false, false},   {396, 120, 397, 123, true, true},     {396, 120, 639, 135, true, true},
        {396, 120, 396, 130, true, false},  {396, 120, 500, 136, true, false},
    };
    for (const Case& c : cases) {
        // Clears the previous case's mouse press so each case's click state is only its own; a
        // case without a press must miss even inside the field.
        InputClearHits();
        InputMouseMoved(c.x, c.y);
        if (c.click) InputKeyPressed(kKeyMouseLeft);
        EXPECT_EQ(TextFieldHit(c.fieldX, c.fieldY), c.hit) << c.x << ", " << c.y;
    }
}

TEST_F(NameEntryTest, TypingTuneOneWithASpaceLeavesEditingInTheStatusLine)
{
    ClickSongName();
    // The click is handled in a full update, which opens the entry before any typing.
    Tick();
    ASSERT_EQ(fileNameEntryActive, 1);
    TypeEachThroughUpdate("tune 1");
    // Enter arrives as a key hit plus a queued 13, and it is the hit that ends the entry.
    Press(kKeyEnter, 13);
    Tick();
    EXPECT_EQ(U(songFileName), "tune 1");
    EXPECT_EQ(fileNameEntryActive, 0);
    EXPECT_EQ(trackerMode, kModeStandby);
    // The status text reads 'Editing...' only after a name typed with a space.
    EXPECT_EQ(U(statusText), "Editing...");
}

TEST_F(NameEntryTest, TypingWithoutASpaceLeavesTheStatusAsItWas)
{
    ClickSongName();
    Tick();
    TypeEachThroughUpdate("tune1");
    Press(kKeyEnter, 13);
    Tick();
    EXPECT_EQ(U(songFileName), "tune1");
    // Without a Space key hit the status keeps the 'Standby...' that standby shows.
    EXPECT_EQ(U(statusText), "Standby...");
}

TEST_F(NameEntryTest, UpperCaseIsRefusedAndLowerCaseUmlautsAreKept)
{
    ClickSongName();
    Edit();
    TypeEach({'T', 'u', 'n', 'e', 252, 228, 246, 220, 196, 214, 223, 8, 13, 27, 127, kInputSpecialCharBase + kKeyUp});
    // Of the sixteen codes only 'une' and the three lower-case umlauts survive; the capital T and
    // every other code are dropped.
    EXPECT_EQ(U(songFileName), "une\u00fc\u00e4\u00f6");
    EXPECT_EQ(fileNameEntryActive, 1);  // a queued 13 is no Enter
}

TEST_F(NameEntryTest, SongNameTakesThirtyTwoCharactersAndBackspaceRemovesTheLast)
{
    ClickSongName();
    Edit();
    const std::string full(32, 'k');
    // Thirty-two single-code updates fill the name; the 'x' and 'y' after them are refused, so the
    // length stops at 32.
    for (char c : full) TypeEach({c});
    TypeEach({'x', 'y'});
    EXPECT_EQ(U(songFileName), full);
    // Backspace acts on a key hit, not a queued code, and removes only the last character.
    Tap(kKeyBackspace);
    Edit();
    EXPECT_EQ(U(songFileName), std::string(31, 'k'));
}

TEST_F(NameEntryTest, BackspaceAndDeleteShortenTheNameByOneAndLeaveAnEmptyNameEmpty)
{
    ClickSongName();
    Edit();
    TypeEach({'a', 'b', 'c'});
    struct Step {
        std::vector<int> keys;
        const char* name;
    };
    const Step steps[] = {
        {{kKeyBackspace}, "ab"},
        {{kKeyDelete}, "a"},
        {{kKeyBackspace, kKeyDelete}, ""},
        {{kKeyBackspace}, ""},
        {{kKeyDelete}, ""},
    };
    for (const Step& s : steps) {
        // Several taps before one Edit all land in the same update; on an empty name both keys
        // leave it empty.
        for (int key : s.keys) Tap(key);
        Edit();
        EXPECT_EQ(U(songFileName), s.name);
    }
}

TEST_F(NameEntryTest, AHeldBackspaceRemovesOneCharacterOnly)
{
    ClickSongName();
    Edit();
    TypeEach({'a', 'b', 'c'});
    // Pressed and never released, so the key stays held, yet across 20 updates only the first,
    // which sees the hit, removes a character.
    InputKeyPressed(kKeyBackspace);
    for (int update = 0; update < 20; ++update) Edit();
    EXPECT_EQ(U(songFileName), "ab");
}

TEST_F(NameEntryTest, EnterEndsTheEntryAndACharacterOfThatUpdateStillCounts)
{
    ClickSongName();
    Edit();
    InputCharTyped('a');
    // Character and Enter in one update: the character is added before the entry closes, and later
    // characters find no entry.
    Tap(kKeyEnter);
    Edit();
    EXPECT_EQ(U(songFileName), "a");
    EXPECT_EQ(fileNameEntryActive, 0);
    TypeEach({'b'});
    EXPECT_EQ(U(songFileName), "a");
}

TEST_F(NameEntryTest, ClickingTheFieldEdgesStartsNoEntry)
{
    // Exactly the right edge at x 380 and the top edge at y 443, both of which the hit test counts
    // as outside.
    Click(380, 450);
    Edit();
    Click(100, 443);
    Edit();
    EXPECT_EQ(fileNameEntryActive, 0);
}

TEST_F(NameEntryTest, AnEntryForcesStandbyAndStopsAllVoicesOnEveryCall)
{
    trackerMode = kModeEdit;
    ClickSongName();
    for (int update = 0; update < 3; ++update) {
        AudioPlayOnChannel(sampleSaw64, 3, 1);
        AudioPlayOnChannel(sampleSaw64, 8, 1);
        // Set back to edit before each Edit so the check shows that every call forces standby and
        // silences channels 3 and 8, not just the first.
        trackerMode = kModeEdit;
        Edit();
        EXPECT_EQ(trackerMode, kModeStandby);
        EXPECT_FALSE(AudioChannel(3).playing);
        EXPECT_FALSE(AudioChannel(8).playing);
    }
    EXPECT_EQ(U(statusText), "Standby...");
}

TEST_F(NameEntryTest, DescriptionIsPaddedToTwentyOneCharactersOnEnter)
{
    currentInstrument = 3;
    ClickDescription();
    Edit();
    TypeEach({'b', 'a', 's', 's'});
    Tap(kKeyEnter);
    Edit();
    // Enter pads the description with spaces to 21 characters: 'bass' plus 17 spaces.
    EXPECT_EQ(Description(3), "bass" + std::string(17, ' '));
    EXPECT_EQ(descriptionEntryActive, 0);

    ClickDescription();
    Edit();
    // A new click on the description empties it, and Enter on the empty text gives 21 spaces.
    EXPECT_EQ(Description(3), "");
    Tap(kKeyEnter);
    Edit();
    EXPECT_EQ(Description(3), std::string(21, ' '));
}

TEST_F(NameEntryTest, AFullDescriptionTakesNoMoreAndEnterOnlyEndsIt)
{
    ClickDescription();
    Edit();
    const std::string full = "abcdefghijklmnopqrstu";
    // Twenty-one characters fill it; 'v' is refused, and Enter adds no padding to a full
    // description.
    for (char c : full) TypeEach({c});
    TypeEach({'v'});
    EXPECT_EQ(Description(1), full);
    Tap(kKeyEnter);
    Edit();
    EXPECT_EQ(Description(1), full);
    EXPECT_EQ(descriptionEntryActive, 0);
}

TEST_F(NameEntryTest, BackspaceDeleteOrASecondClickEmptyTheWholeDescription)
{
    for (int key : {kKeyBackspace, kKeyDelete, kKeyMouseLeft}) {
        // Restarts the tracker for each key so every round begins from an empty, inactive
        // description.
        StartTracker();
        ClickDescription();
        Edit();
        TypeEach({'l', 'e', 'a', 'd'});
        if (key == kKeyMouseLeft) {
            ClickDescription();
        } else {
            Tap(key);
        }
        Edit();
        // Unlike the song name, where Backspace removes one character, each of these empties the
        // description and keeps its entry open.
        EXPECT_EQ(Description(1), "") << key;
        EXPECT_EQ(descriptionEntryActive, 1) << key;
    }
}

TEST_F(NameEntryTest, BothEntriesTakeOneCharacterEachPerUpdate)
{
    ClickSongName();
    Edit();
    ClickDescription();
    Edit();
    ASSERT_EQ(fileNameEntryActive, 1);
    ASSERT_EQ(descriptionEntryActive, 1);

    for (const char* pair : {"ab", "cd"}) {
        // Two codes queued in one update: the song name takes the first and the description the
        // second, so 'ab' then 'cd' give 'ac' and 'bd'.
        InputCharTyped(pair[0]);
        InputCharTyped(pair[1]);
        Edit();
    }
    EXPECT_EQ(U(songFileName), "ac");
    EXPECT_EQ(Description(1), "bd");

    // One Backspace hit acts on both: the name loses its last character and the description is
    // emptied.
    Tap(kKeyBackspace);
    Edit();
    EXPECT_EQ(U(songFileName), "a");
    EXPECT_EQ(Description(1), "");

    // A single Enter closes both entries and pads the empty description to 21 spaces.
    Tap(kKeyEnter);
    Edit();
    EXPECT_EQ(fileNameEntryActive, 0);
    EXPECT_EQ(descriptionEntryActive, 0);
    EXPECT_EQ(Description(1), std::string(21, ' '));
}

TEST_F(NameEntryTest, AnInstrumentChangeMovesTheDescriptionEntryToTheNewInstrument)
{
    instrumentDescriptions[2] = T("old");
    ClickDescription();
    Tick();
    TypeEachThroughUpdate("pad");

    const ScreenBox instrumentUp = SpinUpBox(kSpinPlaces.instrument);
    // Clicking the instrument spin arrow moves from instrument 1 to 2 while the entry stays open.
    Click(MiddleX(instrumentUp), MiddleY(instrumentUp));
    Tick();
    ASSERT_EQ(currentInstrument, 2);
    TypeEachThroughUpdate("x");
    // Typing goes on into instrument 2's existing text, while instrument 1 keeps 'pad' without
    // padding, since Enter came only after the change.
    EXPECT_EQ(Description(1), "pad");
    EXPECT_EQ(Description(2), "oldx");

    Tap(kKeyEnter);
    Tick();
    EXPECT_EQ(Description(1), "pad");
    EXPECT_EQ(Description(2), "oldx" + std::string(17, ' '));
}

TEST_F(NameEntryTest, TheUsLayoutDoesNotExchangeLettersOfAName)
{
    // keyboardLayout 1 is the layout the test name calls US; typed 'y' and 'z' stay as typed.
    keyboardLayout = 1;
    ClickSongName();
    Edit();
    TypeEach({'y', 'z'});
    EXPECT_EQ(U(songFileName), "yz");
}

TEST_F(NameEntryTest, F2DuringAnEntryPlaysAndTheEntryResumesAfterwards)
{
    ClickSongName();
    Tick();
    TypeEachThroughUpdate("ab");
    // F2 switches to play mode; the entry stays open across it and takes typing again once standby
    // returns.
    Tap(kKeyF2);
    Tick();
    EXPECT_EQ(trackerMode, kModePlay);
    TypeEachThroughUpdate("cd");  // lost: the editor does not run while playing
    Tap(kKeyF2);
    Tick();
    EXPECT_EQ(trackerMode, kModeStandby);
    EXPECT_EQ(fileNameEntryActive, 1);
    TypeEachThroughUpdate("e");
    EXPECT_EQ(U(songFileName), "abe");
}

TEST_F(NameEntryTest, CursorKeysStillMoveDuringAnEntry)
{
    ClickSongName();
    Edit();
    // Down and Tab move the cursor even with the entry open; the queued special-key code for Down
    // adds nothing to the name.
    Tap(kKeyDown);
    Tap(kKeyTab);
    InputCharTyped(kInputSpecialCharBase + kKeyDown);
    Edit();
    EXPECT_EQ(cursorRow, 2);
    EXPECT_EQ(cursorColumn, 3);
    EXPECT_EQ(U(songFileName), "");
}

}  // namespace
