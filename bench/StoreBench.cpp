#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/SqliteStore.h"

namespace {

// What one durable progress write costs: a committed, synced transaction.
void BM_SqliteStoreDurableSetInt(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "medley-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        medley::SqliteStore store(dir + "/progress.db");
        int lap = 0;
        // A new value each time: rewriting an unchanged value never reaches the disk.
        for (auto _ : state) store.SetInt("best_lap_ms", ++lap);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SqliteStoreDurableSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
