/*
 * Keeps the one registered app and the program name used to prefix error lines, and runs one pass
 * of the main loop. A pass begins a frame, renders, presents, sleeps until the next update is due,
 * gathers events and then hands RunDue the update step. That step brackets the app's Update in an
 * audio batch and clears input hits afterwards. Presenting, waiting, time and event gathering go
 * through the hooks the caller supplies.
 */
#include "platform/loop/app.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/audio.h"
#include "platform/gfx/gfx.h"
#include "platform/loop/input.h"

namespace {
c_App* registeredApp = nullptr;
std::string programName;
}  // namespace

void AppRegister(c_App* app)
{
    // A second registration is fatal: AppRuntimeError reports it and exits the process.
    if (registeredApp != nullptr) AppRuntimeError(TextFromLiteral("App has already been created"));
    registeredApp = app;
}

c_App* AppRegistered() { return registeredApp; }

void AppSetUpdateRate(int rate) { appSchedule.SetRate(rate); }

void AppRuntimeError(const String& message)
{
    AppReportLine(TextEncodeUtf8(message));
    std::exit(1);
}

void AppSetProgramName(const char* name) { programName = name; }

const std::string& AppProgramName() { return programName; }

void AppReportLine(const std::string& text) { std::fprintf(stderr, "%s: %s\n", programName.c_str(), text.c_str()); }

void c_UpdateSchedule::SetRate(int rate)
{
    // A rate of 0 or less means one update per second, and restart makes SecondsUntilDue report 0,
    // so the next update is not waited for.
    period = rate > 0 ? 1.0 / rate : 1.0;
    restart = true;
}

double c_UpdateSchedule::SecondsUntilDue(double now)
{
    if (restart) return 0.0;
    return due > now ? due - now : 0.0;
}

void AppRunPass(c_App& app, c_UpdateSchedule& schedule, const c_LoopHooks& hooks)
{
    GfxBeginFrame();
    app.Render();
    if (hooks.present) hooks.present();
    double wait = schedule.SecondsUntilDue(hooks.now());
    if (wait > 0.0) {
        // Whole milliseconds, rounded up, so the update is really due on waking.
        constexpr double kMsPerSecond = 1000.0;
        int ms = static_cast<int>(wait * kMsPerSecond);
        // Rounds up: a wait of 2.3 ms becomes 3 ms, and 0.0004 s becomes 1 ms instead of 0.
        if (ms < wait * kMsPerSecond) ++ms;
        if (ms > 0) hooks.sleepMs(ms);
    }
    if (hooks.gatherEvents) hooks.gatherEvents();
    schedule.RunDue(hooks.now(), [&] {
        AudioBeginBatch();
        app.Update();
        AudioEndBatch();
        // Hits are cleared after each update, so presses counted for this update are not counted
        // again by the next.
        InputClearHits();
    });
}
