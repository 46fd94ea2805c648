// Every place of the screen, in the one table that the drawing, the hit tests and the tests read,
// and the one hit test. Each control is drawn from the place its hit boxes are computed from: a
// button pair's caption from its first button's place; a text field's text, its black box and the
// description's label from the field's place; a spin control's arrows at its place, and the value
// it steps on the same line, ending one cell before the arrows (ARP's second arrow steps the second
// of the two digits before its first); a voice switch's label at its switch's left edge. A field's
// black box is not its hit box: the drawing and the hit test each place their own from the field.
#pragma once
#include "song/song_tables.h"

// A point in window pixels, from the top-left corner.
struct ScreenPlace {
    int x, y;
};

// A click counts only strictly inside: x0 < mouse x < x1 and y0 < mouse y < y1.
struct ScreenBox {
    int x0, x1, y0, y1;
};

// A rectangle as the drawing fills it: from (x, y), w wide and h high.
struct ScreenRect {
    int x, y, w, h;
};

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 475;

// The font cell the layout is laid out in: 11 pixels wide, lines 12 pixels apart.
constexpr int kCellWidth = 11;
constexpr int kLineHeight = 12;

// A place this far from another.
constexpr ScreenPlace Offset(ScreenPlace place, int dx, int dy) { return {place.x + dx, place.y + dy}; }
constexpr ScreenRect RectAt(ScreenPlace place, int w, int h) { return {place.x, place.y, w, h}; }

// Every hit box starts two pixels below its control's place.
constexpr int kHitBoxDrop = 2;
// A 54 x 16 screen button at (x, y).
constexpr int kButtonWidth = 54;
constexpr int kButtonHeight = 16;
constexpr ScreenBox ButtonBox(ScreenPlace place)
{
    return {place.x, place.x + kButtonWidth, place.y + kHitBoxDrop, place.y + kHitBoxDrop + kButtonHeight};
}
// A 380 x 14 text field at (x, y).
constexpr int kTextFieldWidth = 380;
constexpr int kTextFieldHeight = 14;
constexpr ScreenBox TextFieldBox(ScreenPlace place)
{
    return {place.x, place.x + kTextFieldWidth, place.y + kHitBoxDrop, place.y + kHitBoxDrop + kTextFieldHeight};
}
// The two 16 x 12 arrows of a spin control at (x, y): down on the left, up on the right.
constexpr int kSpinArrowWidth = 16;
constexpr int kSpinArrowHeight = 12;
constexpr ScreenBox SpinDownBox(ScreenPlace place)
{
    return {place.x, place.x + kSpinArrowWidth, place.y + kHitBoxDrop, place.y + kHitBoxDrop + kSpinArrowHeight};
}
constexpr ScreenBox SpinUpBox(ScreenPlace place)
{
    const ScreenBox down = SpinDownBox(place);
    return {down.x1, down.x1 + kSpinArrowWidth, down.y0, down.y1};
}

// The buttons; copy, paste and the keyboard layout each take two boxes side by side under one
// caption.
using ButtonPair = ScreenPlace[2];
struct ButtonPlaces {
    ScreenPlace play, home, edit, undo;
    ButtonPair copy, paste;
    ScreenPlace load, save;
    ButtonPair layout;
};
inline constexpr ButtonPlaces kButtons = {
    .play = {516, 318},
    .home = {570, 318},
    .edit = {516, 336},
    .undo = {570, 336},
    .copy = {{516, 359}, {570, 359}},
    .paste = {{516, 379}, {570, 379}},
    .load = {387, 440},
    .save = {441, 440},
    .layout = {{516, 440}, {570, 440}},
};

// Each caption at its offset from the first button it names, so a caption moves with its button;
// every caption starts the same distance in from its button's left edge.
constexpr int kCaptionIndent = 4;
struct CaptionPlaces {
    ScreenPlace playHome, editUndo, copyTrack, pasteTrack, loadSave, layout;
};
inline constexpr CaptionPlaces kCaptions = {
    .playHome = Offset(kButtons.play, kCaptionIndent, 5),
    .editUndo = Offset(kButtons.edit, kCaptionIndent, 7),
    .copyTrack = Offset(kButtons.copy[0], kCaptionIndent, 4),
    .pasteTrack = Offset(kButtons.paste[0], kCaptionIndent, 4),
    .loadSave = Offset(kButtons.load, kCaptionIndent, 1),
    .layout = Offset(kButtons.layout[0], kCaptionIndent, 0),
};

// The pattern grid: line i (0 to kPatternRows - 1) at y = 12 + 12i, one line per pattern row. A
// pattern line is 27 cells long and the order column begins where it ends; an order line,
// " pp: nn", is 7 cells long. The edit cursor's column c (1 to 8) stands at x = 33c, three font
// cells per column. The bars behind a line (the cursor bar, the position highlight) start two
// pixels below the line's place, one line high.
constexpr int kPatternLineCells = 27;
constexpr int kOrderLineCells = 7;
struct GridPlaces {
    int firstLineY, lineHeight, lines;
    int cursorColumnWidth;
    int orderColumnX;
    int barDrop;
};
inline constexpr GridPlaces kGrid = {.firstLineY = 12,
                                     .lineHeight = kLineHeight,
                                     .lines = kPatternRows,
                                     .cursorColumnWidth = 3 * kCellWidth,
                                     .orderColumnX = kPatternLineCells * kCellWidth,
                                     .barDrop = 2};
