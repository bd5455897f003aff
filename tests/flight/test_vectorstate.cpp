// The flight computation starts from clear upper halves of the vector registers, whatever
// state its caller leaves (window-system and painting code often leave them in use, and the
// SSE code of the flight then runs several times slower), and nothing it calls puts them back
// in use.
#include <gtest/gtest.h>

#include <functional>

#include "flight/air.h"
#include "flight/clubset.h"
#include "flight/launch.h"
#include "flight/trajectory.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

#if defined(__x86_64__)

// The CPU reports through XGETBV with ECX = 1 (XINUSE) whether the upper halves are in use:
// that needs AVX enabled by the system and the XINUSE extension of XGETBV.
bool CanSeeUpperHalves() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0 ||
        (ecx & bit_AVX) == 0) {
        return false;
    }
    if (__get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx) == 0) {
        return false;
    }
    return (eax & (1u << 2)) != 0;
}

bool UpperHalvesInUse() {
    unsigned low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & (1u << 2)) != 0;
}

// What library code built for AVX leaves behind: a register with its upper half set.
void PutUpperHalvesInUse() {
    __asm__ volatile("vcmpps $15, %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
}

#else

bool CanSeeUpperHalves() {
    return false;
}
bool UpperHalvesInUse() {
    return false;
}
void PutUpperHalvesInUse() {}

#endif

cw::ClubSet DefaultClubs() {
    cw::ClubSet clubs;
    cw::LoadDefaultClubTables(clubs);
    return clubs;
}

// Every computation a Run or a study makes per shot, on the start-up shot.
TEST(VectorState, EveryPerShotComputationLeavesTheUpperHalvesClear) {
    if (!CanSeeUpperHalves()) {
        GTEST_SKIP() << "this CPU does not report the state of the upper halves";
    }
    const cw::ClubSet clubs = DefaultClubs();
    cw::ShotVariables v;
    cw::LaunchControls manual; // the impact model runs in the Manual mode
    cw::ComputeAirProperties(v);
    cw::ComputeLaunchConditions(v, manual, clubs);
    cw::DataSetRecord rec;

    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"ComputeAirProperties", [&] { cw::ComputeAirProperties(v); }},
        {"ComputeLaunchConditions", [&] { cw::ComputeLaunchConditions(v, manual, clubs); }},
        {"ComputeCarry", [&] { EXPECT_GT(cw::ComputeCarry(v), 200.0f); }},
        {"ComputeTrajectory", [&] { EXPECT_FALSE(cw::ComputeTrajectory(v, rec, 2, -1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutUpperHalvesInUse();
        ASSERT_TRUE(UpperHalvesInUse()); // the fixture itself works
        c.call();
        EXPECT_FALSE(UpperHalvesInUse());
    }
}

} // namespace
