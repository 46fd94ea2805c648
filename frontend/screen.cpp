// Render: the whole window drawn from the globals, in 27 steps; a later
// step covers an earlier one.
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "frontend/banner.h"
#include "frontend/cell_format.h"
#include "frontend/level_meters.h"
#include "frontend/pattern_grid.h"
#include "frontend/screen_colors.h"
#include "frontend/screen_layout.h"
#include "frontend/sound_engine.h"
#include "frontend/spin_controls.h"
#include "frontend/startup.h"
#include "frontend/tracker_state.h"
#include "platform/gfx/gfx.h"
#include "song/song_tables.h"

namespace {
constexpr std::u16string_view kHeaderText = u"POS CHN1  CHN2  CHN3  CHN4  POS ## Status: ";

// Fixed texts are made once and shared by every frame's draw list.
struct FixedTexts {
    String loadSave = TextFromLiteral("load save");
    String stopHome = TextFromLiteral("stop home");
    String playHome = TextFromLiteral("play home");
    String editUndo = TextFromLiteral("edit undo");
    String copyTrack = TextFromLiteral("copytrack");
    String pasteTrack = TextFromLiteral("pastetrck");
    String description = TextFromLiteral("Description:");
    String header = TextFromLiteral(kHeaderText);
    // The status text starts where the header ends.
    String statusIndent = TextFromLiteral(std::u16string(kHeaderText.size(), u' '));
    String layout = TextFromLiteral("Layout ");
    String textCursor = TextFromLiteral(" [");
    String blank = TextFromLiteral(" ");
};

const FixedTexts& Texts()
{
    static const FixedTexts texts;
    return texts;
}

void DrawText(const String& text, int x, int y) { GfxDrawText(text, x, y, 0, 0); }
void DrawText(const String& text, ScreenPlace place) { DrawText(text, place.x, place.y); }

const String& CurrentDescription() { return instrumentDescriptions[currentInstrument]; }

void FillRect(int x, int y, int w, int h)
{
    GfxFillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}
void FillRect(const ScreenRect& rect) { FillRect(rect.x, rect.y, rect.w, rect.h); }

// The draw colour set, then one filled box in it.
void FillBox(const ScreenColor& color, const ScreenRect& rect)
{
    SetDrawColor(color);
    FillRect(rect);
}

// --- The clear and the frame boxes.
void ClearWindow() { GfxClearScreen(0.0f, 0.0f, 0.0f); }
void DrawWindowFrame() { FillBox(kFrameColor, kWindowFrame); }
void DrawTopBar() { FillBox({38.0f, 38.0f, 38.0f}, kTopBar); }
void DrawPatternArea() { FillBox({0.0f, 0.0f, 0.0f}, kPatternArea); }
void DrawDivider() { FillBox(kFrameColor, kDivider); }
void DrawPositionHighlight() { FillBox({71.0f, 53.0f, 85.0f}, kPositionHighlight); }

// --- The captions of the screen buttons.
void DrawLoadSaveCaption()
{
    SetTextColor();
    DrawText(Texts().loadSave, kCaptions.loadSave);
}

void DrawPlayCaption() { DrawText(trackerMode == kModePlay ? Texts().stopHome : Texts().playHome, kCaptions.playHome); }
void DrawEditCaption() { DrawText(Texts().editUndo, kCaptions.editUndo); }
void DrawCopyCaption() { DrawText(Texts().copyTrack, kCaptions.copyTrack); }
void DrawPasteCaption() { DrawText(Texts().pasteTrack, kCaptions.pasteTrack); }

// --- The description field and the file name box.
void DrawDescriptionLabel() { DrawText(Texts().description, kDescriptionLabel); }

void DrawDescriptionBox() { FillBox({0.0f, 0.0f, 0.0f}, kFieldBoxes.description); }

void DrawFileNameBox() { FillRect(kFieldBoxes.songName); }

void DrawDescription()
{
    GfxSetDrawColor(128.0f, 128.0f, 128.0f);
    DrawText(CurrentDescription(), kFieldTexts.description);
}

// --- The header, then the status text over its blank end.
void DrawHeader() { DrawText(Texts().header, kHeader); }

void DrawStatusLine()
{
    GfxSetDrawColor(171.6f, 37.2f, 104.4f);
    DrawText(TextConcat(Texts().statusIndent, statusText), kHeader);
}

// --- The instrument and song panel: each control's label followed by the two hex digits it
// shows, on the line of its arrows; the controls that have a label, in the order of the draw list.
constexpr const SpinnerRow* kPanelTextOrder[] = {
    &kSpinners.instrument, &kSpinners.octave, &kSpinners.wav,       &kSpinners.pwm,
    &kSpinners.swp,        &kSpinners.env,    &kSpinners.e2p,       &kSpinners.arp1,
    &kSpinners.spd,        &kSpinners.amt,    &kSpinners.songSpeed, &kSpinners.songLength,
};

void DrawPanelTexts()
{
    // The labels are made once, as the fixed texts are.
    static const auto labels = [] {
        std::array<String, std::size(kPanelTextOrder)> texts;
        for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = TextFromLiteral(kPanelTextOrder[k]->label);
        return texts;
    }();
    SetTextColor();
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const SpinnerRow& control = *kPanelTextOrder[k];
        const String line = TextConcat(labels[k], HexByteText(control.shown()));
        DrawText(line, SpinValueTextPlace(control.place, line.Length()));
    }
}

