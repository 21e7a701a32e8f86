// Google Benchmark cases for Find All Instances: a text search over every category of a large master file,
// as the dialog runs it without a record or subrecord type, records packed again after the search; and the
// same through the dialog itself, offscreen. The file is named as for sorlent_benchmarks (argument or
// SORLENT_BENCH_FILE).
//
//     sorlent_find_all_benchmarks [--benchmark_...] FILE

#include "BenchProgram.h"
#include "DefaultTemplate.h"
#include "SilentMessages.h"
#include "WindowBenchmarkMain.h"

#include "app/ApplicationState.h"
#include "config/Config.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"
#include "platform/qt/QtYieldHook.h"
#include "search/InstanceSearch.h"
#include "search/SearchProgressPacer.h"
#include "search/frmSearchAll.h"
#include "workspace/esFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace sorlent;

std::string BenchFile;

/// The dialog's side of a search: keeps the rows and counts the progress it would show.
class CountingSink final : public InstanceSearchSink
{
public:
    [[nodiscard]] bool CancelSearch() const override { return false; }
    void AddRow(InstanceRow row) override { Rows.push_back(std::move(row)); }
    void ShowSearchProgress(const std::string&) override { Shown += pacer_.Step() ? 1 : 0; }
    void SearchPulse() override { Shown += pacer_.Pulse() ? 1 : 0; }
    void EndSearchProgress() override { }

    std::vector<InstanceRow> Rows;
    std::int64_t Shown = 0;

private:
    SearchProgressPacer pacer_;
};

void TextInEveryCategory(benchmark::State& run, const char* text)
{
    if (BenchFile.empty()) {
        run.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    bench::SilentMessages messages;
    ScopedMessageService installed(messages);
    auto formatTemplate = bench::OpenDefaultTemplate();
    esfile file;
    file.FormatTemplate = formatTemplate;
    (void)file.LoadFile(BenchFile, true, false, nullptr);

    std::size_t rows = 0;
    std::int64_t shown = 0;
    for (auto _ : run) {
        CountingSink sink;
        InstanceSearch search(*formatTemplate, { .Text = text }, false, sink);
        search.SearchFile(file);
        rows = sink.Rows.size();
        shown = sink.Shown;
    }
    run.counters["records"] = file.RecordCount + 1;
    run.counters["rows"] = static_cast<double>(rows);
    run.counters["progress shown"] = static_cast<double>(shown);
}

void FindAllText(benchmark::State& run)
{
    TextInEveryCategory(run, "sword");
}

BENCHMARK(FindAllText)->Unit(benchmark::kMillisecond)->Iterations(1);

/// A common word: most text fields of the file match it.
void FindAllCommonWord(benchmark::State& run)
{
    TextInEveryCategory(run, "the");
}

BENCHMARK(FindAllCommonWord)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The main window's side of a search through the dialog: it shows its progress as the main window does,
/// at most every 40 ms, with a pass through the event loop.
class MainWindowProgress final : public ProgressCallback
{
public:
    void Waiting(std::int32_t, const std::string&) override
    {
        if (!shown_.isValid() || shown_.elapsed() >= 40) {
            QApplication::processEvents();
            shown_.restart();
        }
    }
    void DoneWaiting() override { }

private:
    QElapsedTimer shown_;
};

/// The same search through the real dialog, offscreen: the text typed in and " Find All" clicked, timed until
/// the rows are listed.
void FindAllCommonWordInTheDialog(benchmark::State& run)
{
    if (BenchFile.empty()) {
        run.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    bench::BenchProgram program("sorlent-find-all-");
    auto& state = program.state;
    (void)program.AddCurrentFile(BenchFile)->LoadFile(BenchFile, true, false, nullptr);

    const QtYieldHook yielding;
    MainWindowProgress progress;
    int rows = 0;
    for (auto _ : run) {
        run.PauseTiming();
        frmSearchAll dialog(state, &progress, nullptr);
        dialog.show();
        QApplication::processEvents();
        dialog.findChild<QLineEdit*>(QStringLiteral("txtfind"))->setText(QStringLiteral("the"));
        auto* find = dialog.findChild<QPushButton*>(QStringLiteral("cmdFind"));
        run.ResumeTiming();
        find->click();
        run.PauseTiming();
        rows = dialog.findChild<QTableView*>(QStringLiteral("sggRef"))->model()->rowCount();
        run.ResumeTiming();
    }
    run.counters["rows"] = rows;
}

BENCHMARK(FindAllCommonWordInTheDialog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return sorlent::bench::RunWindowBenchmarks(argc, argv, BenchFile);
}
