#pragma once

#include <string>

namespace sorlent::bench {

/// The data file a benchmark program works on: its first argument left after Google Benchmark took its own
/// options, else the environment variable SORLENT_BENCH_FILE; empty when neither names one.
[[nodiscard]] std::string BenchFileFrom(int argc, char** argv);

} // namespace sorlent::bench
