#pragma once

#include "BenchFile.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace sorlent::bench {

/// The body of main() of a benchmark program whose cases use windows: Google Benchmark takes its own
/// options, `benchFile` is set as BenchFileFrom finds it, and the cases run in an application that is
/// offscreen unless the environment names another platform.
inline int RunWindowBenchmarks(int argc, char** argv, std::string& benchFile)
{
    benchmark::Initialize(&argc, argv);
    benchFile = BenchFileFrom(argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace sorlent::bench
