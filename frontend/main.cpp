#include "frontend/startup.h"
#include "platform/loop/app.h"

int main() { return AppMain("klox", InitGlobals, ProgramMain); }
