// Google Benchmark case for typing into a reference field of the record form: each key asks whether the ID
// typed names a record, in the shown file and in each of its masters open from the game's data folder. The
// shown file is named as for sorlent_benchmarks (argument or SORLENT_BENCH_FILE); it is given three masters,
// and the data folder is a scratch folder with as many files as SORLENT_BENCH_DATA_FILES says (default
// 3000, a large installation). The IDs typed name no record, so every master is asked about.
//
//     sorlent_reference_typing_benchmarks [--benchmark_...] FILE

#include "BenchProgram.h"
#include "DefaultTemplate.h"
#include "ScratchFolder.h"
#include "SilentMessages.h"
#include "WindowBenchmarkMain.h"

#include "app/ApplicationState.h"
#include "config/Config.h"
#include "editor/form/RecordFormController.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"
#include "platform/WindowsPath.h"
#include "workspace/esFiles.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace sorlent;

std::string BenchFile;

void TypeReferenceId(benchmark::State& run)
{
    if (BenchFile.empty()) {
        run.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    const char* count = std::getenv("SORLENT_BENCH_DATA_FILES");
    const int dataFiles = count ? std::atoi(count) : 3000;

    bench::BenchProgram program("sorlent-typing-");
    auto& state = program.state;
    state.DataFilesPath = program.folder.Path() / "Data Files";
    std::filesystem::create_directory(state.DataFilesPath);
    for (int n = 0; n < dataFiles; ++n)
        std::ofstream(state.DataFilesPath / ("Data File " + std::to_string(n) + ".esp"));

    const auto file = program.AddCurrentFile(BenchFile);
    if (file->LoadFile(BenchFile, true, false, nullptr) != esfile::LoadSucceeded) {
        run.SkipWithError("the file could not be loaded");
        return;
    }
    // Spelt as data files name their masters, in another case than the files on disk.
    for (const char* master : { "MASTER ONE.ESM", "MASTER TWO.ESM", "MASTER THREE.ESM" }) {
        file->esMasterFiles->Add(master, 0);
        std::ofstream(
            state.DataFilesPath / (std::string(master).substr(0, std::string(master).size() - 4) + ".esm"));
    }
    RecordFormContext context;
    context.ShownFile = &file;
    RecordFormController form(state, std::move(context));

    const std::string typed = "no_such_spell_typed";
    std::int64_t keys = 0;
    for (auto _ : run) {
        for (std::size_t length = 1; length <= typed.size(); ++length, ++keys)
            benchmark::DoNotOptimize(
                form.TextLookupTargetExists("RACE", "NPCS", "SpellID", typed.substr(0, length)));
    }
    run.counters["per key"] = benchmark::Counter(
        static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    run.counters["data files"] = dataFiles;
}

BENCHMARK(TypeReferenceId)->Unit(benchmark::kMillisecond)->UseRealTime();

/// What a key cost before the masters' keys were kept for the form: the data folder listed once per master.
void ListDataFolderPerMaster(benchmark::State& run)
{
    const char* count = std::getenv("SORLENT_BENCH_DATA_FILES");
    const int dataFiles = count ? std::atoi(count) : 3000;
    const bench::ScratchFolder folder("sorlent-listing-");
    for (int n = 0; n < dataFiles; ++n)
        std::ofstream(folder.Path() / ("Data File " + std::to_string(n) + ".esp"));
    for (auto _ : run)
        for (const char* master : { "MASTER ONE.ESM", "MASTER TWO.ESM", "MASTER THREE.ESM" })
            benchmark::DoNotOptimize(FindBelowNoCase(folder.Path(), { master }));
    run.counters["data files"] = dataFiles;
}

BENCHMARK(ListDataFolderPerMaster)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sorlent::bench::RunWindowBenchmarks(argc, argv, BenchFile);
}
