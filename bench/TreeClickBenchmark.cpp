// Google Benchmark case for the editor window's tree: a click on the largest category of a large data file,
// timed until the category's records are listed and the window has painted them. The file is named by the
// first argument after the benchmark's own options, or by SORLENT_BENCH_FILE, as for sorlent_benchmarks.
// The window runs offscreen unless the environment names another platform.
//
//     sorlent_tree_benchmarks [--benchmark_...] FILE

#include "DefaultTemplate.h"
#include "QuietEditorHost.h"
#include "WindowBenchmarkMain.h"

#include "app/ApplicationState.h"
#include "config/Config.h"
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "engine/esfile.h"
#include "workspace/esFiles.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace sorlent;

std::string BenchFile;

/// The category of the file with the most records.
std::string LargestCategory(const esfile& file)
{
    std::string largest;
    std::int32_t most = -1;
    for (const auto& category : *file.esRecArrayCatIndex) {
        if (category->esRecArrayCatEntries->Count() > most) {
            most = category->esRecArrayCatEntries->Count();
            largest = category->Key;
        }
    }
    return largest;
}

void ClickLargestCategory(benchmark::State& state)
{
    if (BenchFile.empty()) {
        state.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    auto formatTemplate = bench::OpenDefaultTemplate();
    auto files = std::make_shared<esFiles>();
    files->SetConfig(formatTemplate);
    ApplicationState application(std::filesystem::temp_directory_path(), files);
    application.FormatTemplate = formatTemplate;
    const auto file = files->Add(BenchFile);
    if (file->LoadFile(BenchFile, true, false, nullptr) != esfile::LoadSucceeded) {
        state.SkipWithError("the file could not be loaded");
        return;
    }

    QWidget area;
    area.resize(1000, 700);
    frmLowLevelEdit window(application, std::make_unique<bench::QuietEditorHost>(), &area);
    area.show();
    application.CurrentFileKey = BenchFile;
    window.Form_Load();
    QApplication::processEvents();

    const std::string largest = LargestCategory(*file);
    const auto click = [&window](const std::string& key) {
        RecordTreeModel& model = window.TreeModel();
        window.Tree1_NodeClick(model.IndexOf(model.Find(key)));
        QApplication::processEvents();
    };
    for (auto _ : state) {
        state.PauseTiming();
        click("TES3");
        state.ResumeTiming();
        click(largest);
    }
    state.SetLabel(largest);
    state.counters["records"]
        = static_cast<double>(file->esRecArrayCatIndex->Item(largest)->esRecArrayCatEntries->Count());
}

BENCHMARK(ClickLargestCategory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sorlent::bench::RunWindowBenchmarks(argc, argv, BenchFile);
}
