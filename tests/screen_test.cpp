#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/screen_layout.h"
#include "frontend/spin_controls.h"
#include "frontend/startup.h"
#include "frontend/track_clipboard.h"
#include "frontend/tracker_state.h"
#include "platform/files/dialogs.h"
#include "platform/gfx/gfx.h"
#include "player/sequencer.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

// One recorded call, as the expected lists below write it.
struct Call {
    c_DrawCall::Kind kind;
    float a, b, c, d;  // Clear/Color: r, g, b; Rect: x, y, w, h; Text/Image: x, y
    std::string text;
};

std::string Describe(const Call& call)
{
    static const char* kinds[] = {"clear", "color", "rect", "text", "image"};
    std::ostringstream out;
    out.precision(9);
    out << kinds[call.kind] << ' ' << call.a << ' ' << call.b;
    if (call.kind == c_DrawCall::Clear || call.kind == c_DrawCall::Color) out << ' ' << call.c;
    if (call.kind == c_DrawCall::Rect) out << ' ' << call.c << ' ' << call.d;
    if (call.kind == c_DrawCall::Text) out << " \"" << call.text << '"';
    return out.str();
}

Call Recorded(const c_DrawCall& call)
{
    switch (call.kind) {
    case c_DrawCall::Clear:
    case c_DrawCall::Color: return {call.kind, call.r, call.g, call.b, 0, ""};
    case c_DrawCall::Rect: return {call.kind, call.x, call.y, call.w, call.h, ""};
    case c_DrawCall::Text: return {call.kind, call.x, call.y, 0, 0, U(call.text)};
    case c_DrawCall::Image: return {call.kind, call.x, call.y, 0, 0, ""};
    }
    return {};
}

Call Color(float r, float g, float b) { return {c_DrawCall::Color, r, g, b, 0, ""}; }
Call Rect(float x, float y, float w, float h) { return {c_DrawCall::Rect, x, y, w, h, ""}; }
Call Text(float x, float y, const std::string& text) { return {c_DrawCall::Text, x, y, 0, 0, text}; }
Call Picture(float x, float y) { return {c_DrawCall::Image, x, y, 0, 0, ""}; }
Call TextColor() { return Color(148, 144, 164); }

// A stand-in for "button1.png", so the arrows are drawn as pictures whatever the data folder holds.
c_Image fakeArrows;

class Screen : public TrackerTest {
protected:
    void SetUp() override
    {
        TrackerTest::SetUp();
        spinButtonImage = &fakeArrows;
    }

    const std::vector<c_DrawCall>& Frame()
    {
        GfxBeginFrame();
        EXPECT_EQ(engine->Render(), 0);
        return GfxDrawList();
    }

    std::vector<Call> FrameCalls()
    {
        std::vector<Call> calls;
        for (const c_DrawCall& call : Frame()) calls.push_back(Recorded(call));
        return calls;
    }

    // The texts of the frame, each with the colour in force ("x,y r,g,b text").
    std::vector<std::string> TextsAt(float x, float y)
    {
        std::vector<std::string> texts;
        for (const c_DrawCall& call : Frame()) {
            if (call.kind == c_DrawCall::Text && call.x == x && call.y == y) texts.push_back(U(call.text));
        }
        return texts;
    }
};

void ExpectCalls(const std::vector<Call>& actual, const std::vector<Call>& expected)
{
    const size_t n = std::min(actual.size(), expected.size());
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(Describe(actual[i]), Describe(expected[i])) << "call " << i;
        // Colours exactly as passed, beyond what the description prints.
        EXPECT_EQ(actual[i].a, expected[i].a) << "call " << i;
        EXPECT_EQ(actual[i].c, expected[i].c) << "call " << i;
    }
    EXPECT_EQ(actual.size(), expected.size());
}

std::string Hex2(int v)
{
    static const char* digits = "0123456789ABCDEF";
    return {digits[(v >> 4) & 15], digits[v & 15]};
}

const float beatR = 113.84615f, beatG = 110.76923f, beatB = 126.15385f;

// The spin arrows in the order they are drawn: INSTRUMENT, OCT, WAV, PWM, SWP, ENV, the two of ARP,
// SPD, AMT, E2P, the song's SPD and Len, and the order control.
const ScreenPlace arrowsInDrawOrder[14] = {
    {561, 144}, {473, 360}, {561, 168}, {561, 180}, {561, 192}, {561, 204}, {561, 228},
    {593, 228}, {561, 240}, {561, 252}, {561, 216}, {473, 372}, {473, 384}, {385, 12},
};

