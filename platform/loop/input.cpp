/*
 * Keeps one update's input in file-level state. Presses and releases feed per-code hit counts and
 * held flags, typed characters queue up to a cap per update, and the mouse position is kept as
 * given. InputClearHits must run after every Update so that hits and the queue start fresh.
 */
#include "platform/loop/input.h"

#include <deque>

namespace {
int hits[kInputKeyCount];
bool down[kInputKeyCount];
std::deque<int> typed;
int typedThisUpdate = 0;  // queued since the last Update, read or not
float mouseX = 0.0f;
float mouseY = 0.0f;

// Code 0, which an unmapped GLFW key gives, and codes at or past kInputKeyCount are ignored.
bool ValidCode(int code) { return code > 0 && code < kInputKeyCount; }
}  // namespace

int InputKeyHit(int code) { return ValidCode(code) ? hits[code] : 0; }
bool InputKeyDown(int code) { return ValidCode(code) && down[code]; }

int InputNextChar()
{
    if (typed.empty()) return 0;
    int c = typed.front();
    typed.pop_front();
    return c;
}

float InputMouseX() { return mouseX; }
float InputMouseY() { return mouseY; }

void InputKeyPressed(int code)
{
    if (!ValidCode(code)) return;
    ++hits[code];
    down[code] = true;
}

void InputKeyReleased(int code)
{
    if (ValidCode(code)) down[code] = false;
}

void InputCharTyped(int code)
{
    // The cap counts characters queued since the last clear, read or not, so reading makes no
    // room: the 33rd in one update is dropped.
    if (typedThisUpdate >= kInputCharQueueMax) return;
    typed.push_back(code);
    ++typedThisUpdate;
}

void InputMouseMoved(float x, float y)
{
    mouseX = x;
    mouseY = y;
}

void InputClearHits()
{
    for (int& h : hits) h = 0;
    typed.clear();
    typedThisUpdate = 0;
}

void InputForgetHeldKeys()
{
    for (bool& d : down) d = false;
}

void InputReset()
{
    InputClearHits();
    InputForgetHeldKeys();
    mouseX = 0.0f;
    mouseY = 0.0f;
}
