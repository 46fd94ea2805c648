/*
 * Helpers that let a test run the tracker as a child process and drive it over X. They spawn it
 * with a tailored environment and a stderr file, poll for its top-level window by title and
 * _NET_WM_PID, send input through xdotool, read pixels with XGetImage and send WM_DELETE_WINDOW.
 * Every X helper opens its own connection through Display_ and installs an error handler that
 * ignores errors, so a window that disappears mid-query yields 0 or an empty picture rather than
 * ending the test. KloxProcess keeps the pid, the cached exit status and the found window id.
 * WaitForWindow must succeed before the input, capture and close calls have a window to act on.
 */
#include "tests/e2e/e2e_support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// Leaks that the GL, X and audio libraries leave at exit are theirs, not the tracker's.
const char* const kLeakSuppressions =
    "leak:libGLX\nleak:libGL.so\nleak:libEGL\nleak:mesa\nleak:_dri.so\nleak:libLLVM\nleak:libX11\n"
    "leak:libxcb\nleak:libglfw\nleak:libopenal\nleak:libgtk\nleak:libgdk\nleak:libglib\nleak:libgobject\nleak:libgio\n"
    "leak:libfontconfig\nleak:libdbus\nleak:libasound\nleak:libpulse\n";

// Seconds from the steady clock, so WaitUntil deadlines are unaffected by wall-clock changes.
double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// One connection per call keeps the helpers free of shared state between tests.
struct Display_ {
    // Null when DISPLAY names no reachable server; every user checks for that before any X call.
    Display* dpy = XOpenDisplay(nullptr);
    ~Display_()
    {
        if (dpy) XCloseDisplay(dpy);
    }
};

// Swallows X errors (a window that vanished while we looked at it) instead of exiting.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// A window matches only if it is viewable, its WM_NAME equals name exactly and, when pid > 0, its
// _NET_WM_PID property holds pid; an unmapped window or one without a title fails at once.
bool WindowMatches(Display* dpy, Window w, const std::string& name, pid_t pid)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, w, &attributes) || attributes.map_state != IsViewable) return false;
    char* title = nullptr;
    if (!XFetchName(dpy, w, &title) || title == nullptr) return false;
    const bool sameName = name == title;
    XFree(title);
    if (!sameName) return false;
    if (pid <= 0) return true;
    // only_if_exists is True: if no client ever interned the atom, no window can carry the
    // property, so a pid match is impossible and the answer is false.
    Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
    if (pidAtom == None) return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool samePid = false;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        // Xlib hands format-32 properties back as an array of long, so the single value is read
        // through unsigned long whatever the size of long.
        if (count == 1 && format == 32) samePid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
        XFree(data);
    }
    return samePid;
}

// Looks only at direct children of the root; with no window manager nothing reparents, so these
// are the top-level windows. Returns the first match or 0.
unsigned long FindNow(const std::string& name, pid_t pid)
{
    Display_ x;
    if (!x.dpy) return 0;
    // The handler is process-wide and stays installed; it covers a child window vanishing between
    // XQueryTree and XGetWindowAttributes.
    XSetErrorHandler(IgnoreXError);
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    unsigned long found = 0;
    if (XQueryTree(x.dpy, DefaultRootWindow(x.dpy), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && found == 0; ++i)
            if (WindowMatches(x.dpy, children[i], name, pid)) found = children[i];
        if (children) XFree(children);
    }
    return found;
}