// The steps after the text cursor for the new song at position 0: grid, arrows, labels,
// file name and the four meters at the floor.
void AppendNewSongTail(std::vector<Call>& calls)
{
    for (int i = 0; i < 32; ++i) {
        calls.push_back(i % 4 == 0 ? Color(beatR, beatG, beatB) : TextColor());
        calls.push_back(Text(0, 12 + 12 * i, Hex2(i) + ": ---00 ---00 ---00 ---00"));
        calls.push_back(TextColor());
        calls.push_back(Text(297, 12 + 12 * i, std::string(" ").append(Hex2(i)).append(": 00")));
    }
    calls.push_back(Color(255, 255, 255));
    for (const ScreenPlace& place : arrowsInDrawOrder) {
        calls.push_back(Picture(static_cast<float>(place.x), static_cast<float>(place.y)));
    }
    calls.push_back(TextColor());
    calls.push_back(Text(0, 408, "    on    on    on    on  "));
    calls.push_back(Text(0, 441, " "));
    for (float x : {407.0f, 429.0f, 451.0f, 473.0f}) {
        calls.push_back(Color(81, 93, 149));
        calls.push_back(Rect(x, 348, 16, -2));
    }
}

}  // namespace

TEST_F(Screen, NewSongInStandbyDrawsEveryStepInOrder)
{
    const std::vector<Call> calls = FrameCalls();
    ASSERT_GT(calls.size(), 31u);
    // The letters of the banner's five lines are checked on their own below; here their places.
    const auto bannerLine = [&calls](int k) { return Text(425, 40 + 12 * k, calls[17 + k].text); };
    std::vector<Call> expected = {
        {c_DrawCall::Clear, 0, 0, 0, 0, ""},
        Color(86, 60, 106), Rect(0, 0, 640, 475),
        Color(38, 38, 38), Rect(2, 0, 640, 14),
        Color(0, 0, 0), Rect(2, 14, 380, 385),
        Color(86, 60, 106), Rect(303, 14, 2, 387),
        Color(71, 53, 85), Rect(305, 14, 77, 12),
        TextColor(), Text(391, 441, "load save"),
        Text(520, 323, "play home"), Text(520, 343, "edit undo"), Text(520, 363, "copytrack"),
        Text(520, 383, "pastetrck"),
        bannerLine(0), bannerLine(1), bannerLine(2), bannerLine(3), bannerLine(4),
        Text(442, 106, "Description:"),
        Color(0, 0, 0), Rect(394, 122, 236, 18), Rect(4, 440, 385, 18),
        Color(128, 128, 128), Text(396, 123, ""),
        Text(0, -1, "POS CHN1  CHN2  CHN3  CHN4  POS ## Status: "),
        Color(171.6f, 37.2f, 104.4f), Text(0, -1, std::string(43, ' ') + "Standby..."),
        TextColor(),
        Text(385, 144, "  INSTRUMENT:01"), Text(385, 360, " OCT:02"),
        Text(385, 168, "         WAV:00"), Text(385, 180, "         PWM:00"),
        Text(385, 192, "         SWP:00"), Text(385, 204, "         ENV:00"),
        Text(385, 216, "         E2P:00"), Text(385, 228, "         ARP:00"),
        Text(385, 240, "         SPD:00"), Text(385, 252, "         AMT:00"),
        Text(385, 372, " SPD:04"), Text(385, 384, " Len:01"),
        Text(520, 440, "Layout DE"),
        Color(143, 31, 87), Text(33, 12, " ["),
    };
    AppendNewSongTail(expected);
    ExpectCalls(calls, expected);
}

TEST_F(Screen, BannerSpellsFourLettersOfThreeByFive)
{
    std::vector<std::string> lines;
    for (int k = 0; k < 5; ++k) {
        const std::vector<std::string> texts = TextsAt(425, 40 + 12 * k);
        ASSERT_EQ(texts.size(), 1u) << k;
        lines.push_back(texts[0]);
    }
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 15u) << line;
        EXPECT_EQ(line.find_first_not_of("[ "), std::string::npos) << line;
        // One blank column between two letters.
        for (size_t gap : {3u, 7u, 11u}) EXPECT_EQ(line[gap], ' ') << line;
    }
    // Each letter fills cells on its first and last line, and no two letters are the same.
    std::vector<std::string> letters(4);
    for (int l = 0; l < 4; ++l) {
        for (const std::string& line : lines) letters[l] += line.substr(4 * l, 3);
        EXPECT_NE(letters[l].substr(0, 3), "   ");
        EXPECT_NE(letters[l].substr(12, 3), "   ");
    }
    for (int l = 0; l < 4; ++l) {
        for (int m = l + 1; m < 4; ++m) EXPECT_NE(letters[l], letters[m]);
    }
}

