// The OpenGL replay against the plain way of drawing a draw list: every call on its own in
// immediate mode, everything blended. Both draw into the same hidden window; the pixels read
// back must be identical, for the tracker's own frames and for lists that reach the corners
// the replay cuts (window-covering rectangles, blank glyphs, fractional positions, partial alpha).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "frontend/sound_engine.h"
#include "frontend/spin_controls.h"
#include "frontend/startup.h"
#include "frontend/tracker_state.h"
#include "platform/files/file.h"
#include "platform/gfx/gfx.h"
#include "player/sequencer.h"
#include "song/song_tables.h"
#include "tests/e2e/e2e_support.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The graphics driver keeps some of what it allocates for the context until the process ends;
// the tracker's own process has its leak report told the same (see e2e_support.cpp).
#define KLOX_DRIVER_ALLOCATIONS() __lsan::ScopedDisabler driverAllocations
#else
// Without the address sanitizer the macro expands to nothing.
#define KLOX_DRIVER_ALLOCATIONS()
#endif

namespace {

// The test window has the tracker's window size, so both replays cover the same area as the real
// program.
constexpr int kWidth = kKloxWindowWidth, kHeight = kKloxWindowHeight;

// Truncates toward zero and clamps to 0..255: 86.9 becomes 86, 300 becomes 255, -3 becomes 0. Both
// Clear and Color on the plain path go through it.
GLubyte Component(float value)
{
    const int v = static_cast<int>(value);
    return static_cast<GLubyte>(v < 0 ? 0 : v > 255 ? 255 : v);
}

void PlainQuad(const c_Image& image, float x, float y, int sx, int sy, int sw, int sh)
{
    // Texture coordinates are the source rectangle divided by the image size (sx 4 of width 8
    // gives u 0.5); the quad is drawn at the source's own size, sw by sh, without scaling.
    glTexCoord2f(static_cast<float>(sx) / image.width, static_cast<float>(sy) / image.height);
    glVertex2f(x, y);
    glTexCoord2f(static_cast<float>(sx + sw) / image.width, static_cast<float>(sy) / image.height);
    glVertex2f(x + sw, y);
    glTexCoord2f(static_cast<float>(sx + sw) / image.width, static_cast<float>(sy + sh) / image.height);
    glVertex2f(x + sw, y + sh);
    glTexCoord2f(static_cast<float>(sx) / image.width, static_cast<float>(sy + sh) / image.height);
    glVertex2f(x, y + sh);
}

// The draw list as the framework promises it: in order, blended, the colour of the last Color call.
// Uses the textures the replay under test uploaded.
void PlainReplay()
{
    // Alpha test and scissor are off so nothing of a call is cut away; every call is blended with
    // source alpha.
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Reused for each Text call; GfxTextQuads refills it.
    std::vector<c_GlyphQuad> quads;
    for (const c_DrawCall& call : GfxDrawList()) {
        switch (call.kind) {
        case c_DrawCall::Clear:
            glClearColor(Component(call.r) / 255.0f, Component(call.g) / 255.0f, Component(call.b) / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            break;
        case c_DrawCall::Color:
            // Alpha is always 255, so translucency comes only from texture alpha.
            glColor4ub(Component(call.r), Component(call.g), Component(call.b), 255);
            break;
        case c_DrawCall::Rect:
            // Texturing off so a rectangle takes only the current colour.
            glDisable(GL_TEXTURE_2D);
            glBegin(GL_QUADS);
            glVertex2f(call.x, call.y);
            glVertex2f(call.x + call.w, call.y);
            glVertex2f(call.x + call.w, call.y + call.h);
            glVertex2f(call.x, call.y + call.h);
            glEnd();
            break;
        case c_DrawCall::Text:
            GfxTextQuads(call, quads);
            // Texts that produce no quads and fonts without an uploaded texture draw nothing.
            if (quads.empty() || call.font->picture->texture == 0) break;
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, call.font->picture->texture);
            glBegin(GL_QUADS);
            for (const c_GlyphQuad& q : quads) PlainQuad(*call.font->picture, q.x, q.y, q.sx, q.sy, q.sw, q.sh);
            glEnd();
            break;
        case c_DrawCall::Image:
            // Pictures without an uploaded texture draw nothing.
            if (call.image->texture == 0) break;
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, call.image->texture);
            glBegin(GL_QUADS);
            PlainQuad(*call.image, call.x, call.y, 0, 0, call.image->width, call.image->height);
            glEnd();
            break;
        }
    }
    glDisable(GL_TEXTURE_2D);
}

