// The window and the game loop over GLFW: what runs from the program's start to its end.
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/loop/app.h"
#include "platform/audio/audio.h"
#include "platform/gfx/frame_cache.h"
#include "platform/gfx/gfx.h"
#include "platform/loop/input_glfw.h"

namespace {

GLFWwindow* window = nullptr;
int windowWidth = 0, windowHeight = 0;
std::string lastGlfwError;
c_FrameCache presentedFrame;

void KeepGlfwError(int /*code*/, const char* description) { lastGlfwError = description ? description : ""; }

// One line on standard error, whatever GLFW said.
int CannotOpenWindow(const char* why)
{
    std::string reason = why;
    for (char& c : reason)
        if (c == '\n' || c == '\r') c = ' ';
    AppReportLine("cannot open a window: " + reason);
    return 1;
}

double ClockNow() { return glfwGetTime(); }

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A frame equal to the one on screen is neither replayed nor swapped; the loop's sleep
// still paces the passes.
void Present()
{
    if (!presentedFrame.NeedsPresent(GfxDrawList())) return;
    GfxReplayFrame(windowWidth, windowHeight);
    glfwSwapBuffers(window);
}

// The window system lost the window's pixels (uncovered, mapped, restored).
void RefreshRequested(GLFWwindow* /*w*/) { presentedFrame.Invalidate(); }

void GatherEvents() { glfwPollEvents(); }

// The close box ends the run on the spot: no further Update or Render, nothing saved.
void CloseRequested(GLFWwindow* /*w*/)
{
    AudioCloseDevice();
    std::exit(0);
}

bool OpenWindow()
{
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DECORATED, GLFW_TRUE);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    window = glfwCreateWindow(windowWidth, windowHeight, AppProgramName().c_str(), nullptr, nullptr);
    if (window == nullptr) return false;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    return true;
}

}  // namespace

int AppMain(const c_AppSetup& setup, void (*initGlobals)(), int (*programMain)())
{
    AppSetProgramName(setup.name);
    windowWidth = setup.width;
    windowHeight = setup.height;
    initGlobals();
    programMain();
    c_App* app = AppRegistered();
    if (app == nullptr) {
        AppReportLine("no application was created");
        return 1;
    }

    // The window, and meanwhile the audio device (without one the program runs silent): both
    // take a while, and they share nothing.
    glfwSetErrorCallback(KeepGlfwError);
    if (glfwInit() != GLFW_TRUE) return CannotOpenWindow("no display");
    bool audioOpened = false;
    std::thread audioOpening([&audioOpened] { audioOpened = AudioOpenDevice(); });
    if (!OpenWindow()) {
        audioOpening.join();
        const std::string why = lastGlfwError.empty() ? "no OpenGL context" : lastGlfwError;
        glfwTerminate();
        return CannotOpenWindow(why.c_str());
    }

    // Drawing, with the default font selected.
    if (!GfxSetUpDrawing(windowWidth, windowHeight)) {
        audioOpening.join();
        glfwTerminate();
        return CannotOpenWindow("OpenGL drawing could not be set up");
    }
    GfxLoadDefaultFont();

    // Audio: without a device the program runs silent; OpenAL's own lines do not say so.
    audioOpening.join();
    if (!audioOpened) AppReportLine("no sound device could be opened; running silent");

    // Input.
    InputAttachToWindow(window);
    glfwSetWindowCloseCallback(window, CloseRequested);
    glfwSetWindowRefreshCallback(window, RefreshRequested);

    app->Create();

    c_LoopHooks hooks;
    hooks.now = ClockNow;
    hooks.sleepMs = SleepMs;
    hooks.present = Present;
    hooks.gatherEvents = GatherEvents;
    for (;;) AppRunPass(*app, appSchedule, hooks);
}
