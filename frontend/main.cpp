#include "frontend/startup.h"
#include "platform/app.h"

int main() { return AppMain(InitGlobals, ProgramMain); }
