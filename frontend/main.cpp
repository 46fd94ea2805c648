/*
 * Hands AppMain the window's title and size, InitGlobals and ProgramMain; AppMain's result becomes
 * the exit code.
 */
#include "frontend/screen_layout.h"
#include "frontend/startup.h"
#include "platform/loop/app.h"

int main() { return AppMain({"klox", kWindowWidth, kWindowHeight}, InitGlobals, ProgramMain); }
