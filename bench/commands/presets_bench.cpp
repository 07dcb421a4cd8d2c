// Listing every preset of the catalogue (each file read and checked), then that and loading each
// preset by its name, then that and building each preset's plan of questions: what the preset
// menu and --list-presets cost, which should stay within 50 ms.
#include "commands/presets.hpp"
#include "commands/sheet_plan.hpp"

#include <benchmark/benchmark.h>

#include <variant>

namespace {

using mathpractice::list_presets;
using mathpractice::load_preset;
using mathpractice::PresetEntry;

void BM_ListPresets(benchmark::State& state) {
    for (auto _ : state) {
        auto presets = list_presets(MP_PRESET_SOURCE_DIR);
        benchmark::DoNotOptimize(presets.data());
    }
}

void BM_ListAndLoadEveryPreset(benchmark::State& state) {
    for (auto _ : state) {
        for (const PresetEntry& preset : list_presets(MP_PRESET_SOURCE_DIR)) {
            auto description = load_preset(MP_PRESET_SOURCE_DIR, preset.name);
            benchmark::DoNotOptimize(&description);
        }
    }
}

void BM_ListLoadAndPlanEveryPreset(benchmark::State& state) {
    for (auto _ : state) {
        for (const PresetEntry& preset : list_presets(MP_PRESET_SOURCE_DIR)) {
            const auto description = load_preset(MP_PRESET_SOURCE_DIR, preset.name);
            auto plan = mathpractice::SheetPlan::make(description, 1);
            benchmark::DoNotOptimize(&plan);
        }
    }
}

BENCHMARK(BM_ListPresets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAndLoadEveryPreset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLoadAndPlanEveryPreset)->Unit(benchmark::kMillisecond);

}  // namespace
