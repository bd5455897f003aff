#include "flight/air.h"

#include <cmath>
#include <cstdint>

#include "common/numtext.h"
#include "flight/singlestore.h"
#include "flight/vectorstate.h"

namespace cw {

using flight_detail::DivideOrThrow;
using flight_detail::PowerOrThrow;
using flight_detail::SingleOrThrow;

void ComputeAirProperties(ShotVariables& v) {
    // The first computation of a shot; its caller may come straight from the event loop.
    ClearUpperVectorHalves();
    // Pressure at the altitude from the sea-level pressure (standard atmosphere).
    double ratio = (288.0 - 0.0019812 * static_cast<double>(v.h)) / 288.0;
    v.StationPressure =
        SingleOrThrow(static_cast<double>(v.BaroPressure) * PowerOrThrow(ratio, 5.2561));
    v.WindMS = SingleOrThrow(v.windSpeed.Value() * 0.44704);
    v.AirViscosity = GetAirViscosity(v.Temperature);
    v.AirDensity = GetAirDensity(v, v.RH);
}

float GetAirViscosity(float fahrenheit) {
    // Sutherland's law in degrees Rankine.
    double t = SingleOrThrow(static_cast<double>(fahrenheit) + 460.0);
    double mu = 0.0226968 * PowerOrThrow(t, 1.5);
    mu = DivideOrThrow(mu, t + 198.72);
    return SingleOrThrow(mu / 20885.52343);
}

float GetAirDensity(const ShotVariables& v, float rh) {
    double tc = SingleOrThrow((static_cast<double>(v.Temperature) * 5.0 - 160.0) / 9.0);
    double tk = SingleOrThrow(tc + 273.0);
    // Whole hectopascals, halves to even; the pressure in Pa is a 32-bit integer.
    int32_t pw = RoundToInt32(static_cast<double>(v.StationPressure) / 0.02953);
    int64_t p64 = static_cast<int64_t>(pw) * 100;
    if (p64 < INT32_MIN || p64 > INT32_MAX) {
        throw NumericFault{kOverflow};
    }
    auto p = static_cast<int32_t>(p64);
    // Saturation and actual vapour pressure (hPa), then the virtual temperature.
    double es = 6.11 * PowerOrThrow(10.0, DivideOrThrow(7.5 * tc, 237.7 + tc));
    double pv = static_cast<double>(rh) * es / 100.0;
    double tv = DivideOrThrow(tk, 1.0 - DivideOrThrow(0.378 * pv, static_cast<double>(pw)));
    return SingleOrThrow(DivideOrThrow(static_cast<double>(p), 287.0 * tv));
}

} // namespace cw
