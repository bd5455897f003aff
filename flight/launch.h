// Launch conditions and the club-ball impact model.
#pragma once

#include <optional>
#include <string>

#include "flight/clubset.h"
#include "flight/shotvars.h"

namespace cw {

// The control values the impact model reads from the main window.
struct LaunchControls {
    double modeDigit = 2;        // the mode text read as a number (0 Launch .. 4 Actual)
    bool iron = false;           // the Iron option is selected
    bool actual = false;         // the Actual option is selected
    std::string launchAngleText; // the text typed in the launch-angle box
    bool fillIn = false;         // the batch run's Fill-in box is ticked
};

// The texts the impact model shows; a box whose optional is empty is not written.
struct LaunchTexts {
    std::optional<std::string> txtCor, txtHeadSpeed, txtAttackAngle, txtBending;
    std::optional<std::string> txtBallSpin, txtLaunchSpeed, txtLaunchAngle;
    std::optional<std::string> txtLoftAngle, txtHeadWeight;
};

// Runs the impact model in every mode but Launch, then sets LaunchSpeedMS.
LaunchTexts ComputeLaunchConditions(ShotVariables& v, const LaunchControls& c,
                                    const ClubSet& clubs);

// The impact model: sets RPM, LaunchSpeed and LaunchAngle (and the club values the mode
// takes from the club set) and returns the texts to show.
LaunchTexts GetLoftAngle(ShotVariables& v, const LaunchControls& c, const ClubSet& clubs);

} // namespace cw
