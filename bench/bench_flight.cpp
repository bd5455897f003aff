// The flight computation: one carry and one full trajectory of the start-up shot, and the
// carries of a spin-rate sweep as the spin-rate study computes them.
#include <benchmark/benchmark.h>

#include "flight/air.h"
#include "flight/clubset.h"
#include "flight/launch.h"
#include "flight/trajectory.h"

namespace {

// The first Run after start-up: Manual mode with the default inputs.
cw::ShotVariables StartUpShot() {
    static const cw::ClubSet clubs = [] {
        cw::ClubSet set;
        cw::LoadDefaultClubTables(set);
        return set;
    }();
    cw::ShotVariables v;
    cw::ComputeAirProperties(v);
    cw::LaunchControls controls;
    controls.modeDigit = 2;
    cw::ComputeLaunchConditions(v, controls, clubs);
    return v;
}

void BM_ComputeCarry_StartUpShot(benchmark::State& state) {
    const cw::ShotVariables v = StartUpShot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cw::ComputeCarry(v));
    }
}
BENCHMARK(BM_ComputeCarry_StartUpShot)->Unit(benchmark::kMicrosecond);

void BM_ComputeTrajectory_StartUpShot(benchmark::State& state) {
    const cw::ShotVariables v = StartUpShot();
    for (auto _ : state) {
        cw::DataSetRecord rec;
        benchmark::DoNotOptimize(cw::ComputeTrajectory(v, rec, 2, -1));
        benchmark::DoNotOptimize(rec.Pts.data());
    }
}
BENCHMARK(BM_ComputeTrajectory_StartUpShot)->Unit(benchmark::kMicrosecond);

// 221 carries, 0 to 22000 rpm in steps of 100, in Launch mode with the default launch
// values; air and launch conditions are computed before each carry, as in the study.
void BM_SpinSweep221(benchmark::State& state) {
    const cw::ClubSet clubs;
    cw::LaunchControls controls;
    controls.modeDigit = 0;
    for (auto _ : state) {
        cw::ShotVariables v;
        float best = 0;
        for (int rpm = 0; rpm <= 22000; rpm += 100) {
            v.RPM = static_cast<float>(rpm);
            cw::ComputeAirProperties(v);
            cw::ComputeLaunchConditions(v, controls, clubs);
            float carry = cw::ComputeCarry(v);
            best = carry > best ? carry : best;
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_SpinSweep221)->Unit(benchmark::kMillisecond);

} // namespace
