// Google Benchmark case for the relatives wizard: a copy of one record of a large data file, then its
// "Fetch Descendents" button, timed from the click until the wizard shows the results again. The record is
// named by its type and ID (SORLENT_BENCH_RECORD, default "RACE:Imperial"); the file as for
// sorlent_benchmarks (argument or SORLENT_BENCH_FILE). Besides the time, the longest stretch in which the
// window handled no event ("longest gap ms") says whether it kept drawing.
//
//     sorlent_relatives_benchmarks [--benchmark_...] FILE

#include "BenchProgram.h"
#include "DefaultTemplate.h"
#include "ScratchFolder.h"
#include "SilentMessages.h"
#include "WindowBenchmarkMain.h"

#include "app/ApplicationState.h"
#include "config/Config.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"
#include "search/frmScanRelatives.h"
#include "workspace/esFiles.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace sorlent;
using Clock = std::chrono::steady_clock;

std::string BenchFile;

/// The key of the record of type `type` with the ID `id`; empty when the file has none.
std::string RecordKeyOf(const esfile& file, const std::string& type, const std::string& id)
{
    for (std::int32_t index = 0; index <= file.RecordsUBound(); ++index) {
        const auto& record = file.RecordView(index);
        if (record.RecordType == type && record.ID == id)
            return record.Key;
    }
    return {};
}

/// Lets Qt handle waiting events at each yield, as the program does, and keeps the longest time between
/// two yields while it is armed.
class GapMeasuringYield
{
public:
    GapMeasuringYield()
        : hook_([this] {
            const auto now = Clock::now();
            if (armed_)
                longest_ = std::max(longest_, now - last_);
            last_ = now;
            QApplication::processEvents();
        })
    { }
    void Arm()
    {
        armed_ = true;
        longest_ = {};
        last_ = Clock::now();
    }
    double Disarm()
    {
        armed_ = false;
        longest_ = std::max(longest_, Clock::now() - last_);
        return std::chrono::duration<double, std::milli>(longest_).count();
    }

private:
    bool armed_ = false;
    Clock::time_point last_ {};
    Clock::duration longest_ {};
    ScopedYieldHook hook_;
};

void CopyThenFetchDescendents(benchmark::State& run)
{
    if (BenchFile.empty()) {
        run.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    const char* named = std::getenv("SORLENT_BENCH_RECORD");
    const std::string record = named ? named : "RACE:Imperial";
    const auto colon = record.find(':');

    bench::BenchProgram program("sorlent-relatives-");
    const auto file = program.AddCurrentFile(BenchFile);
    auto& state = program.state;
    if (file->LoadFile(BenchFile, true, false, nullptr) != esfile::LoadSucceeded
        || file->BuildReferenceIndex(nullptr).Error != 0) {
        run.SkipWithError("the file could not be loaded or indexed");
        return;
    }
    const auto key = RecordKeyOf(*file, record.substr(0, colon), record.substr(colon + 1));
    if (colon == std::string::npos || key.empty()) {
        run.SkipWithError("the file holds no such record");
        return;
    }

    GapMeasuringYield yielding;
    QWidget owner;
    int rows = 0;
    double longestGap = 0;
    for (auto _ : run) {
        run.PauseTiming();
        state.DlgEditAction = EditCopy;
        state.DlgMarkedMode = false;
        state.DlgFileKey = BenchFile;
        state.DlgRecordKey = key;
        state.DlgSubrecordKey.clear();
        state.DlgExtraText = key.substr(0, 4);
        frmScanRelatives dialog(state, &owner);
        dialog.show();
        auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("Tab1"));
        while (!tabs->isVisible())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        auto* fetch = dialog.findChild<QPushButton*>(QStringLiteral("cmdFetch2"));
        yielding.Arm();
        run.ResumeTiming();
        fetch->click();
        run.PauseTiming();
        longestGap = yielding.Disarm();
        rows = dialog.findChild<QTableWidget*>(QStringLiteral("sggRelatives2"))->rowCount();
        dialog.reject();
        run.ResumeTiming();
    }
    run.SetLabel(record);
    run.counters["descendents"] = rows;
    run.counters["longest gap ms"] = longestGap;
}

BENCHMARK(CopyThenFetchDescendents)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return sorlent::bench::RunWindowBenchmarks(argc, argv, BenchFile);
}
