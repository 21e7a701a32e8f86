// Google Benchmark cases for File > Dump to Text File: the dump through the real dialog with its default
// options (offscreen, the event loop served as the program serves it), and the engine's dump with the same
// options and no window, the yardstick. The file is named as for sorlent_benchmarks (argument or
// SORLENT_BENCH_FILE).
//
//     sorlent_dump_benchmarks [--benchmark_...] FILE

#include "BenchProgram.h"
#include "DefaultTemplate.h"
#include "ScratchFolder.h"
#include "SilentMessages.h"
#include "WindowBenchmarkMain.h"

#include "app/ApplicationState.h"
#include "app/TextLinesView.h"
#include "config/Config.h"
#include "config/ProgramFiles.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"
#include "platform/qt/QtYieldHook.h"
#include "shell/frmDump.h"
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

/// The file loaded as the current file of a program whose program folder has a "Dumps" folder.
struct LoadedProgram : bench::BenchProgram
{
    LoadedProgram()
        : BenchProgram("sorlent-dump-")
        , file(AddCurrentFile(BenchFile))
    {
        std::filesystem::create_directory(folder.Path() / DumpsFolderName);
        loaded = file->LoadFile(BenchFile, true, false, nullptr) == esfile::LoadSucceeded;
    }

    std::shared_ptr<esfile> file;
    bool loaded = false;
};

bool Usable(benchmark::State& run, const LoadedProgram& program)
{
    if (BenchFile.empty()) {
        run.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return false;
    }
    if (!program.loaded) {
        run.SkipWithError("the file could not be loaded");
        return false;
    }
    return true;
}

void DumpDialogDefaultOptions(benchmark::State& run)
{
    LoadedProgram program;
    if (!Usable(run, program))
        return;
    const QtYieldHook yielding;
    QWidget owner;
    for (auto _ : run) {
        run.PauseTiming();
        frmDump dialog(program.state, &owner);
        dialog.show();
        QApplication::processEvents();
        run.ResumeTiming();
        dialog.cmdOK_Click();
    }
}

void EngineDumpSameOptions(benchmark::State& run)
{
    LoadedProgram program;
    if (!Usable(run, program))
        return;
    for (auto _ : run)
        (void)program.file->DumpAsText(2, true, false, false, false, nullptr, program.folder.Path());
}

/// The dialog's last step alone: the text the dump wrote shown in the dialog's text view, as the dialog
/// shows it, and a first page of it drawn.
void ShowWrittenDump(benchmark::State& run)
{
    LoadedProgram program;
    if (!Usable(run, program))
        return;
    const auto dump
        = program.file->DumpAsWrittenText(2, true, false, false, false, nullptr, program.folder.Path());
    for (auto _ : run) {
        TextLinesView shown;
        shown.resize(640, 480);
        shown.setCoreText(dump.Text);
        benchmark::DoNotOptimize(shown.grab());
        benchmark::DoNotOptimize(shown.lineCount());
    }
    run.counters["bytes"] = static_cast<double>(dump.Text.size());
}

BENCHMARK(DumpDialogDefaultOptions)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(EngineDumpSameOptions)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ShowWrittenDump)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return sorlent::bench::RunWindowBenchmarks(argc, argv, BenchFile);
}
