// Google Benchmark cases for the engine's main road on one large data file: loading it (IDs, indices and
// the reference index included), unpacking and decoding every record, and saving it. The file is named
// by the first argument after the benchmark's own options, or by the environment variable
// SORLENT_BENCH_FILE; ../shared/bench/make_big.py makes one as large as the game's own master.
//
//     sorlent_benchmarks [--benchmark_...] FILE

#include "BenchFile.h"
#include "DefaultTemplate.h"
#include "ScratchFolder.h"
#include "SilentMessages.h"

#include "config/Config.h"
#include "engine/SubrecordCensus.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace sorlent;

std::string BenchFile;

std::shared_ptr<const Config> FormatTemplate()
{
    static const auto formatTemplate = [] {
        auto loaded = std::make_shared<Config>();
        (void)loaded->OpenFile(bench::DefaultTemplatePath().string());
        return loaded;
    }();
    return formatTemplate;
}

/// A folder for the files the cases write, removed when the program ends.
const std::filesystem::path& ScratchFolder()
{
    static const bench::ScratchFolder folder("sorlent-bench-");
    return folder.Path();
}

/// A file loaded as the editor loads one, its reference index written to the scratch folder.
std::unique_ptr<esfile> LoadBenchFile(benchmark::State& state)
{
    auto file = std::make_unique<esfile>();
    file->FormatTemplate = FormatTemplate();
    file->IndexFolder = ScratchFolder();
    file->FileTitle = std::filesystem::path(BenchFile).filename().string();
    if (file->LoadFile(BenchFile, true, false, nullptr) != esfile::LoadSucceeded)
        state.SkipWithError("the file could not be loaded");
    return file;
}

bool HaveFile(benchmark::State& state)
{
    if (BenchFile.empty())
        state.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
    return !BenchFile.empty();
}

void LoadFile(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    bench::SilentMessages messages;
    ScopedMessageService installed(messages);
    // The file is closed inside the timing: the user waits for that too.
    for (auto _ : state) {
        auto file = LoadBenchFile(state);
        file.reset();
    }
}

void UnpackAll(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    bench::SilentMessages messages;
    ScopedMessageService installed(messages);
    // Load, unpack and decode every record, pack it again, close: the whole walk a search makes.
    for (auto _ : state) {
        auto file = LoadBenchFile(state);
        SubrecordCensus census;
        for (std::int32_t index = 0; index <= file->RecordsUBound(); ++index) {
            census.TakeRecord(*file, index);
            file->PackRecord(index, false);
        }
        file.reset();
    }
}

void Save(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    bench::SilentMessages messages;
    ScopedMessageService installed(messages);
    const auto file = LoadBenchFile(state);
    const auto target = (ScratchFolder() / "saved.esm").string();
    for (auto _ : state) {
        if (!file->Save(target, "", false, nullptr))
            state.SkipWithError("the file could not be saved");
    }
}

BENCHMARK(LoadFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnpackAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchFile = bench::BenchFileFrom(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