TEST_F(Screen, PlayCaptionFollowsTheMode)
{
    struct Case {
        int mode;
        const char* caption;
    } cases[] = {{kModePlay, "stop home"}, {kModeEdit, "play home"}, {kModeStandby, "play home"}};
    for (const Case& c : cases) {
        trackerMode = c.mode;
        EXPECT_EQ(TextsAt(520, 323), std::vector<std::string>{c.caption}) << c.mode;
    }
}

TEST_F(Screen, CursorBarOnlyInEditModeBetweenLayoutAndTextCursor)
{
    cursorRow = 5;
    cursorColumn = 3;
    for (int mode : {kModeEdit, kModePlay, kModeStandby}) {
        trackerMode = mode;
        const std::vector<Call> calls = FrameCalls();
        size_t layout = 0;
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].kind == c_DrawCall::Text && calls[i].text.rfind("Layout ", 0) == 0) layout = i;
        }
        ASSERT_GT(layout, 0u);
        std::vector<Call> after(calls.begin() + static_cast<long>(layout) + 1,
                                calls.begin() + static_cast<long>(layout) + 5);
        std::vector<Call> expected;
        if (mode == kModeEdit) {
            expected = {Color(82, 72, 74), Rect(0, 62, 303, 12), Color(143, 31, 87), Text(99, 60, " [")};
        } else {
            expected = {Color(143, 31, 87), Text(99, 60, " ["), Color(beatR, beatG, beatB), calls[layout + 4]};
        }
        ExpectCalls(after, expected);
    }
}

TEST_F(Screen, TextCursorFollowsTheActiveEntries)
{
    struct Case {
        int fileNameEntry, descriptionEntry;
        const char* name;
        const char* description;
        std::vector<std::pair<float, float>> cursors;
    } cases[] = {
        // Name entry with an empty name: the "[" at x 11, after the leading blank.
        {1, 0, "", "", {{0, 441}}},
        {1, 0, "tune", "", {{44, 441}}},
        // An empty description puts its "[" at x 396, where the description starts.
        {0, 1, "", "", {{385, 123}}},
        {0, 1, "", "bass", {{429, 123}}},
        // Both entries: both cursors, the name's first, and no pattern cursor.
        {1, 1, "ab", "xyz", {{22, 441}, {418, 123}}},
        // Neither: the cell under the edit cursor (row 3, column 8: voice 4's volume).
        {0, 0, "ab", "xyz", {{264, 36}}},
    };
    for (const Case& c : cases) {
        fileNameEntryActive = c.fileNameEntry;
        descriptionEntryActive = c.descriptionEntry;
        songFileName = T(c.name);
        instrumentDescriptions[currentInstrument] = T(c.description);
        cursorRow = 3;
        cursorColumn = 8;
        std::vector<std::pair<float, float>> cursors;
        float r = 0, g = 0, b = 0;
        for (const c_DrawCall& call : Frame()) {
            if (call.kind == c_DrawCall::Text && U(call.text) == " [") {
                cursors.push_back({call.x, call.y});
                r = call.r, g = call.g, b = call.b;
            }
        }
        EXPECT_EQ(cursors, c.cursors) << c.name << " / " << c.description;
        EXPECT_EQ(r, 143.0f);
        EXPECT_EQ(g, 31.0f);
        EXPECT_EQ(b, 87.0f);
    }
}

TEST_F(Screen, StatusLineFollowsTheHeaderInItsOwnColour)
{
    statusText = T("Playing...");
    const std::vector<c_DrawCall>& calls = Frame();
    int found = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind != c_DrawCall::Text || calls[i].y != -1.0f) continue;
        if (found == 0) {
            EXPECT_EQ(U(calls[i].text), "POS CHN1  CHN2  CHN3  CHN4  POS ## Status: ");
            EXPECT_EQ(calls[i].r, 128.0f);
        } else {
            // 43 blanks: "Playing..." starts at x 473.
            EXPECT_EQ(U(calls[i].text), std::string(43, ' ') + "Playing...");
            EXPECT_EQ(calls[i].r, 171.6f);
            EXPECT_EQ(calls[i].g, 37.2f);
            EXPECT_EQ(calls[i].b, 104.4f);
        }
        EXPECT_EQ(calls[i].x, 0.0f);
        ++found;
    }
    EXPECT_EQ(found, 2);
}

