// Render: the whole 640 x 475 screen drawn from the globals, in 27 steps; a later
// step covers an earlier one.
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

// The draw colour set, then one filled box in it.
void FillBox(float r, float g, float b, float x, float y, float w, float h)
{
    GfxSetDrawColor(r, g, b);
    GfxFillRect(x, y, w, h);
}

// --- The clear and the frame boxes.
void ClearWindow() { GfxClearScreen(0.0f, 0.0f, 0.0f); }
void DrawWindowFrame() { FillBox(86.0f, 60.0f, 106.0f, 0.0f, 0.0f, 640.0f, 475.0f); }
void DrawTopBar() { FillBox(38.0f, 38.0f, 38.0f, 2.0f, 0.0f, 640.0f, 14.0f); }
void DrawPatternArea() { FillBox(0.0f, 0.0f, 0.0f, 2.0f, 14.0f, 380.0f, 385.0f); }
void DrawDivider() { FillBox(86.0f, 60.0f, 106.0f, 303.0f, 14.0f, 2.0f, 387.0f); }
void DrawPositionHighlight() { FillBox(71.0f, 53.0f, 85.0f, 305.0f, 14.0f, 77.0f, 12.0f); }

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
void DrawDescriptionLabel() { DrawText(Texts().description, 442, 106); }

void DrawDescriptionBox() { FillBox(0.0f, 0.0f, 0.0f, 394.0f, 122.0f, 236.0f, 18.0f); }

void DrawFileNameBox() { GfxFillRect(4.0f, 440.0f, 385.0f, 18.0f); }

void DrawDescription()
{
    GfxSetDrawColor(128.0f, 128.0f, 128.0f);
    DrawText(CurrentDescription(), kFieldTexts.description);
}

// --- The header, then the status text over its blank end.
void DrawHeader() { DrawText(Texts().header, 0, -1); }

void DrawStatusLine()
{
    GfxSetDrawColor(171.6f, 37.2f, 104.4f);
    DrawText(TextConcat(Texts().statusIndent, statusText), 0, -1);
}

// --- The instrument and song panel, each label followed by its two hex digits and
// drawn on the line of the spin control that steps them (ARP:'s first one).
struct PanelLabel {
    const char* text;
    ScreenPlace spin;
};
constexpr PanelLabel kPanelLabels[12] = {
    {"  INSTRUMENT:", kSpinPlaces.instrument}, {" OCT:", kSpinPlaces.octave},
    {"         WAV:", kSpinPlaces.wav},        {"         PWM:", kSpinPlaces.pwm},
    {"         SWP:", kSpinPlaces.swp},        {"         ENV:", kSpinPlaces.env},
    {"         E2P:", kSpinPlaces.e2p},        {"         ARP:", kSpinPlaces.arp1},
    {"         SPD:", kSpinPlaces.spd},        {"         AMT:", kSpinPlaces.amt},
    {" SPD:", kSpinPlaces.songSpeed},          {" Len:", kSpinPlaces.songLength},
};

struct PanelLabelTexts {
    String text[12];
    PanelLabelTexts()
    {
        for (int k = 0; k < 12; ++k) text[k] = TextFromLiteral(kPanelLabels[k].text);
    }
};

void DrawPanelTexts()
{
    static const PanelLabelTexts labels;
    const int instrument = currentInstrument;
    const SwpAmt swpAmt = UnpackSwpAmt(InstrumentParam(instrument, kSwpAmt));
    // The two hex digits of ARP: are its two intervals.
    const int values[12] = {
        currentInstrument,
        entryOctave,
        InstrumentParam(instrument, kWav),
        InstrumentParam(instrument, kPwm),
        swpAmt.swp,
        InstrumentParam(instrument, kEnv),
        InstrumentParam(instrument, kE2p),
        InstrumentParam(instrument, kArp1) * 16 + InstrumentParam(instrument, kArp2),
        InstrumentParam(instrument, kSpd),
        swpAmt.amt,
        songSpeed,
        songLengthRows / kPatternRows,
    };
    SetTextColor();
    for (int k = 0; k < 12; ++k) {
        const String line = TextConcat(labels.text[k], HexByteText(values[k]));
        DrawText(line, SpinValueTextPlace(kPanelLabels[k].spin, line.Length()));
    }
}

// --- The keyboard layout caption.
void DrawLayoutCaption() { DrawText(TextConcat(Texts().layout, keyboardLayoutLabel), kCaptions.layout); }

// --- The cursor bar behind the cursor row, in edit mode only.
void DrawCursorBar()
{
    if (trackerMode != kModeEdit) return;
    FillBox(82.0f, 72.0f, 74.0f, 0.0f, static_cast<float>(GridLineY(cursorRow - 1) + 2), 303.0f,
            static_cast<float>(kGrid.lineHeight));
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

// --- The spin arrows, at the places where the spin controls take their hits.
// Not the order in which the controls are evaluated (RunSpinControls): the draw list keeps its own.
constexpr ScreenPlace kSpinArrowDrawOrder[14] = {
    kSpinPlaces.instrument, kSpinPlaces.octave,    kSpinPlaces.wav,        kSpinPlaces.pwm, kSpinPlaces.swp,
    kSpinPlaces.env,        kSpinPlaces.arp1,      kSpinPlaces.arp2,       kSpinPlaces.spd, kSpinPlaces.amt,
    kSpinPlaces.e2p,        kSpinPlaces.songSpeed, kSpinPlaces.songLength, kSpinPlaces.order,
};

// Without "button1.png": a left and a right arrowhead of our own in the two 16-pixel halves.
void DrawArrowShapes(float x, float y)
{
    for (int k = 0; k < 4; ++k) {
        const float top = y + 7.0f - static_cast<float>(k);
        const float height = 2.0f + 2.0f * static_cast<float>(k);
        GfxFillRect(x + 4.0f + 2.0f * static_cast<float>(k), top, 2.0f, height);
        GfxFillRect(x + 26.0f - 2.0f * static_cast<float>(k), top, 2.0f, height);
    }
}

void DrawSpinArrows()
{
    GfxSetDrawColor(255.0f, 255.0f, 255.0f);
    for (const ScreenPlace& place : kSpinArrowDrawOrder) {
        const float x = static_cast<float>(place.x);
        const float y = static_cast<float>(place.y);
        if (spinButtonImage != nullptr) {
            GfxDrawImageFrame(spinButtonImage, x, y, 0);
        } else {
            DrawArrowShapes(x, y);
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
