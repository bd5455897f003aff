// Runs the benchmarks, then closes the program they ran in while the process is still whole.
#include <benchmark/benchmark.h>

#include "bench/benchapp.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cw::bench::Close();
    return 0;
}