TEST_F(Screen, PanelShowsTheValuesAsTwoHexDigits)
{
    currentInstrument = 15;
    entryOctave = 3;
    songSpeed = 16;
    songLengthRows = 99 * 32;
    InstrumentParam(15, kWav) = 7;
    InstrumentParam(15, kPwm) = 12;
    InstrumentParam(15, kE2p) = 9;
    InstrumentParam(15, kSwpAmt) = 0x5A;
    InstrumentParam(15, kEnv) = 255;
    InstrumentParam(15, kSpd) = 14;
    InstrumentParam(15, kArp1) = 3;
    InstrumentParam(15, kArp2) = 7;
    // Another instrument's values must not show.
    InstrumentParam(1, kWav) = 5;
    struct Case {
        float y;
        const char* text;
    } cases[] = {
        {144, "  INSTRUMENT:0F"}, {360, " OCT:03"},         {168, "         WAV:07"}, {180, "         PWM:0C"},
        {192, "         SWP:05"}, {204, "         ENV:FF"}, {216, "         E2P:09"}, {228, "         ARP:37"},
        {240, "         SPD:0E"}, {252, "         AMT:0A"}, {372, " SPD:10"},         {384, " Len:63"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextsAt(385, c.y), std::vector<std::string>{c.text}) << c.y;
}

// The spin arrows stand one cell after the two digits they step, on the same line: a click on
// the up arrow found that way raises the value shown there.
TEST_F(Screen, TheArrowAfterEachShownValueStepsThatValue)
{
    struct Case {
        float textX, textY;
        int secondDigit;  // 1 for the second arrow of "ARP:", 32 pixels further right
        const char* after;
    } cases[] = {
        {385, 144, 0, "  INSTRUMENT:02"}, {385, 360, 0, " OCT:03"},         {385, 168, 0, "         WAV:02"},
        {385, 180, 0, "         PWM:01"}, {385, 192, 0, "         SWP:01"}, {385, 204, 0, "         ENV:02"},
        {385, 216, 0, "         E2P:01"}, {385, 228, 0, "         ARP:10"}, {385, 228, 1, "         ARP:01"},
        {385, 240, 0, "         SPD:01"}, {385, 252, 0, "         AMT:01"}, {385, 372, 0, " SPD:05"},
        {385, 384, 0, " Len:02"},         {297, 12, 0, " 00: 01"},
    };
    for (const Case& c : cases) {
        StartTracker();
        Tick();
        const std::vector<std::string> before = TextsAt(c.textX, c.textY);
        ASSERT_EQ(before.size(), 1u) << c.after;
        const int length = static_cast<int>(before[0].size());
        const ScreenPlace arrows{static_cast<int>(c.textX) + 11 * (length + 1) + 32 * c.secondDigit,
                                 static_cast<int>(c.textY)};
        const ScreenBox up = SpinUpBox(arrows);
        ClickThroughUpdate(MiddleX(up), MiddleY(up));
        EXPECT_EQ(TextsAt(c.textX, c.textY), std::vector<std::string>{c.after});
    }
}

// Every caption is drawn over the buttons it names: a click on its first letter, or one box to
// the right for the second button of a pair, does what that button does. The points come from
// the frame, not from the layout, so a caption drawn apart from its button fails here.
TEST_F(Screen, AClickOnEachCaptionHitsTheButtonItNames)
{
    static bool dialogAsked;
    struct Case {
        const char* caption;
        int box;  // 0 the first button under the caption, 1 the one to its right
        void (*prepare)();
        bool (*done)();
    } cases[] = {
        {"play home", 0, [] {}, [] { return trackerMode == kModePlay; }},
        {"play home", 1, [] { orderPosition = 3; }, [] { return orderPosition == 0; }},
        {"edit undo", 0, [] {}, [] { return trackerMode == kModeEdit; }},
        {"edit undo", 1, [] { SetCell(noteColumn1, 0, u'q'); }, [] { return TextCharAt(noteColumn1, 0) == u'.'; }},
        {"copytrack", 0, [] {}, [] { return TextLength(clipboardNotes) == 32; }},
        {"copytrack", 1, [] {}, [] { return TextLength(clipboardNotes) == 32; }},
        {"pastetrck", 0, [] { clipboardNotes = T(std::string(32, 'q').c_str()); },
         [] { return TextCharAt(noteColumn1, 0) == u'q'; }},
        {"pastetrck", 1, [] { clipboardNotes = T(std::string(32, 'q').c_str()); },
         [] { return TextCharAt(noteColumn1, 0) == u'q'; }},
        {"load save", 0, [] {}, [] { return dialogAsked; }},
        {"load save", 1, [] {}, [] { return U(statusText) == "Enter a Name..."; }},
        {"Layout DE", 0, [] {}, [] { return keyboardLayout == 1; }},
        {"Layout DE", 1, [] {}, [] { return keyboardLayout == 1; }},
    };
    c_DialogAnswers answers;
    answers.request = [](const String&, const String&, bool, const String&) {
        dialogAsked = true;
        return String();
    };
    FileSetDialogAnswers(answers);
    // The real dialogs back for the tests after this one, also when an assertion ends it early.
    const std::unique_ptr<void, void (*)(void*)> restore(&dialogAsked, [](void*) { FileSetDialogAnswers({}); });
    for (const Case& c : cases) {
        StartTracker();
        dialogAsked = false;
        c.prepare();
        const c_DrawCall* drawn = nullptr;
        for (const c_DrawCall& call : Frame())
            if (call.kind == c_DrawCall::Text && U(call.text) == c.caption) drawn = &call;
        ASSERT_NE(drawn, nullptr) << c.caption;
        const float x = drawn->x + 2.0f + 54.0f * static_cast<float>(c.box), y = drawn->y + 6.0f;
        ClickThroughUpdate(x, y);
        EXPECT_TRUE(c.done()) << c.caption << ", box " << c.box << ", clicked at " << x << ", " << y;
    }
}

// Each field's text is drawn inside the field that takes its clicks: a click on the text's first
// letter starts that entry, and the entry's cursor falls on the cell after the text. The points
// come from the frame, not from the layout, so a text drawn apart from its field fails here.
TEST_F(Screen, AClickOnEachFieldsTextStartsItsEntryAndTheCursorFollowsTheText)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* drawn;  // the text as drawn: the name behind one blank
        int leadingBlanks;
        int* entryActive;
    } cases[] = {
        {"song name", "tune", " tune", 1, &fileNameEntryActive},
        {"description", "bass", "bass", 0, &descriptionEntryActive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        StartTracker();
        songFileName = T(c.typed);
        instrumentDescriptions[currentInstrument] = T(c.typed);
        const c_DrawCall* drawn = nullptr;
        for (const c_DrawCall& call : Frame())
            if (call.kind == c_DrawCall::Text && U(call.text) == c.drawn) drawn = &call;
        ASSERT_NE(drawn, nullptr);
        const float x = drawn->x + 11.0f * static_cast<float>(c.leadingBlanks) + 2.0f, y = drawn->y + 6.0f;
        ClickThroughUpdate(x, y);
        ASSERT_EQ(*c.entryActive, 1) << "clicked at " << x << ", " << y;

        // A click on the description empties it: the text is typed again.
        instrumentDescriptions[currentInstrument] = T(c.typed);
        float textX = 0, textY = 0, cursorX = 0, cursorY = 0;
        for (const c_DrawCall& call : Frame()) {
            if (call.kind != c_DrawCall::Text) continue;
            if (U(call.text) == c.drawn) textX = call.x, textY = call.y;
            if (U(call.text) == " [") cursorX = call.x, cursorY = call.y;
        }
        const int cells = c.leadingBlanks + static_cast<int>(std::string(c.typed).size());
        EXPECT_EQ(cursorX + 11.0f, textX + 11.0f * static_cast<float>(cells)) << "the cursor's \"[\"";
        EXPECT_EQ(cursorY, textY);
    }
}

