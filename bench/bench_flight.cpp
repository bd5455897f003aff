// The flight computation: one carry and one full trajectory of the start-up shot, and the
// carries of a spin-rate sweep as the spin-rate study computes them. Each runs first in the
// plain bench process, before any QApplication exists, and then again inside the running
// program (the main window shown and one Run done), where the user meets it: the two
// figures should be alike.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "bench/benchapp.h"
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

void CarryOfStartUpShot(benchmark::State& state) {
    const cw::ShotVariables v = StartUpShot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cw::ComputeCarry(v));
    }
}

void TrajectoryOfStartUpShot(benchmark::State& state) {
    const cw::ShotVariables v = StartUpShot();
    for (auto _ : state) {
        cw::DataSetRecord rec;
        benchmark::DoNotOptimize(cw::ComputeTrajectory(v, rec, 2, -1));
        benchmark::DoNotOptimize(rec.Pts.data());
    }
}

// 221 carries, 0 to 22000 rpm in steps of 100, in Launch mode with the default launch
// values; air and launch conditions are computed before each carry, as in the study.
void SpinSweep221(benchmark::State& state) {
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

// Each benchmark twice: in the plain process, which must not have an application yet, and
// inside the running program.
template <void (*Body)(benchmark::State&)> void Plain(benchmark::State& state) {
    if (QCoreApplication::instance() != nullptr) {
        state.SkipWithError("the application exists already: not a plain process");
        return;
    }
    Body(state);
}

template <void (*Body)(benchmark::State&)> void InProgram(benchmark::State& state) {
    cw::bench::RunningProgram();
    Body(state);
}

// Registered in this order so that every plain benchmark runs before the application exists.
BENCHMARK(Plain<CarryOfStartUpShot>)
    ->Name("BM_ComputeCarry_StartUpShot")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Plain<TrajectoryOfStartUpShot>)
    ->Name("BM_ComputeTrajectory_StartUpShot")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Plain<SpinSweep221>)->Name("BM_SpinSweep221")->Unit(benchmark::kMillisecond);
BENCHMARK(InProgram<CarryOfStartUpShot>)
    ->Name("BM_ComputeCarry_StartUpShot/InProgram")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(InProgram<TrajectoryOfStartUpShot>)
    ->Name("BM_ComputeTrajectory_StartUpShot/InProgram")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(InProgram<SpinSweep221>)
    ->Name("BM_SpinSweep221/InProgram")
    ->Unit(benchmark::kMillisecond);

} // namespace
