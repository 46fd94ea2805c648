#include "platform/loop/app.h"

#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/gfx/gfx.h"
#include "platform/loop/input.h"

namespace {
c_App* registeredApp = nullptr;
int updateRate = 60;
}  // namespace

void AppRegister(c_App* app)
{
    if (registeredApp != nullptr) AppRuntimeError(TextFromLiteral("App has already been created"));
    registeredApp = app;
}

c_App* AppRegistered() { return registeredApp; }

void AppSetUpdateRate(int rate)
{
    updateRate = rate;
    appSchedule.SetRate(rate);
}

int AppUpdateRate() { return updateRate; }

void AppRuntimeError(const String& message)
{
    std::fprintf(stderr, "klox: %s\n", TextEncodeUtf8(message).c_str());
    std::exit(1);
}

void c_UpdateSchedule::SetRate(int rate)
{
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
        int ms = static_cast<int>(wait * 1000.0);
        if (ms < wait * 1000.0) ++ms;
        if (ms > 0) hooks.sleepMs(ms);
    }
    if (hooks.gatherEvents) hooks.gatherEvents();
    schedule.RunDue(hooks.now(), [&] {
        AudioBeginBatch();
        app.Update();
        AudioEndBatch();
        InputClearHits();
    });
}