constexpr int GridLineY(int line) { return kGrid.firstLineY + kGrid.lineHeight * line; }

// The frame of the screen: the whole window, the top bar behind the header (as wide as the window,
// from the pattern area's left edge), the black pattern area below it, the divider between the
// pattern lines and the order column, and the highlight behind the order column's first line (the
// current position), from the divider to the area's right edge.
inline constexpr ScreenRect kWindowFrame = {0, 0, kWindowWidth, kWindowHeight};
inline constexpr ScreenRect kTopBar = {2, 0, kWindowWidth, 14};
inline constexpr ScreenRect kPatternArea = {kTopBar.x, kTopBar.y + kTopBar.h, 380, 385};
inline constexpr ScreenRect kDivider = {303, kPatternArea.y, 2, 387};
inline constexpr ScreenRect kPositionHighlight = {kDivider.x + kDivider.w, GridLineY(0) + kGrid.barDrop,
                                                  kPatternArea.x + kPatternArea.w - (kDivider.x + kDivider.w),
                                                  kGrid.lineHeight};
// The cursor bar behind a grid line, from the window's left edge to the divider.
constexpr ScreenRect CursorBar(int line) { return {0, GridLineY(line) + kGrid.barDrop, kDivider.x, kGrid.lineHeight}; }

// The header and the status line over it, one pixel above the window's top edge.
inline constexpr ScreenPlace kHeader = {0, -1};
// The banner's first line; the others follow one line apart.
inline constexpr ScreenPlace kBanner = {425, 40};

// The voice switch boxes of voices 1 to kVoices, under their on/off labels.
inline constexpr ScreenPlace kVoiceSwitches[kVoices] = {{44, 408}, {110, 408}, {176, 408}, {242, 408}};

struct TextFieldPlaces {
    ScreenPlace songName, description;
};
inline constexpr TextFieldPlaces kTextFields = {.songName = {0, 441}, .description = {396, 120}};
// Where each field's text is drawn: the song name behind one blank on its field's place, the
// description three pixels below its field's.
inline constexpr TextFieldPlaces kFieldTexts = {.songName = kTextFields.songName,
                                               .description = Offset(kTextFields.description, 0, 3)};
// The black box drawn behind each field, and the description's label above its field.
struct TextFieldRects {
    ScreenRect songName, description;
};
inline constexpr TextFieldRects kFieldBoxes = {
    .songName = RectAt(Offset(kTextFields.songName, 4, -1), 385, 18),
    .description = RectAt(Offset(kTextFields.description, -2, 2), 236, 18),
};
inline constexpr ScreenPlace kDescriptionLabel = Offset(kTextFields.description, 46, -14);

// The spin controls, each one cell after the two digits of the value it steps.
struct SpinPlaces {
    ScreenPlace octave, songSpeed, songLength;
    ScreenPlace instrument, wav, pwm, swp, env, e2p, arp1, arp2, spd, amt;
    ScreenPlace order;  // after the first line of the order column, whose last two digits it steps
};
inline constexpr SpinPlaces kSpinPlaces = {
    .octave = {473, 360},
    .songSpeed = {473, 372},
    .songLength = {473, 384},
    .instrument = {561, 144},
    .wav = {561, 168},
    .pwm = {561, 180},
    .swp = {561, 192},
    .env = {561, 204},
    .e2p = {561, 216},
    .arp1 = {561, 228},
    .arp2 = {593, 228},
    .spd = {561, 240},
    .amt = {561, 252},
    .order = {kGrid.orderColumnX + kCellWidth * (kOrderLineCells + 1), GridLineY(0)},
};
// The text whose last two characters are the value a spin control at `spin` steps: `cells`
// characters long, it ends one cell before the control.
constexpr ScreenPlace SpinValueTextPlace(ScreenPlace spin, int cells)
{
    return {spin.x - kCellWidth * (cells + 1), spin.y};
}

// The level meters of voices 1 to kVoices: each bar rises from its place, the bottom-left corner,
// kMeterWidth wide.
inline constexpr ScreenPlace kMeterPlaces[kVoices] = {{407, 348}, {429, 348}, {451, 348}, {473, 348}};
constexpr int kMeterWidth = 16;

// True when the left button was hit in this update with the mouse inside the box.
bool BoxClicked(const ScreenBox& box);
// What ButtonHit answers for each button that is tested through it.
enum ButtonId {
    kButtonPlay = 1,
    kButtonCopy = 3,
    kButtonPaste = 4,
    kButtonHome = 5,
    kButtonSave = 6,
    kButtonLoad = 7,
};
// id when the button at (x, y) was clicked, else 0.
int ButtonHit(int x, int y, int id);
// A click in the text field at (x, y).
bool TextFieldHit(int x, int y);
