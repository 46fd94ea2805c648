// Input of one update: key hits, held keys, typed characters and the mouse.
#pragma once

// Named apart from X11's KeyCode, which the dialogs see too.
enum InputKeyCode {
    kKeyMouseLeft = 1,
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyEnter = 13,
    kKeyEscape = 27,
    kKeyDeleteChar = 127,
    kKeySpace = 32,
    kKeyPageUp = 33,
    kKeyPageDown = 34,
    kKeyEnd = 35,
    kKeyHome = 36,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
    kKeyInsert = 45,
    kKeyDelete = 46,
    kKeyF1 = 112,
    kKeyF2 = 113,
    kKeyF3 = 114,
    kKeyF4 = 115,
    kKeyF5 = 116,
    kKeyF6 = 117,
    kKeyF7 = 118,
    kKeyF8 = 119,
    kKeyF9 = 120,
    kKeyF10 = 121,
    kKeyF11 = 122,
    kKeyF12 = 123,
};
constexpr int kInputKeyCount = 512;
constexpr int kInputCharQueueMax = 32;
constexpr int kInputSpecialCharBase = 65536;

int InputKeyHit(int code);
bool InputKeyDown(int code);
int InputNextChar();
float InputMouseX();
float InputMouseY();

// --- Feeding input (the window's callbacks use these too; so do tests).
void InputKeyPressed(int code);   // down, counted as a hit
void InputKeyReleased(int code);
void InputCharTyped(int code);    // queued, at most 32 per update
void InputMouseMoved(float x, float y);
// After every Update: key hits and the character queue are cleared.
void InputClearHits();
// Every key and button counts as up: after a modal dialog, whose window may have taken the release.
void InputForgetHeldKeys();
// Forgets everything (tests).
void InputReset();
