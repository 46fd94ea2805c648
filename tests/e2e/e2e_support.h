// Driving the real tracker in a real window from a test: start the executable,
// find its window, send keys, text and clicks, read its pixels, close it the way
// a window manager's close box does, and collect its exit code.
//
// Needs an X server in DISPLAY (run the e2e tests under `xvfb-run -a`). No window
// manager runs there, so every input call focuses the window first. Keys, text and
// clicks go through xdotool (XTEST, i.e. real input events); pixels and the close
// request go through Xlib.
//
// Typical use:
//   KloxProcess klox;
//   ASSERT_TRUE(klox.Start());
//   ASSERT_TRUE(klox.WaitForWindow());
//   klox.Key("F2");
//   klox.WaitFrames(5);
//   KloxPicture shot = klox.Capture();
//   EXPECT_EQ(shot.At(0, 0), (KloxRgb{86, 60, 106}));
//   klox.RequestClose();
//   EXPECT_EQ(klox.WaitExit(), 0);
#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/temp_folder.h"

constexpr int kKloxWindowWidth = 640;
constexpr int kKloxWindowHeight = 475;

struct KloxRgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const KloxRgb&) const = default;
};
// Prints as (r, g, b) in test failure messages.
void PrintTo(const KloxRgb& c, std::ostream* os);

// A window's pixels, top row first, 3 bytes (r, g, b) per pixel.
struct KloxPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // The pixel at (x, y); (0, 0, 0) outside the picture.
    KloxRgb At(int x, int y) const;
    // Writes the picture as a binary PPM (for looking at a failed test's screen).
    bool SavePpm(const std::string& path) const;
};

struct KloxStartOptions {
    // The executable to start; empty: the build's klox (KLOX_EXE).
    std::string executable;
    // Environment changes for the child: a value sets the variable, nullopt unsets it
    // (e.g. {"DISPLAY", std::nullopt} to start it without a display).
    std::map<std::string, std::optional<std::string>> environment;
    // The child's working directory; empty: the test's own.
    std::string workingDirectory;
};

// Copies the build's executable, its dialog module and its data folder, without the songs, into
// `folder` (created if needed) and returns the copy's path, so that a test can save and load
// songs in a data folder of its own. Empty on failure.
std::string CopyKloxTo(const std::string& folder);

// Runs xdotool with the given arguments against the current DISPLAY; true on exit code 0.
bool RunXdotool(const std::vector<std::string>& args);
// The first visible top-level window whose WM_NAME matches `name` exactly (and, when
// pid > 0, whose _NET_WM_PID is pid), waiting up to timeoutSeconds; 0 when none appeared.
// Useful for the native dialogs too.
unsigned long FindWindowNamed(const std::string& name, pid_t pid, double timeoutSeconds);
// The window's pixels, or an empty picture when it cannot be read.
KloxPicture CaptureWindow(unsigned long window);
// Polls `done` every 20 ms until it returns true or the time runs out; returns its last answer.
bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds);

// One run of the tracker as a child process.
class KloxProcess {
public:
    KloxProcess() = default;
    KloxProcess(const KloxProcess&) = delete;
    KloxProcess& operator=(const KloxProcess&) = delete;
    // Kills the child if it still runs.
    ~KloxProcess();

    // Starts the executable with the current environment (DISPLAY included) plus the
    // options' changes; standard error goes to a file that StdErr() reads. A sanitizer
    // build's leak check is told to ignore the graphics and audio libraries' leaks at exit.
    bool Start(const KloxStartOptions& options = {});
    pid_t Pid() const { return pid_; }

    // Waits until the child's window (title "klox") is visible; false after the timeout
    // or when the child has exited. Then Window() is its id.
    bool WaitForWindow(double timeoutSeconds = 15.0);
    unsigned long Window() const { return window_; }
    // The window's size as the X server has it, or (0, 0).
    void WindowSize(int& width, int& height) const;

    // Input, each sent after focusing the window. Key names are X keysym names as xdotool
    // takes them: "F2", "space", "Return", "BackSpace", "Tab", "Up", "Page_Up", "Insert",
    // "a", "shift+a". Each call returns false when xdotool failed.
    bool Key(const std::string& keys);
    bool KeyDown(const std::string& key);
    bool KeyUp(const std::string& key);
    // Types the text character by character (delayMs between characters).
    bool Type(const std::string& text, int delayMs = 40);
    // Moves the mouse to window pixel (x, y).
    bool MoveMouse(int x, int y);
    // Moves the mouse to window pixel (x, y) and clicks the left button.
    bool Click(int x, int y);

    // Sleeps for about n updates of the tracker (n / 51 s), giving it time to react and
    // draw. Input sent just before is seen by then.
    void WaitFrames(int n);
    // The window's pixels now.
    KloxPicture Capture() const;

    // Asks the window to close as a window manager's close box does (WM_DELETE_WINDOW).
    bool RequestClose();
    // Waits for the child to end: its exit code, 128 + signal when a signal ended it, or
    // -1 when it was still running after the timeout (it is then killed).
    int WaitExit(double timeoutSeconds = 10.0);
    // True while the child has not ended.
    bool Running();
    // Everything the child wrote to standard error so far.
    std::string StdErr() const;

private:
    bool Focus();
    pid_t pid_ = -1;
    int exitStatus_ = -1;
    unsigned long window_ = 0;
    std::string stderrPath_;
    std::string tempFolder_;
};
