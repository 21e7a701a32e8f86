#pragma once

#include "BenchFile.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace sorlent::bench {

/// Set by Fail: the program then ends with status 1.
inline bool& AnyCaseFailed()
{
    static bool failed = false;
    return failed;
}

/// Ends the case `run` with the error `why`, and the program with status 1 once every case ran: for a case
/// that did not find the work it names.
inline void Fail(benchmark::State& run, const std::string& why)
{
    AnyCaseFailed() = true;
    run.SkipWithError(why.c_str());
}

/// The body of main() of a benchmark program whose cases use windows: Google Benchmark takes its own
/// options, `benchFile` is set as BenchFileFrom finds it, and the cases run in an application that is
/// offscreen unless the environment names another platform. Returns 1 when a case called Fail.
inline int RunWindowBenchmarks(int argc, char** argv, std::string& benchFile)
{
    benchmark::Initialize(&argc, argv);
    benchFile = BenchFileFrom(argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return AnyCaseFailed() ? 1 : 0;
}

} // namespace sorlent::bench
