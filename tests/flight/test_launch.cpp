// Launch conditions: the club-ball impact model and the launch speed in m/s.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/numtext.h"
#include "flight/clubset.h"
#include "flight/launch.h"

namespace {

// The default tables are loaded once, on first use, and shared read-only by every test. A test
// that needs changes works on a copy.
const cw::ClubSet& DefaultClubs() {
    static const cw::ClubSet set = [] {
        cw::ClubSet s;
        cw::LoadDefaultClubTables(s);
        return s;
    }();
    return set;
}

// Builds controls with only the mode digit set. These tests use 0 for typed launch values, 1 for
// club defaults, 2 for manual impact inputs, 3 for batch and 4 for a typed actual launch angle.
cw::LaunchControls Mode(double digit) {
    cw::LaunchControls c;
    c.modeDigit = digit;
    return c;
}

// A manual-mode input set with the spin it must give, the launch speed to within half a mph, and
// the spin and angle texts.
struct ImpactCase {
    const char* what;
    float loft, speed, cor, weight, slope1;
    float rpm;
    double launchSpeed; // mph, to 0.5
    const char* spinText;
    const char* angleText;
};

TEST(ImpactModel, ManualModeExamples) {
    // Spin is loft plus bend, times 2.6, times head speed, rounded half to even. Loft 16 at speed
    // 100 gives 4160, and loft 10 gives 2600. A Slope1 of 0.5 raises the spin to 3100 but leaves
    // the launch angle text unchanged.
    const ImpactCase cases[] = {
        {"loft 16", 16, 100, 0.8f, 200, 0, 4160, 144, "4160", "13.4"},
        {"start-up inputs", 10, 100, 0.83f, 198, 0, 2600, 148, "2600", "8.8"},
        {"soft ball", 10, 100, 0.83f, 198, 0.5f, 3100, 148, "3100", "8.8"},
        // 2.5 * 262.6 is 656.5 in single precision; the tie goes to the even 656.
        {"half in the spin", 2.5f, 101, 0.83f, 198, 0, 656, 151, "656", "2.3"},
    };
    for (const ImpactCase& c : cases) {
        cw::ShotVariables v;
        v.LoftAngle = c.loft;
        v.HeadSpeed = c.speed;
        v.COR = c.cor;
        v.HeadWeight = c.weight;
        v.Slope1 = c.slope1;
        // The returned texts are optional, and only the boxes the mode rewrites get one. In manual
        // mode those are spin, angle, speed, loft and weight. Attack angle, COR, head speed and
        // bend keep the user's text.
        const cw::LaunchTexts t = cw::ComputeLaunchConditions(v, Mode(2), DefaultClubs());
        EXPECT_EQ(v.RPM, c.rpm) << c.what;
        EXPECT_NEAR(v.LaunchSpeed, c.launchSpeed, 0.5) << c.what;
        EXPECT_EQ(t.txtBallSpin, c.spinText) << c.what;
        EXPECT_EQ(t.txtLaunchAngle, c.angleText) << c.what;
        EXPECT_EQ(t.txtLaunchSpeed, cw::FormatPattern(v.LaunchSpeed, ".0")) << c.what;
        EXPECT_EQ(t.txtLoftAngle, cw::NumText(c.loft)) << c.what;
        EXPECT_EQ(t.txtHeadWeight, cw::NumText(c.weight)) << c.what;
        EXPECT_FALSE(t.txtAttackAngle || t.txtCor || t.txtHeadSpeed || t.txtBending) << c.what;
        // The m/s speed is the mph speed times 0.44704, narrowed to float.
        EXPECT_EQ(v.LaunchSpeedMS, static_cast<float>(v.LaunchSpeed * 0.44704)) << c.what;
    }
}

// A default ShotVariables is expected to hold loft 10, speed 100, COR 0.83 and weight 198, the
// inputs of the start-up case above.
TEST(ImpactModel, StartUpShotValues) {
    cw::ShotVariables v;
    const cw::LaunchTexts t = cw::ComputeLaunchConditions(v, Mode(2), DefaultClubs());
    EXPECT_NEAR(v.LaunchAngle, 8.77, 0.005);
    EXPECT_EQ(t.txtLaunchSpeed, "148.4");
    EXPECT_NEAR(v.LaunchSpeedMS, 66.3, 0.05);
}

// The attack angle adds degree for degree to the start-up launch angle of about 8.77.
TEST(ImpactModel, AttackAngleAddsToTheLaunchAngle) {
    cw::ShotVariables v;
    v.AttackAngle = -5;
    cw::ComputeLaunchConditions(v, Mode(2), DefaultClubs());
    EXPECT_NEAR(v.LaunchAngle, 8.77 - 5, 0.005);
}

// Mode 1 replaces loft and weight with the iron's table entry but keeps the speed and COR already
// on the inputs. Iron 7 gives loft 35 and weight 267, and 35 * 2.6 * 94 is 8554 rpm.
TEST(ImpactModel, DefaultModeTakesLoftAndWeightFromTheClubSet) {
    cw::ShotVariables v; // iron 7, with speed and COR as the club choice left them
    v.ClubNo = 7;
    v.HeadSpeed = 94;
    v.COR = 0.76f;
    cw::LaunchControls c = Mode(1);
    c.iron = true;
    const cw::LaunchTexts t = cw::ComputeLaunchConditions(v, c, DefaultClubs());
    EXPECT_EQ(v.LoftAngle, 35);
    EXPECT_EQ(v.HeadWeight, 267);
    EXPECT_EQ(v.RPM, 8554);
    EXPECT_NEAR(v.LaunchAngle, 25.0, 0.05);
    EXPECT_NEAR(v.LaunchSpeed, 122, 0.5);
    EXPECT_EQ(t.txtLoftAngle, "35");
    EXPECT_EQ(t.txtHeadWeight, "267");
}

// For clubs not offered, the inputs keep their start-up values even with fill-in on. So wood 10
// and iron 13 are not read from the table, and no COR text is produced.
TEST(ImpactModel, ClubsNotOfferedAreNotLookedUp) {
    // Wood 10 and iron 13 hold other values in the set; wood 6 and 8 hold zeros.
    const std::pair<bool, int16_t> clubs[] = {
        {false, 6}, {false, 8}, {false, 10}, {true, 13}, {true, 0}};
    for (double mode : {1.0, 3.0}) {
        for (const auto& [iron, no] : clubs) {
            cw::ShotVariables v;
            v.ClubNo = no;
            cw::LaunchControls c = Mode(mode);
            c.iron = iron;
            c.fillIn = true;
            const cw::LaunchTexts t = cw::ComputeLaunchConditions(v, c, DefaultClubs());
            EXPECT_EQ(v.LoftAngle, 10) << "club " << no;
            EXPECT_EQ(v.HeadWeight, 198) << "club " << no;
            EXPECT_EQ(v.RPM, 2600) << "club " << no;
            EXPECT_FALSE(t.txtCor) << "club " << no;
        }
    }
}

// Iron 5 has loft 27, and its attack angle and bend are changed on a copy of the set so that a
// fill-in shows them.
TEST(ImpactModel, BatchFillInTakesTheWholeClub) {
    cw::ClubSet set = DefaultClubs();
    set.IronTable[5].AttackAngle = -2.5f;
    set.IronTable[5].Bending = 1;
    cw::ShotVariables v;
    v.ClubNo = 5;
    cw::LaunchControls c = Mode(3);
    c.iron = true;

    cw::LaunchTexts t = cw::ComputeLaunchConditions(v, c, set);
    EXPECT_EQ(v.LoftAngle, 27); // without Fill-in only loft and weight
    EXPECT_EQ(v.HeadSpeed, 100);
    EXPECT_FALSE(t.txtCor || t.txtHeadSpeed || t.txtBending);

    c.fillIn = true;
    t = cw::ComputeLaunchConditions(v, c, set);
    EXPECT_EQ(v.COR, 0.76f);
    EXPECT_EQ(v.HeadSpeed, 96);
    EXPECT_EQ(v.AttackAngle, -2.5f);
    EXPECT_EQ(v.Bending, 1);
    EXPECT_EQ(t.txtCor, "0.76");
    EXPECT_EQ(t.txtHeadSpeed, "96");
    EXPECT_EQ(t.txtAttackAngle, "-2.5");
    EXPECT_EQ(t.txtBending, "1");
    EXPECT_EQ(v.RPM, 6989); // (27 + 1) * 2.6 * 96, the bend added to the loft
}

// With loft 16 and no attack angle, the model gives a 13.4 degree launch. The typed 12 becomes the
// launch angle, and the attack angle is solved as 12 - 13.4 = -1.4. The spin, 16 * 2.6 * 100 =
// 4160, is unaffected.
TEST(ImpactModel, ActualModeDerivesTheAttackAngle) {
    cw::ShotVariables v;
    v.LoftAngle = 16;
    v.COR = 0.8f;
    v.HeadWeight = 200;
    cw::LaunchControls c = Mode(4);
    c.actual = true;
    c.launchAngleText = "12";
    const cw::LaunchTexts t = cw::ComputeLaunchConditions(v, c, DefaultClubs());
    EXPECT_EQ(v.AttackAngle, -1.4f);
    EXPECT_EQ(t.txtAttackAngle, "-1.4");
    EXPECT_EQ(v.LaunchAngle, 12);
    EXPECT_FALSE(t.txtLaunchAngle); // the typed text stays
    EXPECT_EQ(v.RPM, 4160);
}

TEST(ImpactModel, LaunchModeKeepsTheTypedValues) {
    cw::ShotVariables v;
    v.LaunchAngle = 12.3f;
    v.RPM = 4321;
    v.LaunchSpeed = 150;
    // Mode 0 takes nothing from the club: only the m/s speed is derived, 150 * 0.44704 = 67.056.
    const cw::LaunchTexts t = cw::ComputeLaunchConditions(v, Mode(0), DefaultClubs());
    EXPECT_EQ(v.LaunchAngle, 12.3f);
    EXPECT_EQ(v.RPM, 4321);
    EXPECT_EQ(v.LaunchSpeed, 150);
    EXPECT_EQ(v.LaunchSpeedMS, 67.056f);
    EXPECT_FALSE(t.txtBallSpin || t.txtLaunchSpeed || t.txtLaunchAngle || t.txtLoftAngle ||
                 t.txtHeadWeight || t.txtAttackAngle);
}

// Loft 0 plus bend -10 gives -10 * 2.6 * 100 = -2600 rpm. The attack angle of -5 does not enter
// the spin.
TEST(ImpactModel, NegativeDynamicLoftGivesNegativeSpin) {
    cw::ShotVariables v;
    v.LoftAngle = 0;
    v.Bending = -10;
    v.AttackAngle = -5;
    const cw::LaunchTexts t = cw::ComputeLaunchConditions(v, Mode(2), DefaultClubs());
    EXPECT_EQ(v.RPM, -2600);
    EXPECT_NEAR(v.LaunchAngle, -15.1, 0.05);
    EXPECT_EQ(t.txtBallSpin, "-2600");
    EXPECT_EQ(t.txtLaunchAngle, "-15.1");
}

// A zero head weight must throw NumericFault, with any description. A head speed of 1e38 makes the
// spin too large for a single and must throw with kOverflow.
TEST(ImpactModel, FaultsGoToTheCaller) {
    cw::ShotVariables noWeight;
    noWeight.HeadWeight = 0;
    EXPECT_THROW(cw::ComputeLaunchConditions(noWeight, Mode(2), DefaultClubs()), cw::NumericFault);

    cw::ShotVariables fast;
    fast.HeadSpeed = 1e38f; // the spin overflows a single
    try {
        cw::ComputeLaunchConditions(fast, Mode(2), DefaultClubs());
        ADD_FAILURE() << "no fault";
    } catch (const cw::NumericFault& f) {
        EXPECT_EQ(f.description, cw::kOverflow);
    }
}

} // namespace
