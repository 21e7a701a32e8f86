// Google Benchmark cases for the record form's builder on the record of a large data file with the most
// subrecords: the first page of its form from a packed record, and for comparison the unpacking of every
// subrecord of the record, which a builder that walks past a full page would pay on top. The file is named
// as for sorlent_benchmarks (argument or SORLENT_BENCH_FILE).
//
//     sorlent_form_benchmarks [--benchmark_...] FILE

#include "BenchFile.h"
#include "DefaultTemplate.h"
#include "SilentMessages.h"

#include "config/Config.h"
#include "editor/form/FormBuilder.h"
#include "engine/esfile.h"
#include "model/LittleEndian.h"
#include "platform/MessageBoxService.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace sorlent;

std::string BenchFile;

/// The number of subrecords in a packed record's body: 8-byte headers, each followed by its data.
std::int32_t CountSubrecords(const tesRecord& record)
{
    const auto& body = record.Data;
    std::int32_t count = 0;
    for (std::size_t at = 0; at + 8 <= body.size(); ++count) {
        const auto size = ReadLE<std::int32_t>(body.span(), at + 4);
        if (size < 0)
            break;
        at += 8 + static_cast<std::size_t>(size);
    }
    return count;
}

/// The bench file loaded with the shipped template, and its record with the most subrecords.
struct Loaded
{
    Loaded()
    {
        (void)formatTemplate->OpenFile(bench::DefaultTemplatePath().string());
        file.FormatTemplate = formatTemplate;
        (void)file.LoadFile(BenchFile, true, false, nullptr);
        for (std::int32_t index = 1; index <= file.RecordsUBound(); ++index) {
            const auto count = CountSubrecords(file.RecordView(index));
            if (count > Subrecords) {
                Subrecords = count;
                Key = file.RecordView(index).Key;
            }
        }
    }

    bench::SilentMessages messages;
    ScopedMessageService installed { messages };
    std::shared_ptr<Config> formatTemplate = std::make_shared<Config>();
    esfile file;
    std::string Key;
    std::int32_t Subrecords = 0;
};

Loaded& File()
{
    static Loaded loaded;
    return loaded;
}

void FirstPageOfLargestRecord(benchmark::State& run)
{
    if (BenchFile.empty()) {
        run.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    auto& loaded = File();
    esLLFormEntries entries;
    for (auto _ : run) {
        run.PauseTiming();
        loaded.file.PackRecord(loaded.Key, false);
        entries.clear();
        bool full = false;
        run.ResumeTiming();
        FormBuilder builder(loaded.file, loaded.formatTemplate.get(), entries, full, nullptr);
        builder.SelectedRecordPage(loaded.Key, 1);
        benchmark::DoNotOptimize(builder.LastShownOffset());
    }
    run.SetLabel(loaded.Key);
    run.counters["subrecords"] = loaded.Subrecords;
    run.counters["entries"] = entries.Count();
}

void UnpackEverySubrecordOfLargestRecord(benchmark::State& run)
{
    if (BenchFile.empty()) {
        run.SkipWithError("no data file: pass one as argument or in SORLENT_BENCH_FILE");
        return;
    }
    auto& loaded = File();
    for (auto _ : run) {
        run.PauseTiming();
        loaded.file.PackRecord(loaded.Key, false);
        run.ResumeTiming();
        loaded.file.UnPackRecord(loaded.Key, false);
        for (std::int32_t position = 1; position <= loaded.Subrecords; ++position)
            benchmark::DoNotOptimize(loaded.file.UnpackSubRecord(loaded.Key, position));
    }
    run.SetLabel(loaded.Key);
}

BENCHMARK(FirstPageOfLargestRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(UnpackEverySubrecordOfLargestRecord)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchFile = bench::BenchFileFrom(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