// --- The keyboard layout caption.
void DrawLayoutCaption() { DrawText(TextConcat(Texts().layout, keyboardLayoutLabel), kCaptions.layout); }

// --- The cursor bar behind the cursor row, in edit mode only.
void DrawCursorBar()
{
    if (trackerMode != kModeEdit) return;
    FillBox({82.0f, 72.0f, 74.0f}, CursorBar(cursorRow - 1));
}

// --- The text cursor; its "[" falls on the cell after a name being typed,
// or else on the first character of the cell under the edit cursor.
void DrawTextCursorAfter(ScreenPlace textPlace, int cells)
{
    DrawText(Texts().textCursor, textPlace.x - kCellWidth + kCellWidth * cells, textPlace.y);
}

void DrawTextCursor()
{
    GfxSetDrawColor(143.0f, 31.0f, 87.0f);
    if (fileNameEntryActive) DrawTextCursorAfter(Offset(kFieldTexts.songName, kCellWidth, 0), songFileName.Length());
    if (descriptionEntryActive) DrawTextCursorAfter(kFieldTexts.description, CurrentDescription().Length());
    if (!fileNameEntryActive && !descriptionEntryActive)
        DrawText(Texts().textCursor, kGrid.cursorColumnWidth * cursorColumn, GridLineY(cursorRow - 1));
}

// --- The spin arrows of every control, at the places where they take their hits, in the order of
// the draw list; not the order in which the controls are evaluated (RunSpinControls).
constexpr const SpinnerRow* kSpinArrowDrawOrder[] = {
    &kSpinners.instrument, &kSpinners.octave,    &kSpinners.wav,        &kSpinners.pwm,  &kSpinners.swp,
    &kSpinners.env,        &kSpinners.arp1,      &kSpinners.arp2,       &kSpinners.spd,  &kSpinners.amt,
    &kSpinners.e2p,        &kSpinners.songSpeed, &kSpinners.songLength, &kSpinners.order,
};

// Without "button1.png": an arrowhead of our own in the middle of each arrow's box, its tip away
// from the other arrow, in columns two pixels wide; the first is square, each next one a pixel
// longer above and below.
constexpr int kArrowColumns = 4;
constexpr int kArrowColumnWidth = 2;

int MiddleX(const ScreenBox& box) { return (box.x0 + box.x1) / 2; }
int MiddleY(const ScreenBox& box) { return (box.y0 + box.y1) / 2; }

void DrawArrowShapes(ScreenPlace place)
{
    const ScreenBox down = SpinDownBox(place), up = SpinUpBox(place);
    const int halfWidth = kArrowColumns * kArrowColumnWidth / 2;
    for (int k = 0; k < kArrowColumns; ++k) {
        const int height = kArrowColumnWidth + 2 * k;
        const int top = MiddleY(down) - height / 2;
        const int step = kArrowColumnWidth * k;
        FillRect(MiddleX(down) - halfWidth + step, top, kArrowColumnWidth, height);
        FillRect(MiddleX(up) + halfWidth - kArrowColumnWidth - step, top, kArrowColumnWidth, height);
    }
}

void DrawSpinArrows()
{
    GfxSetDrawColor(255.0f, 255.0f, 255.0f);
    for (const SpinnerRow* control : kSpinArrowDrawOrder) {
        const ScreenPlace place = control->place;
        if (spinButtonImage != nullptr) {
            GfxDrawImageFrame(spinButtonImage, static_cast<float>(place.x), static_cast<float>(place.y), 0);
        } else {
            DrawArrowShapes(place);
        }
    }
}

// --- The voice switch labels in the text colour.
void DrawVoiceSwitchLabels()
{
    SetTextColor();
    DrawVoiceLabels();
}

// --- The song file name behind one blank.
void DrawFileName() { DrawText(TextConcat(Texts().blank, songFileName), kFieldTexts.songName); }
}  // namespace

int c_SoundEngine::Render()
{
    ClearWindow();            // 1
    DrawWindowFrame();        // 2
    DrawTopBar();             // 3
    DrawPatternArea();        // 4
    DrawDivider();            // 5
    DrawPositionHighlight();  // 6
    DrawLoadSaveCaption();    // 7
    DrawPlayCaption();        // 8
    DrawEditCaption();        // 9
    DrawCopyCaption();        // 10
    DrawPasteCaption();       // 11
    DrawBanner();             // 12
    DrawDescriptionLabel();   // 13
    DrawDescriptionBox();     // 14
    DrawFileNameBox();        // 15
    DrawDescription();        // 16
    DrawHeader();             // 17
    DrawStatusLine();         // 18
    DrawPanelTexts();         // 19
    DrawLayoutCaption();      // 20
    DrawCursorBar();          // 21
    DrawTextCursor();         // 22
    DrawPatternGrid();        // 23
    DrawSpinArrows();         // 24
    DrawVoiceSwitchLabels();  // 25
    DrawFileName();           // 26
    DrawLevelMeters();        // 27
    return 0;
}
