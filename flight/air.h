// Air properties from the environment inputs.
#pragma once

#include "flight/shotvars.h"

namespace cw {

// Sets, in this order, StationPressure, WindMS, AirViscosity and AirDensity.
void ComputeAirProperties(ShotVariables& v);

// Dynamic viscosity (Pa s) at a temperature in degrees Fahrenheit (Sutherland's law).
float GetAirViscosity(float fahrenheit);

// Density of moist air (kg/m^3) at a relative humidity in percent; also reads
// v.Temperature and v.StationPressure.
float GetAirDensity(const ShotVariables& v, float rh);

} // namespace cw
