#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "frontend/sound_engine.h"
#include "frontend/startup.h"
#include "platform/files/file.h"

// Start-up of a fresh tracker (globals and Create), the baseline of the other figures.
static void BM_Create(benchmark::State& state)
{
    FileSetDataFolder(std::string(KLOX_BUILD_DIR) + "/data");
    c_SoundEngine engine;
    for (auto _ : state) {
        InitGlobals();
        engine.Create();
    }
}
BENCHMARK(BM_Create);
