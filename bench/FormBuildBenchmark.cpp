// Google Benchmark cases for the record form's builder on the record of a large data file with the most
// subrecords: the first page of its form from a packed record, and for comparison the unpacking of every
// subrecord of the record, which a builder that walks past a full page would pay on top. The file is named
// as for sorlent_benchmarks (argument or SORLENT_BENCH_FILE).
//
//     sorlent_form_benchmarks [--benchmark_...] FILE

#include "BenchFile.h"
#include "LargestRecord.h"

#include "editor/form/FormBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace sorlent;

std::string BenchFile;

bench::LargestRecordFile& File()
{
    static bench::LargestRecordFile loaded(BenchFile);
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
        loaded.file->PackRecord(loaded.Key, false);
        entries.clear();
        bool full = false;
        run.ResumeTiming();
        FormBuilder builder(*loaded.file, loaded.formatTemplate.get(), entries, full, nullptr);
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
        loaded.file->PackRecord(loaded.Key, false);
        run.ResumeTiming();
        loaded.file->UnPackRecord(loaded.Key, false);
        for (std::int32_t position = 1; position <= loaded.Subrecords; ++position)
            benchmark::DoNotOptimize(loaded.file->UnpackSubRecord(loaded.Key, position));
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
