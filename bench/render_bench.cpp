#include <benchmark/benchmark.h>

#include <GLFW/glfw3.h>

#include <string>

#include "bench/alloc_counter.h"
#include "frontend/sound_engine.h"
#include "frontend/startup.h"
#include "frontend/tracker_state.h"
#include "platform/files/file.h"
#include "platform/gfx/frame_cache.h"
#include "platform/gfx/gfx.h"
#include "player/sequencer.h"
#include "song/song_tables.h"

namespace {

// A fresh tracker playing a song whose four voices hold notes on every row.
c_SoundEngine& PlayingTracker()
{
    static c_SoundEngine engine;
    FileSetDataFolder(std::string(KLOX_BUILD_DIR) + "/data");
    InitGlobals();
    engine.Create();
    const char16_t notes[] = u"yxcvbnmq";
    for (int v = 0; v < 4; ++v) {
        std::u16string noteCells(NoteColumn(v + 1).View()), volumeCells(VolumeColumn(v + 1).View()),
            octaveCells(OctaveColumn(v + 1).View());
        for (int cell = 0; cell < 64; ++cell) {
            noteCells[cell] = notes[(cell + v) % 8];
            volumeCells[cell] = static_cast<char16_t>(u'1' + (cell + v) % 9);
            octaveCells[cell] = static_cast<char16_t>(u'0' + v % 4);
        }
        NoteColumn(v + 1) = String(std::move(noteCells));
        VolumeColumn(v + 1) = String(std::move(volumeCells));
        OctaveColumn(v + 1) = String(std::move(octaveCells));
    }
    trackerMode = kModePlay;
    statusText = TextFromLiteral("Playing...");
    return engine;
}

}  // namespace

// Render building one frame's draw list while the song plays and the grid scrolls.
static void BM_RenderPlayMode(benchmark::State& state)
{
    c_SoundEngine& engine = PlayingTracker();
    long long frames = 0;
    const long long allocationsBefore = heapAllocations.load();
    for (auto _ : state) {
        patternRow = static_cast<int>(frames % 32);
        GfxBeginFrame();
        engine.Render();
        benchmark::DoNotOptimize(GfxDrawList().data());
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(heapAllocations.load() - allocationsBefore) / static_cast<double>(frames ? frames : 1);
    state.counters["calls/frame"] = static_cast<double>(GfxDrawList().size());
}
BENCHMARK(BM_RenderPlayMode);

// The OpenGL replay of one such frame into a hidden 640 x 475 window, waited for with
// glFinish so the software renderer's work is counted.
static void BM_ReplayFrame(benchmark::State& state)
{
    if (!glfwInit()) {
        state.SkipWithError("no display for an OpenGL context");
        return;
    }
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(640, 475, "klox bench", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        state.SkipWithError("no OpenGL window");
        return;
    }
    glfwMakeContextCurrent(window);
    if (!GfxSetUpDrawing(640, 475)) state.SkipWithError("drawing could not be set up");

    c_SoundEngine& engine = PlayingTracker();
    if (trackerFont == nullptr) state.counters["no_font"] = 1;
    GfxBeginFrame();
    engine.Render();
    GfxReplayFrame(640, 475);  // uploads the pictures once
    glFinish();

    const long long allocationsBefore = heapAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
        GfxReplayFrame(640, 475);
        glFinish();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(heapAllocations.load() - allocationsBefore) / static_cast<double>(frames ? frames : 1);
    glfwDestroyWindow(window);
    glfwTerminate();
}
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMicrosecond);

// The loop's check of a play-mode frame against the one on screen, for a frame that did not
// change (the usual case between row steps): the price of skipping a replay.
static void BM_FrameUnchangedCheck(benchmark::State& state)
{
    c_SoundEngine& engine = PlayingTracker();
    c_FrameCache cache;
    GfxBeginFrame();
    engine.Render();
    cache.NeedsPresent(GfxDrawList());
    GfxBeginFrame();
    engine.Render();
    long long frames = 0, presented = 0;
    const long long allocationsBefore = heapAllocations.load();
    for (auto _ : state) {
        presented += cache.NeedsPresent(GfxDrawList()) ? 1 : 0;
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(heapAllocations.load() - allocationsBefore) / static_cast<double>(frames ? frames : 1);
    state.counters["presented"] = static_cast<double>(presented);
}
BENCHMARK(BM_FrameUnchangedCheck);