std::vector<unsigned char> ReadPixels()
{
    std::vector<unsigned char> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    // glFinish waits for all queued drawing before the read.
    glFinish();
    glReadBuffer(GL_BACK);
    // Pack alignment 1 keeps rows tightly packed, matching the vector's width * height * 4 bytes;
    // rows arrive bottom row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// What was left in the window from before, which no list may let show where it draws.
void FillWithLeftovers()
{
    glDisable(GL_SCISSOR_TEST);
    // Both replays start from this same colour, so a pixel that one replay leaves uncovered and
    // the other paints shows up as a difference.
    glClearColor(0.2f, 0.8f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A picture of our own with every kind of texel: clear, opaque, and partial alpha.
c_Image* GradientPicture()
{
    // Static and built on the first call only (width still 0), then shared by all lists, so its
    // address stays valid while a draw list refers to it.
    static c_Image picture;
    if (picture.width == 0) {
        picture.width = 9;
        picture.height = 7;
        std::vector<unsigned char> rgba;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                // Columns 0 and 1 are fully clear, column 8 opaque, the rest partial: x 3, y 2
                // gives (111 + 22) % 256 = 133.
                const int alpha = x < 2 ? 0 : x == 8 ? 255 : (x * 37 + y * 11) % 256;
                // Red rises 28 per column (0..224), green falls 30 per row (255..75), blue stays
                // 200.
                rgba.insert(rgba.end(), {static_cast<unsigned char>(x * 28), static_cast<unsigned char>(255 - y * 30),
                                         200, static_cast<unsigned char>(alpha)});
            }
        picture.rgba.assign(rgba);
    }
    return &picture;
}

class ReplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Leak tracking is off for this scope while the driver sets up.
        KLOX_DRIVER_ALLOCATIONS();
        // Any failure leaves window null, which makes every test skip in SetUp instead of failing.
        if (glfwInit() != GLFW_TRUE) return;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        // A 1.0 context, since the plain path uses immediate-mode calls.
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        window = glfwCreateWindow(kWidth, kHeight, "klox replay test", nullptr, nullptr);
        if (window == nullptr) return;
        glfwMakeContextCurrent(window);
        // Recorded here and checked per test in SetUp.
        drawingReady = GfxSetUpDrawing(kWidth, kHeight);
        // The default font is loaded from the build's data folder, set just before.
        FileSetDataFolder(std::string(KLOX_BUILD_DIR) + "/data");
        GfxLoadDefaultFont();
    }
    static void TearDownTestSuite()
    {
        KLOX_DRIVER_ALLOCATIONS();
        if (window != nullptr) glfwDestroyWindow(window);
        window = nullptr;
        glfwTerminate();
    }
    void SetUp() override
    {
        if (window == nullptr) GTEST_SKIP() << "no display for an OpenGL window";
        ASSERT_TRUE(drawingReady);
        // Each test starts from freshly initialised tracker globals and a new engine.
        InitGlobals();
        engine.Create();
        // The tests draw with trackerFont, so a missing font stops the test here.
        ASSERT_NE(trackerFont, nullptr) << "the build's data folder holds no tavifont.png";
    }

    // Replays the current draw list both ways and compares every pixel.
    void ExpectSamePixels(const std::string& what)
    {
        KLOX_DRIVER_ALLOCATIONS();
        // Both paths start from the same leftovers and replay the same list; only their output is
        // compared.
        FillWithLeftovers();
        GfxReplayFrame(kWidth, kHeight);
        const std::vector<unsigned char> fast = ReadPixels();
        FillWithLeftovers();
        PlainReplay();
        const std::vector<unsigned char> plain = ReadPixels();
        // Sets drawing up again so the next frame starts from the set-up state, not the GL state
        // PlainReplay left behind.
        GfxSetUpDrawing(kWidth, kHeight);
        int differences = 0;
        for (size_t i = 0; i < fast.size(); i += 4) {
            // Only red, green and blue are compared; alpha is ignored.
            if (fast[i] == plain[i] && fast[i + 1] == plain[i + 1] && fast[i + 2] == plain[i + 2]) continue;
            // x is the pixel index modulo the width, and y is flipped because rows came bottom
            // first: i = 2564 is pixel 641, so x 1 and y 473.
            const int x = static_cast<int>(i / 4) % kWidth, y = kHeight - 1 - static_cast<int>(i / 4) / kWidth;
            // At most three differing pixels are reported in detail; the count covers all of them.
            if (++differences <= 3)
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is (" << int(fast[i]) << ", "
                              << int(fast[i + 1]) << ", " << int(fast[i + 2]) << "), drawn plainly ("
                              << int(plain[i]) << ", " << int(plain[i + 1]) << ", " << int(plain[i + 2]) << ")";
        }
        EXPECT_EQ(differences, 0) << what;
    }
    void RenderFrame()
    {
        GfxBeginFrame();
        engine.Render();
    }

    static GLFWwindow* window;
    static bool drawingReady;
    static c_SoundEngine engine;
};

GLFWwindow* ReplayTest::window = nullptr;
bool ReplayTest::drawingReady = false;
c_SoundEngine ReplayTest::engine;

TEST_F(ReplayTest, TrackerScreensMatchPlainDrawing)
{
    // A song with notes in all four voices, so that lines scroll and meters rise and sink.
    const char16_t notes[] = u"yx.cv.bnmq";
    // Voices 1 to 4, 64 cells each; cell 0 of voice 1 gets note 'x' and volume '2', since (0 * 3 +
    // 1) % 9 = 1 is added to '1'.
    for (int v = 1; v <= 4; ++v) {
        std::u16string noteCells(NoteColumn(v).View()), volumeCells(VolumeColumn(v).View());
        for (int cell = 0; cell < 64; ++cell) {
            noteCells[cell] = notes[(cell + v) % 10];
            volumeCells[cell] = static_cast<char16_t>(u'1' + (cell * 3 + v) % 9);
        }
        NoteColumn(v) = String(std::move(noteCells));
        VolumeColumn(v) = String(std::move(volumeCells));
    }
    const struct {
        const char* name;
        std::function<void()> set;
    } screens[] = {
        {"start-up screen", [] {}},
        {"edit mode with the cursor bar", [] {
             trackerMode = kModeEdit;
             cursorRow = 7;
             cursorColumn = 6;
         }},
        {"both entries with umlaut names", [] {
             fileNameEntryActive = 1;
             descriptionEntryActive = 1;
             songFileName = TextFromLiteral("s\xc3\xa4ng~");
             instrumentDescriptions[currentInstrument] = TextFromLiteral("b\xc3\xb6ss {x}");
         }},
        {"playing", [] {
             trackerMode = kModePlay;
             statusText = TextFromLiteral("Playing...");
         }},
    };
    // The settings pile up: each screen keeps what the ones before it set, so later screens
    // combine them.
    for (const auto& screen : screens) {
        screen.set();
        for (int frame = 0; frame < 12; ++frame) {
            // patternRow steps by 5 modulo 32: 0, 5, ..., 30, then 3, so the twelve frames show
            // different rows.
            patternRow = (frame * 5) % 32;
            RenderFrame();
            ExpectSamePixels(std::string(screen.name) + ", frame " + std::to_string(frame));
            // Stops at the first failing frame to keep the output short.
            if (HasFailure()) return;
        }
    }
}

TEST_F(ReplayTest, ListsThatReachEveryShortCutMatchPlainDrawing)
{
    // Mixes leading and trailing blanks, brackets, a control byte and a two-byte UTF-8 letter, so
    // blank glyphs and multi-byte text both occur.
    const String text = TextFromLiteral("  Status: [x] ~\x7f \xc3\xa4 --- 00 ");
    const struct {
        const char* name;
        std::function<void()> draw;
    } lists[] = {
        {"texts before a window-covering rectangle", [&] {
             GfxClearScreen(0, 0, 0);
             GfxSetDrawColor(148, 144, 164);
             GfxDrawText(text, 10, 10);
             GfxSetDrawColor(86.9f, 60.2f, 106.7f);
             // A negative height drawn from y 475.5 upward covers the whole window with half-pixel
             // overhang.
             GfxFillRect(-0.5f, 475.5f, 641.0f, -476.0f);
             GfxSetDrawColor(171.6f, 37.2f, 104.4f);
             GfxDrawText(text, 0, -1);
         }},
        {"a rectangle just short of the window", [&] {
             GfxClearScreen(10, 20, 30);
             GfxSetDrawColor(200, 100, 50);
             GfxDrawText(text, 100, 200);
             // Starts 0.6 pixels in, so it falls just short of covering the window.
             GfxFillRect(0.6f, 0, 640, 475);
             GfxDrawText(text, 0, 230);
         }},
        {"no clear at all", [&] {
             GfxSetDrawColor(255, 255, 255);
             GfxFillRect(20.25f, 30.75f, 100.5f, 40.5f);
             // Runs off the left and bottom edges; the next text runs off the right edge.
             GfxDrawText(text, -7, 470);
             GfxDrawText(text, 600, 100);
         }},
        {"overlapping texts and rectangles in turn", [&] {
             GfxClearScreen(0, 0, 0);
             for (int i = 0; i < 8; ++i) {
                 GfxSetDrawColor(static_cast<float>(30 * i), 255.0f - 30 * i, 128);
                 GfxDrawText(text, 3 * i, 12 + 5 * i);
                 // Every third pass adds a narrow rectangle with a negative height, drawn upward
                 // from y 20.
                 if (i % 3 == 0) GfxFillRect(50.0f + i, 20.0f, 7, -13.5f);
             }
         }},
        {"pictures at whole and fractional places", [&] {
             GfxClearScreen(40, 40, 40);
             GfxSetDrawColor(255, 255, 255);
             GfxDrawImageFrame(spinButtonImage, 561, 144, 0);
             // Fractional positions test sampling between texels; the gradient picture adds clear
             // and partial-alpha texels.
             GfxDrawImageFrame(spinButtonImage, 473.5f, 360.25f, 0);
             GfxSetDrawColor(90, 200, 140);
             GfxDrawImageFrame(spinButtonImage, 385, 12, 0);
             GfxDrawImageFrame(GradientPicture(), 100, 100, 0);
             GfxDrawImageFrame(GradientPicture(), 120.5f, 100.5f, 0);
             GfxDrawText(text, 98, 98);
         }},
        {"the padded default font", [&] {
             GfxClearScreen(0, 0, 0);
             // nullptr selects the default font; the same text is then drawn over it in the
             // tracker font.
             GfxUseFont(nullptr);
             GfxSetDrawColor(148, 144, 164);
             GfxDrawText(text, 5, 5);
             GfxUseFont(trackerFont);
             GfxDrawText(text, 5, 5);
         }},
    };
    for (const auto& list : lists) {
        // Each list starts a fresh frame with the tracker font selected.
        GfxBeginFrame();
        GfxUseFont(trackerFont);
        list.draw();
        ExpectSamePixels(list.name);
    }
}

// Lays a window of another program over the tracker's for a moment, as a dialog or a menu would.
bool CoverForAMoment(unsigned long target)
{
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) return false;
    int x = 0, y = 0;
    Window child = 0;
    // The cover goes at the tracker window's origin translated to root coordinates.
    XTranslateCoordinates(dpy, target, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    XSetWindowAttributes attributes{};
    // With override_redirect the cover is mapped at once at that place, with no window manager
    // involved; its white background fills it.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(dpy, DefaultScreen(dpy));
    const Window cover = XCreateWindow(dpy, DefaultRootWindow(dpy), x, y, kKloxWindowWidth, kKloxWindowHeight, 0,
                                       CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    // Raised above the tracker's window, held 300 ms, then destroyed so the pixels under it are
    // exposed again.
    XMapRaised(dpy, cover);
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XDestroyWindow(dpy, cover);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return true;
}

// The standby screen does not change, so the loop presents it once; pixels the window system
// lost must come back all the same.
TEST(Present, AStillScreenIsDrawnAgainWhenUncovered)
{
    KloxProcess klox;
    ASSERT_TRUE(klox.Start());
    ASSERT_TRUE(klox.WaitForWindow()) << klox.StdErr();
    // Waits up to 10 s until pixel (1, 200) has the colour expected once the screen is drawn.
    ASSERT_TRUE(WaitUntil([&] { return klox.Capture().At(1, 200) == (KloxRgb{86, 60, 106}); }, 10.0));
    // Ten more frames let the picture settle before it becomes the reference.
    klox.WaitFrames(10);
    const KloxPicture before = klox.Capture();
    ASSERT_EQ(before.width, kKloxWindowWidth);

    ASSERT_TRUE(CoverForAMoment(klox.Window()));
    bool same = false;
    KloxPicture after;
    // Captures repeatedly for up to 3 s until the whole picture equals the reference; after keeps
    // the last capture for the failure message.
    WaitUntil([&] { return same = (after = klox.Capture()).rgb == before.rgb; }, 3.0);
    EXPECT_TRUE(same) << "at (300, 200): " << ::testing::PrintToString(after.At(300, 200)) << ", before "
                      << ::testing::PrintToString(before.At(300, 200));

    ASSERT_TRUE(klox.RequestClose());
    // Expects exit code 0 after the close request, and prints the child's stderr if not.
    EXPECT_EQ(klox.WaitExit(), 0) << klox.StdErr();
}

}  // namespace
