// Google Benchmark case for the relatives wizard: a copy of one record of a large data file, then its
// "Fetch Descendents" button, timed from the click until the wizard shows the results again. The record is
// the one whose ID the file's reference index names most often, unless SORLENT_BENCH_RECORD names one by
// its type and ID ("RACE:Imperial"); the file as for sorlent_benchmarks (argument or SORLENT_BENCH_FILE).
// The case prints how many descendents it fetched and fails, with status 1, when they are fewer than
// 10,000: a fetch of a few entries says nothing about a large one. Besides the time, the longest stretch in
// which the window handled no event ("longest gap ms") says whether it kept drawing.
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
#include "model/TextCompare.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"
#include "search/frmScanRelatives.h"
#include "workspace/esFiles.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

using namespace sorlent;
using Clock = std::chrono::steady_clock;

std::string BenchFile;

/// A fetch of fewer descendents than this measures too little to tell a slow fetch from a quick one.
constexpr int FewestDescendents = 10000;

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

/// The key of the record whose ID the file's reference index names most often: the likeliest record to
/// have the most descendents. Empty when the index names no record of the file.
std::string MostReferredRecordKey(esfile& file)
{
    std::unordered_map<std::string, int> referrers;
    if (!file.OpenRefIndex())
        return {};
    while (!file.bEndOfRefIndex)
        ++referrers[file.NextRefIndexEntry().strID];
    file.CloseRefIndex();

    std::string key;
    int most = 0;
    for (std::int32_t index = 1; index <= file.RecordsUBound(); ++index) {
        const auto& record = file.RecordView(index);
        const auto found = referrers.find(ToUpperAscii(record.ID));
        if (found != referrers.end() && found->second > most) {
            most = found->second;
            key = record.Key;
        }
    }
    return key;
}

/// The record the case fetches the descendents of: the one SORLENT_BENCH_RECORD names ("TYPE:ID"), else the
/// most referred one. Empty when there is none.
std::string ChosenRecordKey(esfile& file)
{
    const char* named = std::getenv("SORLENT_BENCH_RECORD");
    if (!named)
        return MostReferredRecordKey(file);
    const std::string record = named;
    const auto colon = record.find(':');
    if (colon == std::string::npos)
        return {};
    return RecordKeyOf(file, record.substr(0, colon), record.substr(colon + 1));
}

/// Lets Qt handle waiting events at each yield, as the program does, and keeps the longest time between
/// two yields while it is armed, with the step the window showed when that stretch ended.
class GapMeasuringYield
{
public:
    GapMeasuringYield()
        : hook_([this] {
            const auto now = Clock::now();
            if (armed_ && now - last_ > longest_) {
                longest_ = now - last_;
                endedAt_ = shownStep_().toStdString();
            }
            last_ = now;
            QApplication::processEvents();
        })
    { }
    /// Starts measuring; `shownStep` reads the step the window shows.
    void Arm(std::function<QString()> shownStep)
    {
        armed_ = true;
        shownStep_ = std::move(shownStep);
        longest_ = {};
        endedAt_.clear();
        last_ = Clock::now();
    }
    /// Ends measuring and returns the longest stretch in milliseconds.
    double Disarm()
    {
        armed_ = false;
        if (Clock::now() - last_ > longest_) {
            longest_ = Clock::now() - last_;
            endedAt_ = "the results shown";
        }
        return std::chrono::duration<double, std::milli>(longest_).count();
    }
    /// The step shown when the longest stretch ended.
    [[nodiscard]] const std::string& LongestEndedAt() const { return endedAt_; }

private:
    bool armed_ = false;
    std::function<QString()> shownStep_;
    Clock::time_point last_ {};
    Clock::duration longest_ {};
    std::string endedAt_;
    ScopedYieldHook hook_;
};

void CopyThenFetchDescendents(benchmark::State& run)
{
    if (BenchFile.empty()) {
        bench::Fail(run, "no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    bench::BenchProgram program("sorlent-relatives-");
    const auto file = program.AddCurrentFile(BenchFile);
    auto& state = program.state;
    if (file->LoadFile(BenchFile, true, false, nullptr) != esfile::LoadSucceeded
        || file->BuildReferenceIndex(nullptr).Error != 0) {
        bench::Fail(run, "the file could not be loaded or indexed");
        return;
    }
    const auto key = ChosenRecordKey(*file);
    if (key.empty()) {
        bench::Fail(run, "the file holds no such record");
        return;
    }
    const auto& chosen = file->RecordView(key);
    const auto label = chosen.RecordType + ":" + chosen.ID;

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
        auto* step = dialog.findChild<QLabel*>(QStringLiteral("lblInfo2"));
        yielding.Arm([step] { return step->text(); });
        run.ResumeTiming();
        fetch->click();
        run.PauseTiming();
        longestGap = yielding.Disarm();
        rows = dialog.findChild<QTableWidget*>(QStringLiteral("sggRelatives2"))->rowCount();
        dialog.reject();
        run.ResumeTiming();
    }
    run.SetLabel(label + ", longest gap before: " + yielding.LongestEndedAt());
    run.counters["descendents"] = rows;
    run.counters["longest gap ms"] = longestGap;
    if (rows < FewestDescendents)
        bench::Fail(run,
            label + " has " + std::to_string(rows) + " descendents, fewer than "
                + std::to_string(FewestDescendents));
}

BENCHMARK(CopyThenFetchDescendents)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return sorlent::bench::RunWindowBenchmarks(argc, argv, BenchFile);
}