// Runs argv[0] looked up on PATH and waits for it; returns its exit code, or -1 if it could not
// start, could not be waited for, or ended by a signal.
int SpawnAndWait(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void PrintTo(const KloxRgb& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Bytes are laid out as (y * width + x) * 3; for width 640, pixel (1, 2) starts at byte 3843.
KloxRgb KloxPicture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool KloxPicture::SavePpm(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    // Binary PPM header (magic, size, 255 as the largest channel value), then raw RGB rows top
    // first, which is exactly rgb's layout.
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    // False if any write failed, including when the path could not be opened.
    return static_cast<bool>(out);
}

std::string CopyKloxTo(const std::string& folder)
{
    namespace fs = std::filesystem;
    // Each filesystem call overwrites error, so it is checked after each copy step; a failed
    // create_directories shows up as the following copy failing.
    std::error_code error;
    const fs::path exe = KLOX_EXE;
    fs::create_directories(folder, error);
    const fs::path target = fs::path(folder) / exe.filename();
    // overwrite_existing lets a test reuse a folder that already holds a copy.
    fs::copy_file(exe, target, fs::copy_options::overwrite_existing, error);
    if (error) return "";
    const fs::path dialogs = KLOX_DIALOGS;
    fs::copy_file(dialogs, fs::path(folder) / dialogs.filename(), fs::copy_options::overwrite_existing, error);
    if (error) return "";
    // data/songs is a link to the user's songs folder: the copy gets none of them.
    fs::copy(exe.parent_path() / "data", fs::path(folder) / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::skip_symlinks,
             error);
    if (error) return "";
    return target.string();
}

bool RunXdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return SpawnAndWait(argv) == 0;
}

unsigned long FindWindowNamed(const std::string& name, pid_t pid, double timeoutSeconds)
{
    unsigned long found = 0;
    // The lambda stores each attempt's result, so found holds the window from the successful poll,
    // or 0 after the timeout.
    WaitUntil([&] { return (found = FindNow(name, pid)) != 0; }, timeoutSeconds);
    return found;
}

KloxPicture CaptureWindow(unsigned long window)
{
    KloxPicture picture;
    Display_ x;
    // A missing display and a zero window both give an empty picture (width and height 0).
    if (!x.dpy || window == 0) return picture;
    XSetErrorHandler(IgnoreXError);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.dpy, window, &attributes)) return picture;
    // Reads the whole window at its current size; with errors ignored, a destroyed window gives
    // nullptr here.
    XImage* image = XGetImage(x.dpy, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    // Scales one channel by its mask to 0..255 whatever the visual's layout.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0) return 0;
        // Finds the mask's lowest set bit. A 565 red mask 0xF800 gives shift 11 and max 31, so a
        // raw value of 16 becomes 16 * 255 / 31 = 131, while a mask 0xFF0000 gives max 255 and
        // passes values through.
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        const unsigned long max = mask >> shift;
        return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
    };
    for (int y = 0; y < picture.height; ++y)
        for (int xx = 0; xx < picture.width; ++xx) {
            // XGetPixel hides the image's byte order and bits per pixel.
            const unsigned long pixel = XGetPixel(image, xx, y);
            unsigned char* out = &picture.rgb[(static_cast<size_t>(y) * picture.width + xx) * 3];
            out[0] = static_cast<unsigned char>(channel(pixel, image->red_mask));
            out[1] = static_cast<unsigned char>(channel(pixel, image->green_mask));
            out[2] = static_cast<unsigned char>(channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return picture;
}

// done is checked before the deadline, so a condition already true succeeds even with a zero
// timeout; the last check can fall up to one 20 ms sleep past the deadline.
bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    const double end = Now() + timeoutSeconds;
    for (;;) {
        if (done()) return true;
        if (Now() >= end) return false;
        SleepSeconds(0.02);
    }
}

KloxProcess::~KloxProcess()
{
    // Running() also reaps a child that already exited, so only a live one is killed; waitpid
    // after SIGKILL keeps it from staying a zombie.
    if (Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // Removing the temp folder deletes the stderr file too, so StdErr() only gives text before
    // destruction.
    if (!tempFolder_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(tempFolder_, error);
    }
}

bool KloxProcess::Start(const KloxStartOptions& options)
{
    // A process object starts at most once: pid_ stays positive even after the child exits, so a
    // second Start returns false.
    if (pid_ > 0) return false;
    tempFolder_ = MakeTempFolder("klox-e2e");
    if (tempFolder_.empty()) return false;
    stderrPath_ = tempFolder_ + "/stderr.txt";
    const std::string suppressions = tempFolder_ + "/lsan.supp";
    // The stream is a temporary, closed at the end of this statement, before the child can read
    // the file.
    std::ofstream(suppressions) << kLeakSuppressions;

    std::map<std::string, std::string> env;
    // Entries without '=' are skipped; copying into a map collapses duplicate names, keeping the
    // last.
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq) env[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    // Set before the options are applied, so a test can replace or unset LSAN_OPTIONS too.
    env["LSAN_OPTIONS"] = "suppressions=" + suppressions + ":print_suppressions=0";
    for (const auto& [name, value] : options.environment) {
        if (value)
            env[name] = *value;
        else
            env.erase(name);
    }
    std::vector<std::string> envText;
    // envp below points into envText, which must not change until posix_spawn returns.
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string exe = options.executable.empty() ? std::string(KLOX_EXE) : options.executable;
    char* argv[] = {exe.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Child stderr goes to a truncated file (fd 2) and stdin comes from /dev/null (fd 0), so the
    // child never reads the test's terminal.
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
    // Unlike SpawnAndWait, posix_spawn uses the path as given, without a PATH search.
    const int result = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        // Reset so Running, WaitForWindow and WaitExit treat the object as never started.
        pid_ = -1;
        return false;
    }
    return true;
}

bool KloxProcess::WaitForWindow(double timeoutSeconds)
{
    if (pid_ <= 0) return false;
    // Stops early once the child has exited, since its window will never appear; window_ is then
    // still 0 and the result is false.
    const bool found = WaitUntil(
        [&] {
            if (!Running()) return true;
            window_ = FindNow("klox", pid_);
            return window_ != 0;
        },
        timeoutSeconds);
    return found && window_ != 0;
}

void KloxProcess::WindowSize(int& width, int& height) const
{
    // Zeroed first so every early return leaves (0, 0).
    width = height = 0;
    Display_ x;
    if (!x.dpy || window_ == 0) return;
    XSetErrorHandler(IgnoreXError);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.dpy, window_, &attributes)) return;
    width = attributes.width;
    height = attributes.height;
}

