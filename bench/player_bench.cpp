#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "frontend/sound_engine.h"
#include "frontend/startup.h"
#include "frontend/tracker_state.h"
#include "platform/audio/audio.h"
#include "platform/files/file.h"
#include "player/sequencer.h"
#include "player/voice_shaping.h"
#include "player/voices.h"
#include "song/song_tables.h"

namespace {

void SetCell(int column, int index, char16_t ch)
{
    std::u16string cells(songColumns[column].View());
    cells[static_cast<size_t>(index)] = ch;
    songColumns[column] = String(cells);
}

// Four voices with a note on every row, each instrument using every effect: arpeggio, sweep,
// E2P, a long envelope, and slide rows in between.
c_SoundEngine& BusySong(int speed)
{
    static c_SoundEngine engine;
    FileSetDataFolder(std::string(KLOX_BUILD_DIR) + "/data");
    InitGlobals();
    engine.Create();
    songSpeed = speed;
    songLengthRows = 4 * 32;
    for (int i = 1; i <= 4; ++i) {
        const int fields[kInstrumentFields] = {i, 8, 2, PackSwpAmt({3, 15}), 255, 2, 4, 7};
        for (int f = 0; f < kInstrumentFields; ++f) InstrumentParam(i, f) = fields[f];
    }
    const char16_t notes[4] = {u'y', u'+', u'q', u'#'};
    for (int row = 0; row < 32; ++row) {
        for (int v = 1; v <= 4; ++v) {
            SetCell(v - 1, row, notes[(row + v) % 4]);
            SetCell(4 + v - 1, row, u'C');
            SetCell(8 + v - 1, row, static_cast<char16_t>(u'0' + v));
            SetCell(12 + v - 1, row, u'2');
        }
    }
    trackerMode = kModePlay;
    return engine;
}

void CountAllocations(benchmark::State& state, long long before)
{
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(heapAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

// The player's tick as the update runs it, followed by the pattern base it leaves.
void PlayerTicks(benchmark::State& state, int speed)
{
    c_SoundEngine& engine = BusySong(speed);
    const long long before = heapAllocations.load();
    for (auto _ : state) {
        engine.PlayerTick();
        RecomputePatternBase();
    }
    CountAllocations(state, before);
}

}  // namespace

// A row step on every call (speed 1), then the shaping of the eight channels.
static void BM_PlayerTickEveryCallARow(benchmark::State& state) { PlayerTicks(state, 1); }
BENCHMARK(BM_PlayerTickEveryCallARow);

// Speed 4: three calls of four shape only, as most ticks of a song do.
static void BM_PlayerTickSpeed4(benchmark::State& state) { PlayerTicks(state, 4); }
BENCHMARK(BM_PlayerTickSpeed4);

// The per-tick shaping alone: it must not allocate.
static void BM_ShapeVoices(benchmark::State& state)
{
    BusySong(4);
    const long long before = heapAllocations.load();
    for (auto _ : state) ShapeVoices();
    CountAllocations(state, before);
}
BENCHMARK(BM_ShapeVoices);

// A whole update in play mode: status, tick, pattern base and the always-on controls.
static void BM_UpdateInPlayMode(benchmark::State& state)
{
    c_SoundEngine& engine = BusySong(4);
    const long long before = heapAllocations.load();
    for (auto _ : state) engine.Update();
    CountAllocations(state, before);
}
BENCHMARK(BM_UpdateInPlayMode);
