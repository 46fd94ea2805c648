// The application object, its registration and the game loop.
#pragma once
#include <string>

#include "platform/files/text.h"

class c_App {
public:
    virtual ~c_App() = default;
    virtual int Create() { return 0; }
    virtual int Update() { return 0; }
    virtual int Render() { return 0; }
};

// Records the one application object; a second one is a runtime error.
void AppRegister(c_App* app);
c_App* AppRegistered();
// Updates per second (the schedule's period); the next update is due at once.
void AppSetUpdateRate(int rate);
// Prints the message to standard error and ends the process with exit code 1.
[[noreturn]] void AppRuntimeError(const String& message);
// The program's name, as AppMain was given it (empty before): the window's title, and the start
// of every line the framework writes to standard error.
const std::string& AppProgramName();
void AppSetProgramName(const char* name);
// One line on standard error: the program's name, ": ", then the text.
void AppReportLine(const std::string& text);

// What the program tells the framework of itself: its name, and its window's size in pixels.
struct c_AppSetup {
    const char* name;
    int width, height;
};
// The whole run: initGlobals, programMain, the window of the setup's name and size (the audio
// device opened meanwhile), drawing, input, Create once, then the loop. Returns 1, after one line on standard error, when
// programMain registered no application, no window opens or its drawing cannot be set up; once
// the loop runs it never returns: closing the window ends the process with exit code 0.
int AppMain(const c_AppSetup& setup, void (*initGlobals)(), int (*programMain)());

// --- The loop's schedule, kept apart so that tests can drive it with their own clock.
// The most updates one pass runs to catch up; the rest are dropped.
constexpr int kMaxUpdatesPerPass = 4;

struct c_UpdateSchedule {
    double period = 1.0 / 60.0;  // until the program sets its rate
    double due = 0.0;
    bool restart = true;  // the next pass starts the schedule from the current time

    void SetRate(int rate);
    // Seconds to sleep before the next update is due (0 when it is due already).
    double SecondsUntilDue(double now);
    // Runs the updates that are due at `now`, at least one and at most kMaxUpdatesPerPass, calling
    // runOne for each; drops the rest. Returns how many ran.
    template <class F>
    int RunDue(double now, F&& runOne)
    {
        if (restart) {
            due = now;
            restart = false;
        }
        int ran = 0;
        do {
            runOne();
            ++ran;
            due += period;
        } while (due <= now && ran < kMaxUpdatesPerPass);
        if (due <= now) restart = true;
        return ran;
    }
};

// One pass of the loop with an injected clock: render and present, sleep until due,
// gather events, run the due updates (clearing key hits and typed characters after each).
struct c_LoopHooks {
    double (*now)() = nullptr;
    void (*sleepMs)(int ms) = nullptr;
    void (*present)() = nullptr;       // may be null (no window)
    void (*gatherEvents)() = nullptr;  // may be null (tests feed input themselves)
};
void AppRunPass(c_App& app, c_UpdateSchedule& schedule, const c_LoopHooks& hooks);

// The schedule of the real loop; AppSetUpdateRate sets its rate.
inline c_UpdateSchedule appSchedule;
