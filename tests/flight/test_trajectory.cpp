// The ball-flight integration: trajectories, landing values, the carry alone and the faults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "common/numtext.h"
#include "flight/air.h"
#include "flight/clubset.h"
#include "flight/launch.h"
#include "flight/trajectory.h"

// Counts the allocations made while `g_countAllocations` is set.
namespace {
bool g_countAllocations = false;
int g_allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    if (g_countAllocations) {
        ++g_allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A shot prepared as a Run prepares it: air, then launch conditions in the given mode.
cw::ShotVariables Prepared(cw::ShotVariables v, double modeDigit) {
    cw::ClubSet clubs;
    cw::LoadDefaultClubTables(clubs);
    cw::LaunchControls c;
    c.modeDigit = modeDigit;
    cw::ComputeAirProperties(v);
    cw::ComputeLaunchConditions(v, c, clubs);
    return v;
}

// The first Run after start-up: Manual mode, default inputs.
cw::ShotVariables StartUpShot() {
    return Prepared(cw::ShotVariables{}, 2);
}

// Launch mode with typed launch values.
cw::ShotVariables LaunchShot(float angle, float rpm, float mph, int16_t wind = 0) {
    cw::ShotVariables v;
    v.LaunchAngle = angle;
    v.RPM = rpm;
    v.LaunchSpeed = mph;
    v.windSpeed = cw::WindSpeed::FromWhole(wind);
    return Prepared(v, 0);
}

float SumOfSteps(int steps) {
    float t = 0;
    for (int i = 0; i < steps; ++i) {
        t = static_cast<float>(static_cast<double>(t) + static_cast<double>(0.01f));
    }
    return t;
}

struct Flight {
    const char* what;
    cw::ShotVariables v;
    int steps;
    double carry, roll, horiz; // yd, ft, mph, each to the shown digit
    const char* carryText;     // ".0"
    const char* rollText;      // ".0"
};

TEST(Trajectory, WorkedFlights) {
    const Flight flights[] = {
        {"start-up shot", StartUpShot(), 673, 233.2, 25.6, 48.6, "233.2", "25.6"},
        {"9.5 deg, 3200 rpm, 144 mph", LaunchShot(9.5f, 3200, 144), 690, 228.8, 23.2, 47.2, "228.8",
         "23.2"},
        {"35 mph headwind", LaunchShot(55, 22000, 30, 35), 253, 6.7, -16.6, 7.6, "6.7", "-16.6"},
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.what);
        cw::DataSetRecord rec;
        ASSERT_FALSE(cw::ComputeTrajectory(f.v, rec, 0, 0));
        ASSERT_EQ(rec.Pts.size(), static_cast<size_t>(f.steps) + 1);
        EXPECT_EQ(rec.Pts[0].X, 0.0f);
        EXPECT_EQ(rec.Pts[0].Y, 0.0f);
        for (int k = 0; k < f.steps; ++k) {
            ASSERT_GE(rec.Pts[static_cast<size_t>(k)].Y, 0.0f) << "point " << k;
        }
        EXPECT_LT(rec.Pts.back().Y, 0.0f); // the first point below the tee ends the flight
        EXPECT_EQ(rec.Carry, rec.Pts.back().X);
        EXPECT_EQ(rec.CarryTime, SumOfSteps(f.steps));
        EXPECT_NEAR(rec.Carry, f.carry, 0.05);
        EXPECT_NEAR(rec.GreenRoll, f.roll, 0.05);
        EXPECT_NEAR(rec.HorizSpeed, f.horiz, 0.05);
        EXPECT_EQ(cw::FormatPattern(rec.Carry, ".0"), f.carryText);
        EXPECT_EQ(cw::FormatPattern(rec.GreenRoll, ".0"), f.rollText);
        EXPECT_EQ(cw::ComputeCarry(f.v), rec.Carry);
    }
}

TEST(Trajectory, StartUpShotRecord) {
    const cw::ShotVariables v = StartUpShot();
    cw::DataSetRecord rec;
    rec.Color = 0x00FF80;
    ASSERT_FALSE(cw::ComputeTrajectory(v, rec, 2, -1));

    float top = 0;
    for (const cw::TrajectoryPoint& p : rec.Pts) {
        top = std::max(top, p.Y);
    }
    EXPECT_NEAR(top, 30.8, 0.05);
    EXPECT_NEAR(rec.Pts.back().Y, -0.12, 0.005);
    EXPECT_GT(rec.CarryTime, 6.73f);
    EXPECT_EQ(cw::FormatPattern(rec.CarryTime, "0.00"), "6.73");
    EXPECT_LT(rec.LandingSpin, v.RPM); // the spin decays in flight
    EXPECT_EQ(rec.Color, 0x00FF80);    // the colour is not the flight's to set

    EXPECT_EQ(rec.RunMode, 2);
    EXPECT_EQ(rec.IsWood, -1);
    EXPECT_EQ(rec.LaunchAngle, v.LaunchAngle);
    EXPECT_EQ(rec.RPM, 2600);
    EXPECT_EQ(rec.LaunchSpeed, v.LaunchSpeed);
    EXPECT_EQ(rec.HeadSpeed, 100);
    EXPECT_EQ(rec.ClubNo, 1);
    EXPECT_EQ(rec.SpeedIncrement, 1);
    EXPECT_EQ(rec.WindSpeed, 0);
    EXPECT_EQ(rec.Temperature, 70);
    EXPECT_EQ(rec.BaroPressure, 29.92f);
    EXPECT_EQ(rec.RH, 50);
    EXPECT_EQ(rec.h, 0);
    EXPECT_EQ(rec.COR, 0.83f);
    EXPECT_EQ(rec.HeadWeight, 198);
    EXPECT_EQ(rec.AttackAngle, 0);
    EXPECT_EQ(rec.LoftAngle, 10);
    EXPECT_EQ(rec.CD1, 0);
    EXPECT_EQ(rec.Bending, 0);
}

// Bit patterns of the landing values: the integration stores every value in single precision
// with double arithmetic in between, and a change of order or of a library call shows here.
TEST(Trajectory, LandingValuesToTheBit) {
    struct Golden {
        const char* what;
        cw::ShotVariables v;
        float time, carry, roll, spin, horiz;
    };
    const Golden cases[] = {
        {"start-up shot", StartUpShot(), 0x1.aeb94ap+2f, 0x1.d27f4ep+7f, 0x1.99e194p+4f,
         0x1.d2b214p+10f, 0x1.84d3e4p+5f},
        {"9.5 deg, 3200 rpm, 144 mph", LaunchShot(9.5f, 3200, 144), 0x1.b99aa2p+2f, 0x1.c98eep+7f,
         0x1.73be22p+4f, 0x1.205cbep+11f, 0x1.794d9cp+5f},
        {"35 mph headwind", LaunchShot(55, 22000, 30, 35), 0x1.43d6fap+1f, 0x1.af8fap+2f,
         -0x1.0a3324p+4f, 0x1.406f2p+14f, 0x1.e7068cp+2f},
    };
    for (const Golden& g : cases) {
        SCOPED_TRACE(g.what);
        cw::DataSetRecord rec;
        ASSERT_FALSE(cw::ComputeTrajectory(g.v, rec, 0, 0));
        EXPECT_EQ(rec.CarryTime, g.time);
        EXPECT_EQ(rec.Carry, g.carry);
        EXPECT_EQ(rec.GreenRoll, g.roll);
        EXPECT_EQ(rec.LandingSpin, g.spin);
        EXPECT_EQ(rec.HorizSpeed, g.horiz);
    }
}

TEST(Trajectory, CarryMatchesTheFullFlightAcrossTheSpinSweep) {
    for (int rpm = 0; rpm <= 22000; rpm += 1000) {
        const cw::ShotVariables v = LaunchShot(9.5f, static_cast<float>(rpm), 144);
        cw::DataSetRecord rec;
        ASSERT_FALSE(cw::ComputeTrajectory(v, rec, 0, 0)) << rpm << " rpm";
        EXPECT_EQ(cw::ComputeCarry(v), rec.Carry) << rpm << " rpm";
    }
}

TEST(Trajectory, FirstStepAlwaysRuns) {
    const cw::ShotVariables v = LaunchShot(0, 3200, 144);
    cw::DataSetRecord rec;
    ASSERT_FALSE(cw::ComputeTrajectory(v, rec, 0, 0));
    ASSERT_GE(rec.Pts.size(), 2u);
    EXPECT_LT(rec.Pts.back().Y, 0.0f);
    EXPECT_GT(rec.Carry, 0.0f);
}

TEST(Trajectory, BallOptionsAndSpin) {
    cw::DataSetRecord plain, dimple, noSpin;
    ASSERT_FALSE(cw::ComputeTrajectory(LaunchShot(9.5f, 3200, 144), plain, 0, 0));
    cw::ShotVariables v = LaunchShot(9.5f, 3200, 144);
    v.CD1 = -0.1f; // the lift exponent falls to 0.2: more lift from a spin ratio below 1
    ASSERT_FALSE(cw::ComputeTrajectory(v, dimple, 0, 0));
    EXPECT_GT(dimple.Pts.size(), plain.Pts.size());
    EXPECT_EQ(dimple.CD1, -0.1f);

    ASSERT_FALSE(cw::ComputeTrajectory(LaunchShot(9.5f, 0, 144), noSpin, 0, 0));
    EXPECT_EQ(noSpin.LandingSpin, 0.0f); // no spin: no lift and nothing to decay
    EXPECT_LT(noSpin.Carry, plain.Carry);
}

TEST(Trajectory, WindOfEveryKindIsStoredAsTheSameSingle) {
    const cw::WindSpeed kinds[] = {cw::WindSpeed::FromWhole(-12), cw::WindSpeed::FromSingle(-12),
                                   cw::WindSpeed::FromDouble(-12)};
    float carry = 0;
    for (const cw::WindSpeed& w : kinds) {
        cw::ShotVariables v;
        v.windSpeed = w;
        v = Prepared(v, 2);
        cw::DataSetRecord rec;
        ASSERT_FALSE(cw::ComputeTrajectory(v, rec, 2, -1));
        EXPECT_EQ(rec.WindSpeed, -12.0f);
        if (carry != 0) {
            EXPECT_EQ(rec.Carry, carry);
        }
        carry = rec.Carry;
    }
    cw::ShotVariables v;
    v.windSpeed = cw::WindSpeed::FromDouble(0.1);
    v = Prepared(v, 2);
    cw::DataSetRecord rec;
    ASSERT_FALSE(cw::ComputeTrajectory(v, rec, 2, -1));
    EXPECT_EQ(rec.WindSpeed, 0.1f);
}

struct FaultCase {
    const char* what;
    cw::ShotVariables v;
    const char* description;
};

cw::ShotVariables With(cw::ShotVariables v, void (*change)(cw::ShotVariables&)) {
    change(v);
    return v;
}

// Faults at the first step: nothing is stored, the carry is 0.
TEST(Trajectory, FaultsStopBeforeAnyPoint) {
    const FaultCase cases[] = {
        {"tailwind equal to the launch speed", LaunchShot(0, 3200, 30, -30), cw::kDivisionByZero},
        {"negative spin", LaunchShot(-15.1f, -2600, 140), cw::kInvalidCall},
        {"NaN spin", With(StartUpShot(), [](cw::ShotVariables& v) { v.RPM = NAN; }),
         cw::kInvalidCall},
        {"NaN density", With(StartUpShot(), [](cw::ShotVariables& v) { v.AirDensity = NAN; }),
         cw::kInvalidCall},
        {"infinite launch angle",
         With(StartUpShot(), [](cw::ShotVariables& v) { v.LaunchAngle = INFINITY; }),
         cw::kOverflow},
        {"airspeed squared beyond a single",
         With(StartUpShot(), [](cw::ShotVariables& v) { v.LaunchSpeedMS = 1e30f; }), cw::kOverflow},
        {"no viscosity", With(StartUpShot(), [](cw::ShotVariables& v) { v.AirViscosity = 0; }),
         cw::kDivisionByZero},
        // No spin, no launch speed and a breath of wind: drag too small for a single, so the
        // ball drops straight down and its horizontal speed is exactly 0 after the step.
        {"no horizontal speed",
         With(StartUpShot(),
              [](cw::ShotVariables& v) {
                  v.LaunchAngle = 0;
                  v.RPM = 0;
                  v.LaunchSpeedMS = 0;
                  v.WindMS = 1e-21f;
              }),
         cw::kDivisionByZero},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        cw::DataSetRecord rec;
        rec.Color = 7;
        const auto fault = cw::ComputeTrajectory(c.v, rec, 4, -1);
        ASSERT_TRUE(fault);
        EXPECT_EQ(*fault, c.description);
        EXPECT_TRUE(rec.Pts.empty());
        EXPECT_EQ(rec.CarryTime, 0.0f);
        EXPECT_EQ(rec.Carry, 0.0f);
        EXPECT_EQ(rec.RunMode, 0);
        EXPECT_EQ(rec.Color, 7);
        EXPECT_EQ(cw::ComputeCarry(c.v), 0.0f);
    }
}

// More than 32767 steps overflow the step count of the full flight, which keeps its points;
// the carry alone counts no steps.
TEST(Trajectory, StepCountOverflowKeepsThePoints) {
    cw::ShotVariables v = StartUpShot();
    v.AirDensity = 0; // a vacuum: about 400 s of flight at 2000 m/s
    v.LaunchAngle = 80;
    v.LaunchSpeedMS = 2000;
    cw::DataSetRecord rec;
    const auto fault = cw::ComputeTrajectory(v, rec, 0, 0);
    ASSERT_TRUE(fault);
    EXPECT_EQ(*fault, cw::kOverflow);
    ASSERT_EQ(rec.Pts.size(), 32768u);
    EXPECT_GT(rec.Pts.back().Y, 0.0f);
    EXPECT_EQ(rec.Carry, 0.0f);
    EXPECT_EQ(rec.LaunchAngle, 0.0f); // the inputs are copied only after landing
    EXPECT_GT(cw::ComputeCarry(v), rec.Pts.back().X);
}

// A shot that climbs for good: Actual mode with values only a parameter file holds, the
// vertical speed settling near 407 m/s. The full flight stops at its step count; the carry
// alone stops at its bound on the steps and gives 0 as for any other numeric fault.
cw::ShotVariables RunawayShot() {
    cw::ShotVariables v;
    v.HeadSpeed = 806.6f;
    v.COR = 0.788f;
    v.HeadWeight = 279.4f;
    v.CD1 = -0.1587f;
    v.LoftAngle = 32.96f;
    cw::ClubSet clubs;
    cw::LoadDefaultClubTables(clubs);
    cw::LaunchControls c;
    c.modeDigit = 4;
    c.actual = true;
    c.launchAngleText = "69.41760049431096";
    cw::ComputeAirProperties(v);
    cw::ComputeLaunchConditions(v, c, clubs);
    return v;
}

TEST(Trajectory, RunawayFlightEndsWithOverflow) {
    const cw::ShotVariables v = RunawayShot();
    cw::DataSetRecord rec;
    const auto fault = cw::ComputeTrajectory(v, rec, 4, -1);
    ASSERT_TRUE(fault);
    EXPECT_EQ(*fault, cw::kOverflow);
    ASSERT_EQ(rec.Pts.size(), 32768u);
    EXPECT_GT(rec.Pts.back().Y, rec.Pts[16384].Y); // still climbing
    EXPECT_EQ(cw::ComputeCarry(v), 0.0f);
}

TEST(Trajectory, CarryAllocatesNothing) {
    const cw::ShotVariables good = StartUpShot();
    const cw::ShotVariables bad = LaunchShot(0, 3200, 30, -30);
    g_allocations = 0;
    g_countAllocations = true;
    const float carry = cw::ComputeCarry(good);
    const float none = cw::ComputeCarry(bad);
    g_countAllocations = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(carry, 0.0f);
    EXPECT_EQ(none, 0.0f);
}

} // namespace
