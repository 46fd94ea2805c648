// The places of the screen that take clicks, and the one hit test of them all: the drawing,
// the hit tests and the tests read these places, so a control is drawn where it is hit.
#pragma once

// A point in window pixels, from the top-left corner.
struct ScreenPlace {
    int x, y;
};

// A click counts only strictly inside: x0 < mouse x < x1 and y0 < mouse y < y1.
struct ScreenBox {
    int x0, x1, y0, y1;
};

// A 54 x 16 screen button at (x, y); its box starts two pixels below the place.
constexpr ScreenBox ButtonBox(ScreenPlace place) { return {place.x, place.x + 54, place.y + 2, place.y + 18}; }
// A 380 x 14 text field at (x, y).
constexpr ScreenBox TextFieldBox(ScreenPlace place) { return {place.x, place.x + 380, place.y + 2, place.y + 16}; }
// The two 16-pixel arrows of a spin control at (x, y): down on the left, up on the right.
constexpr ScreenBox SpinDownBox(ScreenPlace place) { return {place.x, place.x + 16, place.y + 2, place.y + 14}; }
constexpr ScreenBox SpinUpBox(ScreenPlace place) { return {place.x + 16, place.x + 32, place.y + 2, place.y + 14}; }

// The buttons; copy, paste and the keyboard layout each take two boxes under one caption.
struct ButtonPlaces {
    ScreenPlace play, home, edit, undo;
    ScreenPlace copy[2], paste[2];
    ScreenPlace load, save;
    ScreenPlace layout[2];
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

// A place this far from another.
constexpr ScreenPlace Offset(ScreenPlace place, int dx, int dy) { return {place.x + dx, place.y + dy}; }

// Each caption at its offset from the first button it names, so a caption moves with its button.
struct CaptionPlaces {
    ScreenPlace playHome, editUndo, copyTrack, pasteTrack, loadSave, layout;
};
inline constexpr CaptionPlaces kCaptions = {
    .playHome = Offset(kButtons.play, 4, 5),
    .editUndo = Offset(kButtons.edit, 4, 7),
    .copyTrack = Offset(kButtons.copy[0], 4, 4),
    .pasteTrack = Offset(kButtons.paste[0], 4, 4),
    .loadSave = Offset(kButtons.load, 4, 1),
    .layout = Offset(kButtons.layout[0], 4, 0),
};

// The font cell the layout is laid out in: 11 pixels wide, lines 12 pixels apart.
constexpr int kCellWidth = 11;

// The pattern grid: line i (0 to 31) at y = 12 + 12i, the order column beside it; the edit
// cursor's column c (1 to 8) at x = 33c, three font cells per column.
struct GridPlaces {
    int firstLineY, lineHeight, lines;
    int cursorColumnWidth;
    int orderColumnX;
};
inline constexpr GridPlaces kGrid = {
    .firstLineY = 12, .lineHeight = 12, .lines = 32, .cursorColumnWidth = 3 * kCellWidth, .orderColumnX = 297};
constexpr int GridLineY(int line) { return kGrid.firstLineY + kGrid.lineHeight * line; }

// The voice switch boxes of voices 1 to 4, under their on/off labels.
inline constexpr ScreenPlace kVoiceSwitches[4] = {{44, 408}, {110, 408}, {176, 408}, {242, 408}};

struct TextFieldPlaces {
    ScreenPlace songName, description;
};
inline constexpr TextFieldPlaces kTextFields = {.songName = {0, 441}, .description = {396, 120}};
// Where each field's text is drawn: the song name behind one blank on its field's place, the
// description three pixels below its field's.
inline constexpr TextFieldPlaces kFieldTexts = {.songName = kTextFields.songName,
                                               .description = Offset(kTextFields.description, 0, 3)};

// The spin controls, each one cell after the two digits of the value it steps.
struct SpinPlaces {
    ScreenPlace octave, songSpeed, songLength;
    ScreenPlace instrument, wav, pwm, swp, env, e2p, arp1, arp2, spd, amt;
    ScreenPlace order;  // after the first entry of the order column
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
    .order = {385, 12},
};
// The text whose last two characters are the value a spin control at `spin` steps: `cells`
// characters long, it ends one cell before the control.
constexpr ScreenPlace SpinValueTextPlace(ScreenPlace spin, int cells)
{
    return {spin.x - kCellWidth * (cells + 1), spin.y};
}

// The four level meters: each bar rises from its place, the bottom-left corner, kMeterWidth wide.
inline constexpr ScreenPlace kMeterPlaces[4] = {{407, 348}, {429, 348}, {451, 348}, {473, 348}};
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