TEST_F(Screen, DescriptionOfTheCurrentInstrumentInGrey)
{
    instrumentDescriptions[1] = T("first");
    instrumentDescriptions[4] = T("LEAD 4");
    currentInstrument = 4;
    bool seen = false;
    for (const c_DrawCall& call : Frame()) {
        if (call.kind == c_DrawCall::Text && call.x == 396.0f && call.y == 123.0f) {
            EXPECT_EQ(U(call.text), "LEAD 4");
            EXPECT_EQ(call.r, 128.0f);
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(Screen, LayoutCaptionAndFileName)
{
    keyboardLayoutLabel = T("US");
    songFileName = T("mysong.dat");
    EXPECT_EQ(TextsAt(520, 440), std::vector<std::string>{"Layout US"});
    EXPECT_EQ(TextsAt(0, 441), std::vector<std::string>{" mysong.dat"});
}

// What the replay draws of a text: characters outside the font's 32..127 take no room.
std::vector<std::pair<int, char>> GlyphsDrawn(const c_DrawCall& call)
{
    std::vector<std::pair<int, char>> glyphs;
    int x = static_cast<int>(call.x);
    for (char16_t c : call.text.View()) {
        if (c < 32 || c > 127) continue;
        glyphs.push_back({x, static_cast<char>(c)});
        x += 11;
    }
    return glyphs;
}

TEST_F(Screen, UmlautInTheNameShowsNoGlyphButMovesTheCursor)
{
    fileNameEntryActive = 1;
    songFileName = T("Jörg1");
    ASSERT_EQ(songFileName.Length(), 5);
    std::vector<std::pair<int, char>> name, cursor;
    for (const c_DrawCall& call : Frame()) {
        if (call.kind != c_DrawCall::Text || call.y != 441.0f) continue;
        if (U(call.text) == " [") {
            cursor = GlyphsDrawn(call);
        } else if (call.x == 0.0f) {
            name = GlyphsDrawn(call);
        }
    }
    // The leading blank, then four letters: the "ö" is left out.
    const std::vector<std::pair<int, char>> expectedName = {{0, ' '}, {11, 'J'}, {22, 'r'}, {33, 'g'}, {44, '1'}};
    EXPECT_EQ(name, expectedName);
    // The cursor counts five characters, so its "[" stands one empty cell after the "1".
    const std::vector<std::pair<int, char>> expectedCursor = {{55, ' '}, {66, '['}};
    EXPECT_EQ(cursor, expectedCursor);
}

TEST_F(Screen, SpinArrowsWithoutTheirPictureAreDrawnAsShapes)
{
    spinButtonImage = nullptr;
    const std::vector<c_DrawCall>& calls = Frame();
    size_t white = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_NE(calls[i].kind, c_DrawCall::Image);
        if (calls[i].kind == c_DrawCall::Color && calls[i].r == 255.0f && calls[i].g == 255.0f) white = i;
    }
    ASSERT_GT(white, 0u);
    // Every place gets shapes inside both 16-pixel halves of its hit zone (y + 2 to y + 14).
    size_t i = white + 1;
    for (const ScreenPlace& place : arrowsInDrawOrder) {
        const ScreenBox down = {place.x, place.x + 16, place.y + 2, place.y + 14};
        const ScreenBox up = {place.x + 16, place.x + 32, place.y + 2, place.y + 14};
        bool left = false, right = false;
        for (; i < calls.size() && calls[i].kind == c_DrawCall::Rect; ++i) {
            const c_DrawCall& r = calls[i];
            const auto inside = [&r](const ScreenBox& box) {
                return r.x >= box.x0 && r.x + r.w <= box.x1 && r.y >= box.y0 && r.y + r.h <= box.y1;
            };
            if (inside(down)) {
                left = true;
            } else if (inside(up)) {
                right = true;
            } else {
                break;
            }
        }
        EXPECT_TRUE(left && right) << place.x << "," << place.y;
    }
    // The voice labels follow in the text colour.
    ASSERT_LT(i + 1, calls.size());
    EXPECT_EQ(calls[i].kind, c_DrawCall::Color);
    EXPECT_EQ(calls[i].r, 148.0f);
    EXPECT_EQ(U(calls[i + 1].text), "    on    on    on    on  ");
}

TEST_F(Screen, RenderLeavesTheModeTheNameTheStatusAndTheCursor)
{
    trackerMode = kModeEdit;
    songFileName = T("abc");
    statusText = T("Editing...");
    cursorRow = 7;
    Frame();
    EXPECT_EQ(trackerMode, kModeEdit);
    EXPECT_EQ(U(songFileName), "abc");
    EXPECT_EQ(U(statusText), "Editing...");
    EXPECT_EQ(cursorRow, 7);
    EXPECT_EQ(cursorColumn, 1);
    EXPECT_EQ(patternRow, 0);
}
