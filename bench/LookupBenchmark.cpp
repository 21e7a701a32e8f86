// Google Benchmark cases for filling the look-up list of one category of a large master file, once with
// the master open in the workspace and once from its ID index alone. The category is the one with the
// most IDs. The file is named as for sorlent_benchmarks (argument or SORLENT_BENCH_FILE).
//
//     sorlent_lookup_benchmarks [--benchmark_...] FILE

#include "BenchFile.h"
#include "DefaultTemplate.h"
#include "ScratchFolder.h"
#include "SilentMessages.h"

#include "app/ApplicationState.h"
#include "config/Config.h"
#include "controls/IdLookup.h"
#include "engine/IndexFileNames.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"
#include "workspace/esFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace sorlent;

std::string BenchFile;

/// Counts the progress calls a filling makes; the main window would show each.
class CountingProgress final : public ProgressCallback
{
public:
    void Waiting(std::int32_t, const std::string&) override { ++Calls; }
    void DoneWaiting() override { }
    std::int64_t Calls = 0;
};

/// A plug-in "Plugin.esp" in a workspace whose only master is the bench file, open or only indexed.
struct Setting
{
    explicit Setting(bool masterOpen)
    {
        const std::filesystem::path master = BenchFile;
        std::filesystem::create_directories(folder.Path() / IndicesFolderName);
        (void)state.FormatTemplate->OpenFile(bench::DefaultTemplatePath().string());
        state.Files->SetConfig(state.FormatTemplate);
        state.Files->SetIndexFolder(folder.Path() / IndicesFolderName);
        state.DataFilesPath = master.parent_path();

        auto masterFile = masterOpen ? state.Files->Add(master.string()) : std::make_shared<esfile>();
        masterFile->FormatTemplate = state.FormatTemplate;
        masterFile->IndexFolder = folder.Path() / IndicesFolderName;
        masterFile->FileTitle = master.filename().string();
        (void)masterFile->LoadFile(master.string(), true, false, nullptr);
        for (const auto& category : *masterFile->esRecArrayCatIndex) {
            if (category->esRecIDIndex->Count() > Ids) {
                Ids = category->esRecIDIndex->Count();
                Category = category->Key;
            }
        }
        if (!masterOpen)
            (void)masterFile->BuildIndex(nullptr);

        const auto plugin = state.Files->Add("Plugin.esp");
        plugin->FileTitle = "Plugin.esp";
        (void)plugin->esMasterFiles->Add(master.filename().string(), 0);
        state.DlgFileKey = "Plugin.esp";
        state.DlgValue = "not there";
    }

    bench::SilentMessages messages;
    ScopedMessageService installed { messages };
    bench::ScratchFolder folder { "sorlent-lookup-" };
    ApplicationState state { folder.Path(), std::make_shared<esFiles>() };
    std::string Category;
    std::int32_t Ids = 0;
};

void Fill(benchmark::State& run, bool masterOpen)
{
    if (BenchFile.empty()) {
        run.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    Setting setting(masterOpen);
    CountingProgress progress;
    IdLookup lookup(setting.state, &progress, nullptr);
    for (auto _ : run) {
        lookup.PopulateLookupGrid(setting.Category);
        benchmark::DoNotOptimize(lookup.Rows().data());
    }
    run.SetLabel(setting.Category);
    run.counters["ids"] = setting.Ids;
    run.counters["rows"] = static_cast<double>(lookup.Rows().size());
    run.counters["reports"] = static_cast<double>(progress.Calls) / static_cast<double>(run.iterations());
}

void FillFromOpenMaster(benchmark::State& run)
{
    Fill(run, true);
}
void FillFromIdIndex(benchmark::State& run)
{
    Fill(run, false);
}

BENCHMARK(FillFromOpenMaster)->Unit(benchmark::kMillisecond);
BENCHMARK(FillFromIdIndex)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchFile = bench::BenchFileFrom(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
