/*
 * Picks the benchmark data file from the first argument, else SORLENT_BENCH_FILE, else empty.
 */
#include "BenchFile.h"

#include <cstdlib>

namespace sorlent::bench {

std::string BenchFileFrom(int argc, char** argv)
{
    if (argc > 1)
        return argv[1];
    if (const char* named = std::getenv("SORLENT_BENCH_FILE"))
        return named;
    return {};
}

} // namespace sorlent::bench
