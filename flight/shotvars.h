// The inputs of one shot as the main window holds them, and the values derived from them
// before a flight is computed. The flight procedures are free functions over this record.
#pragma once

#include <cstdint>

#include "flight/windspeed.h"

namespace cw {

struct ShotVariables {
    // Inputs (start values as after the main window has loaded).
    float LaunchAngle = 9.5f;    // degrees
    float RPM = 3200;            // rpm
    float LaunchSpeed = 144;     // mph
    float HeadSpeed = 100;       // mph
    int16_t ClubNo = 1;          // club number
    float SpeedIncrement = 1;    // mph, head-speed step of the batch run
    WindSpeed windSpeed;         // mph, positive against the shot
    float Temperature = 70;      // degrees Fahrenheit
    float BaroPressure = 29.92f; // inches of mercury
    float RH = 50;               // percent
    float h = 0;                 // altitude, feet
    float sRange = 300;          // yards across the plot
    float COR = 0.83f;
    float HeadWeight = 198; // grams
    float AttackAngle = 0;  // degrees
    float LoftAngle = 10;   // degrees
    float Bending = 0;      // degrees
    float Slope1 = 0;       // ball option: offset of the spin slope
    float CD1 = 0;          // ball option: offset of the lift-law exponent

    // Derived values (single precision), set before each flight.
    float StationPressure = 0; // inches of mercury
    float WindMS = 0;          // m/s
    float AirViscosity = 0;    // Pa s
    float AirDensity = 0;      // kg/m^3
    float LaunchSpeedMS = 0;   // m/s
};

} // namespace cw
