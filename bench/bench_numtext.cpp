/*
 * Times Val on a decimal string padded with spaces on both sides.
 */
#include <benchmark/benchmark.h>

#include "common/numtext.h"

static void BM_Val(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(cw::Val(" 29.92 "));
    }
}
BENCHMARK(BM_Val);
