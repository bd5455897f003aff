#include "flight/launch.h"

#include <cmath>

#include "common/numtext.h"
#include "flight/singlestore.h"
#include "flight/vectorstate.h"

namespace cw {

using flight_detail::DivideOrThrow;
using flight_detail::SingleOrThrow;

LaunchTexts ComputeLaunchConditions(ShotVariables& v, const LaunchControls& c,
                                    const ClubSet& clubs) {
    // Run per shot, often straight after the event loop.
    ClearUpperVectorHalves();
    LaunchTexts texts;
    if (c.modeDigit > 0) {
        texts = GetLoftAngle(v, c, clubs);
    }
    v.LaunchSpeedMS = SingleOrThrow(static_cast<double>(v.LaunchSpeed) * 0.44704);
    return texts;
}

LaunchTexts GetLoftAngle(ShotVariables& v, const LaunchControls& c, const ClubSet& clubs) {
    LaunchTexts texts;

    // Club values from the club set in Default mode and in the batch run.
    const bool fromClubSet = c.modeDigit == 1 || c.modeDigit == 3;
    if (fromClubSet && IsOfferedClub(c.iron, v.ClubNo)) {
        const ClubRecord& club = c.iron ? clubs.IronTable[static_cast<size_t>(v.ClubNo)]
                                        : clubs.WoodTable[static_cast<size_t>(v.ClubNo)];
        v.LoftAngle = club.LoftAngle;
        v.HeadWeight = club.HeadWeight;
        if (c.modeDigit == 3 && c.fillIn) {
            v.COR = club.COR;
            texts.txtCor = FormatPattern(v.COR, "0.00");
            v.HeadSpeed = club.HeadSpeed;
            texts.txtHeadSpeed = NumText(v.HeadSpeed);
            v.AttackAngle = club.AttackAngle;
            texts.txtAttackAngle = NumText(v.AttackAngle);
            v.Bending = club.Bending;
            texts.txtBending = NumText(v.Bending);
        }
    }

    // Dynamic loft and spin: the spin grows with loft and head speed.
    const double d = SingleOrThrow(static_cast<double>(v.Bending) + v.LoftAngle);
    const double k = SingleOrThrow((static_cast<double>(v.Slope1) + 2.6) * v.HeadSpeed);
    const double p = SingleOrThrow(d * k);
    v.RPM = SingleOrThrow(std::nearbyint(p));

    // Launch angle relative to the club path.
    const double l0 = SingleOrThrow(0.94275742 * d - 0.0065321932 * (d * d));

    // Launch speed from the collision of head and ball; angles in radians by 57.3.
    const double c1 = std::cos(d / 57.3);
    const double n = SingleOrThrow((static_cast<double>(v.COR) + 1.0) * v.HeadSpeed * c1);
    const double c2 = SingleOrThrow(std::cos((d - l0) / 57.3));
    const double q =
        SingleOrThrow(DivideOrThrow(45.926998138427734, static_cast<double>(v.HeadWeight) * 1.05) *
                      c1 * std::cos(l0 / 57.3));
    v.LaunchSpeed = SingleOrThrow(DivideOrThrow(n, q + c2));

    if (c.actual) {
        // The measured launch angle is given; the attack angle follows, to one decimal.
        const double a = Val(c.launchAngleText);
        v.AttackAngle = SingleOrThrow(std::round((a - l0) * 10.0) / 10.0);
        texts.txtAttackAngle = NumText(v.AttackAngle);
        v.LaunchAngle = SingleOrThrow(a);
    } else {
        v.LaunchAngle = SingleOrThrow(static_cast<double>(v.AttackAngle) + l0);
        texts.txtLaunchAngle = FormatPattern(v.LaunchAngle, ".0");
    }

    texts.txtBallSpin = NumText(v.RPM);
    texts.txtLaunchSpeed = FormatPattern(v.LaunchSpeed, ".0");
    texts.txtLoftAngle = NumText(v.LoftAngle);
    texts.txtHeadWeight = NumText(v.HeadWeight);
    return texts;
}

} // namespace cw