bool KloxProcess::Focus()
{
    if (window_ == 0) return false;
    // --sync makes xdotool wait until the focus change took effect, which matters because no
    // window manager moves focus.
    return RunXdotool({"windowfocus", "--sync", std::to_string(window_)});
}

// --delay 40 spaces the keys of a sequence 40 ms apart.
bool KloxProcess::Key(const std::string& keys) { return Focus() && RunXdotool({"key", "--delay", "40", keys}); }
bool KloxProcess::KeyDown(const std::string& key) { return Focus() && RunXdotool({"keydown", key}); }
bool KloxProcess::KeyUp(const std::string& key) { return Focus() && RunXdotool({"keyup", key}); }

bool KloxProcess::Type(const std::string& text, int delayMs)
{
    return Focus() && RunXdotool({"type", "--delay", std::to_string(delayMs), text});
}

bool KloxProcess::MoveMouse(int x, int y)
{
    // Coordinates are relative to the window, and --sync waits until the pointer has arrived.
    return Focus() &&
           RunXdotool({"mousemove", "--sync", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
}

bool KloxProcess::Click(int x, int y)
{
    // The move and the press in separate passes, so the click lands where the update sees the mouse.
    if (!MoveMouse(x, y)) return false;
    // Sleeps about 3 / 51 = 0.059 s. The click itself relies on MoveMouse having focused the
    // window.
    WaitFrames(3);
    return RunXdotool({"click", "1"});
}

// For example, 5 frames sleep about 98 ms.
void KloxProcess::WaitFrames(int n) { SleepSeconds(n / 51.0); }

KloxPicture KloxProcess::Capture() const { return CaptureWindow(window_); }

bool KloxProcess::RequestClose()
{
    Display_ x;
    if (!x.dpy || window_ == 0) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    // WM_PROTOCOLS with WM_DELETE_WINDOW in data.l[0] is what a window manager sends for its close
    // box; it asks the client to close and forces nothing.
    event.xclient.message_type = XInternAtom(x.dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x.dpy, window_, False, NoEventMask, &event) != 0;
    // XSync before the connection closes so the event really reaches the server.
    XSync(x.dpy, False);
    return sent;
}

bool KloxProcess::Running()
{
    // exitStatus_ >= 0 marks a child already reaped, whose pid must not be waited for again.
    if (pid_ <= 0 || exitStatus_ >= 0) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    // Normal exit gives the exit code; death by signal gives 128 + signal number, e.g. 137 for
    // SIGKILL. A waitpid error also counts as ended, with 255.
    if (r == pid_) exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else exitStatus_ = 255;
    return false;
}

int KloxProcess::WaitExit(double timeoutSeconds)
{
    if (pid_ <= 0) return -1;
    // On timeout the child is killed and reaped and exitStatus_ becomes 137, so later Running
    // calls report it ended, but this call returns -1.
    if (!WaitUntil([&] { return !Running(); }, timeoutSeconds)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        exitStatus_ = 128 + SIGKILL;
        return -1;
    }
    return exitStatus_;
}

std::string KloxProcess::StdErr() const
{
    // Reads the whole file at call time; a child still running may not have written everything
    // yet.
    std::ifstream in(stderrPath_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
