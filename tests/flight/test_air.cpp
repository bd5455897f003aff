// Air properties from the environment inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "common/numtext.h"
#include "flight/air.h"

namespace {

// Builds default inputs and fills in the derived air values once, for tests that compare against
// standard air.
cw::ShotVariables StandardAir() {
    cw::ShotVariables v; // 70 F, 29.92 inHg, altitude 0, 50 %, no wind
    cw::ComputeAirProperties(v);
    return v;
}

// The density for a given station pressure, other inputs standard.
float DensityAt(float stationPressure, float rh = 50) {
    cw::ShotVariables v;
    v.StationPressure = stationPressure;
    return cw::GetAirDensity(v, rh);
}

TEST(Air, StandardDay) {
    const cw::ShotVariables v = StandardAir();
    EXPECT_EQ(v.StationPressure, 29.92f);
    EXPECT_EQ(v.WindMS, 0.0f);
    EXPECT_NEAR(v.AirDensity, 1.19, 0.005);
    EXPECT_NEAR(v.AirViscosity, 1.82e-5, 0.005e-5);
}

// At altitude 0 the station pressure equals the barometric reading exactly. At 5000 ft it drops to
// about 24.9 inHg and the density falls.
TEST(Air, StationPressureFallsWithAltitude) {
    for (float baro : {25.0f, 29.92f, 34.0f}) {
        cw::ShotVariables v;
        v.BaroPressure = baro;
        cw::ComputeAirProperties(v);
        EXPECT_EQ(v.StationPressure, baro) << "altitude 0";
    }
    cw::ShotVariables v;
    v.h = 5000;
    cw::ComputeAirProperties(v);
    EXPECT_NEAR(v.StationPressure, 24.9, 0.05); // standard atmosphere at 5000 ft
    EXPECT_LT(v.AirDensity, StandardAir().AirDensity);
}

// The pressure counts in whole hectopascals, so readings from about 1012.55 to 1013.45 hPa give an
// identical density, and a step of one hPa either way changes it. 0.02953 is the inHg in one hPa.
TEST(Air, DensityStepsByWholeHectopascals) {
    // 29.92 inHg is 1013.2 hPa and counts as 1013.
    const float at1013 = DensityAt(29.92f);
    EXPECT_EQ(DensityAt(static_cast<float>(1013 * 0.02953)), at1013);
    EXPECT_EQ(DensityAt(static_cast<float>(1013.45 * 0.02953)), at1013);
    EXPECT_EQ(DensityAt(static_cast<float>(1012.55 * 0.02953)), at1013);
    EXPECT_GT(DensityAt(static_cast<float>(1014 * 0.02953)), at1013);
    EXPECT_LT(DensityAt(static_cast<float>(1012 * 0.02953)), at1013);
}

TEST(Air, DryAirIsDensest) {
    // Dry: Tv = Tk = 21.11 C + 273, so the density is 101300 Pa / (287 * 294.11 K).
    EXPECT_NEAR(DensityAt(29.92f, 0), 101300 / (287 * 294.1111), 1e-6);
    // Water vapour lightens the air, so density falls as the humidity rises from 0 to 50 to 100 %.
    EXPECT_GT(DensityAt(29.92f, 0), DensityAt(29.92f, 50));
    EXPECT_GT(DensityAt(29.92f, 50), DensityAt(29.92f, 100));
}

TEST(Air, ViscosityDependsOnTemperatureOnly) {
    EXPECT_NEAR(cw::GetAirViscosity(70), 1.82e-5, 0.005e-5);
    cw::ShotVariables v;
    v.BaroPressure = 25;
    v.RH = 100;
    v.h = 15000;
    // A pressure of 25 inHg, full humidity and 15000 ft leave the viscosity equal to the 70 F
    // value, bit for bit.
    cw::ComputeAirProperties(v);
    EXPECT_EQ(v.AirViscosity, cw::GetAirViscosity(70));
    EXPECT_GT(cw::GetAirViscosity(120), cw::GetAirViscosity(20)); // a gas thickens when hot
}

// A wind given as a whole number, a single or a double converts to the same float: -10 mph is
// exactly -4.4704f m/s.
TEST(Air, WindOfEveryKindConvertsAlike) {
    const cw::WindSpeed kinds[] = {cw::WindSpeed::FromWhole(-10), cw::WindSpeed::FromSingle(-10),
                                   cw::WindSpeed::FromDouble(-10)};
    for (const cw::WindSpeed& w : kinds) {
        cw::ShotVariables v;
        v.windSpeed = w;
        cw::ComputeAirProperties(v);
        EXPECT_EQ(v.WindMS, -4.4704f);
    }
}

// Pairs a named bad input with a function that writes it into the inputs and the fault description
// expected. Captureless lambdas convert to the plain function pointer.
struct AirFault {
    const char* what;
    void (*set)(cw::ShotVariables&);
    const char* description;
};

// ComputeAirProperties throws NumericFault rather than storing bad values. An altitude beyond the
// model or a NaN temperature gives kInvalidCall. A pressure whose Pa count passes 32 bits, or a
// wind too large for a single, gives kOverflow.
TEST(Air, FaultsGoToTheCaller) {
    const AirFault cases[] = {
        {"altitude above the model's atmosphere", [](cw::ShotVariables& v) { v.h = 2e5f; },
         cw::kInvalidCall},
        {"pressure beyond a 32-bit count of Pa",
         [](cw::ShotVariables& v) { v.BaroPressure = 1e30f; }, cw::kOverflow},
        {"NaN temperature", [](cw::ShotVariables& v) { v.Temperature = NAN; }, cw::kInvalidCall},
        {"wind beyond a single",
         [](cw::ShotVariables& v) { v.windSpeed = cw::WindSpeed::FromDouble(1e300); },
         cw::kOverflow},
    };
    for (const AirFault& c : cases) {
        cw::ShotVariables v;
        c.set(v);
        try {
            cw::ComputeAirProperties(v);
            ADD_FAILURE() << c.what << ": no fault";
        } catch (const cw::NumericFault& f) {
            EXPECT_EQ(f.description, c.description) << c.what;
        }
    }
}

} // namespace
