#include "flight/trajectory.h"

#include <cmath>

#include "common/numtext.h"
#include "flight/singlestore.h"
#include "flight/vectorstate.h"

namespace cw {

using flight_detail::Fault;
using flight_detail::FaultText;
using flight_detail::FaultTracker;

namespace {

// The ball and the model's constants; the single ones enter the arithmetic widened.
constexpr float kDiameter = 0.042672f;        // m
constexpr double kMass = 0.04679476097226143; // kg
constexpr float kWeight = 0.45891622f;        // N
constexpr float kInertia = 8.4e-06f;          // kg m^2
constexpr float kDt = 0.01f;                  // s
constexpr float kPi = 3.14159f;
constexpr float kMetresToYards = 1.0936133f;
constexpr double kMphToMs = 0.44704;
constexpr float kTwoPiSingle = 6.28318f; // rad per revolution, as a single

// Far more steps than any flight that lands takes: a flight still in the air after this many
// climbs for good (values no input box accepts can do that) and counts as an overflow.
constexpr long kMaxSteps = 10'000'000;

struct FlightInputs {
    double launchAngle, rpm, launchSpeedMS, windMS, airDensity, airViscosity, cd1;
};

// The state between steps, all of it kept in single precision.
struct FlightState {
    float x = 0, y = 0;   // m
    float vx = 0, vy = 0; // m/s over the ground
    float w = 0;          // rad/s
    float theta = 0;      // path angle over the ground, rad
    float t = 0;          // s
};

FlightInputs ReadInputs(const ShotVariables& v) {
    return {v.LaunchAngle, v.RPM, v.LaunchSpeedMS, v.WindMS, v.AirDensity, v.AirViscosity, v.CD1};
}

// A NaN or infinite input has no flight.
Fault CheckInputs(const FlightInputs& in) {
    for (double d : {in.launchAngle, in.rpm, in.launchSpeedMS, in.windMS, in.airDensity,
                     in.airViscosity, in.cd1}) {
        if (!std::isfinite(d)) {
            return flight_detail::NonFiniteFault(d);
        }
    }
    return Fault::None;
}

FlightState Launch(const FlightInputs& in, FaultTracker& f) {
    FlightState s;
    s.w = f.Single((in.rpm + in.rpm) * kPi / 60.0);
    s.theta = f.Single(static_cast<double>(kPi) / 180.0 * in.launchAngle);
    s.vx = f.Single(in.launchSpeedMS * std::cos(static_cast<double>(s.theta)));
    s.vy = f.Single(in.launchSpeedMS * std::sin(static_cast<double>(s.theta)));
    return s;
}

// Integrates from the launch until the first step that ends below the tee, by steps of dt.
// `onStep(n, f)` sees each step's new state before it is taken over and may record a fault.
// Returns the first fault; `s` then holds the state before the failing step. A flight that
// has not landed after kMaxSteps steps ends with an overflow.
//
// The step is written out in the loop: the libm calls dominate and the loop is bound by
// their latency, so the order below (the calls of one step issued as early as their inputs
// allow) matters for speed. It is also the order of the model, so the first fault raised is
// the one the model meets first.
template <class OnStep> Fault Fly(const FlightInputs& in, FlightState& s, OnStep&& onStep) {
    constexpr double D = kDiameter;
    constexpr double D2 = D * D; // exact: a single's square fits a double
    constexpr double pi = kPi;
    constexpr double dt = kDt;

    // The caller may come straight from window-system or painting code.
    ClearUpperVectorHalves();
    Fault bad = CheckInputs(in);
    if (bad != Fault::None) {
        return bad;
    }
    FaultTracker f;
    s = Launch(in, f);
    if (!f.ok()) {
        return f.fault();
    }
    const double rhoD = in.airDensity * D;
    const double liftExponent = in.cd1 + 0.3;
    FlightState n;
    for (long steps = 0; s.y >= 0; ++steps) {
        if (steps == kMaxSteps) [[unlikely]] {
            return Fault::Overflow;
        }
        // Airspeed: the wind enters only here.
        const double vy = s.vy;
        const double ux = static_cast<double>(s.vx) + in.windMS;
        const double v2 = f.Single(vy * vy + ux * ux);
        const double v = std::sqrt(v2);
        // Reynolds number, spin ratio and the coefficients of lift, drag and spin decay.
        const double re = f.Single(f.Divide(v * rhoD, in.airViscosity));
        const double sr = f.Single(f.Divide(static_cast<double>(s.w) * D * 0.5, v));
        const double cl = f.Single(0.54 * f.Power(sr, liftExponent));
        const double cd =
            f.Single(0.18 * sr + 0.243 + 0.06 * std::sin((re - 90000.0) * pi / 200000.0));
        const double cm = f.Single(0.032 * sr);
        // Drag, lift and the moment against the spin.
        const double fd = f.Single(D2 * cd * in.airDensity * v2 * pi / 8.0);
        const double fl = f.Single(D2 * cl * in.airDensity * v2 * pi / 8.0);
        const double tq = f.Single(D2 * D * cm * in.airDensity * v2 * pi / 16.0);
        // The forces follow the path angle over the ground, not the airspeed.
        double sinT, cosT;
        sincos(static_cast<double>(s.theta), &sinT, &cosT);
        const double ax = f.Single((-fd * cosT - fl * sinT) / kMass);
        const double ay = f.Single((fl * cosT - static_cast<double>(kWeight) - fd * sinT) / kMass);
        const double alpha = f.Single(-tq / static_cast<double>(kInertia));
        // The position advances with the new velocity.
        n.vx = f.Single(static_cast<double>(s.vx) + ax * dt);
        n.vy = f.Single(static_cast<double>(s.vy) + ay * dt);
        n.w = f.Single(static_cast<double>(s.w) + alpha * dt);
        n.x = f.Single(static_cast<double>(s.x) + static_cast<double>(n.vx) * dt);
        n.y = f.Single(static_cast<double>(s.y) + static_cast<double>(n.vy) * dt);
        // Principal value: the angle of the quotient, not of the vector.
        n.theta = f.Single(std::atan(f.Divide(n.vy, n.vx)));
        if (!f.ok()) {
            return f.fault();
        }
        onStep(n, f);
        if (!f.ok()) {
            return f.fault();
        }
        n.t = f.Single(static_cast<double>(s.t) + dt);
        if (!f.ok()) {
            return f.fault();
        }
        s = n;
    }
    return Fault::None;
}

} // namespace

std::optional<std::string> ComputeTrajectory(const ShotVariables& v, DataSetRecord& rec,
                                             int16_t runMode, int16_t isWood) {
    const FlightInputs in = ReadInputs(v);
    int16_t k = 0;
    FlightState s;
    Fault fault = Fly(in, s, [&](const FlightState& n, FaultTracker& f) {
        if (k == INT16_MAX) {
            f.Raise(Fault::Overflow);
            return;
        }
        ++k;
        // The list grows to indices 0..k keeping what it holds; a new element starts (0, 0).
        rec.Pts.resize(static_cast<size_t>(k) + 1);
        TrajectoryPoint& pt = rec.Pts[static_cast<size_t>(k)];
        pt.X = f.Single(static_cast<double>(n.x) * kMetresToYards);
        if (!f.ok()) {
            return;
        }
        pt.Y = f.Single(static_cast<double>(n.y) * kMetresToYards);
    });
    if (fault != Fault::None) {
        return std::string(FaultText(fault));
    }

    // Landing values of the first point below the tee (no interpolation to the ground).
    FaultTracker f;
    auto stored = [&f](float& field, double value) {
        float r = f.Single(value);
        if (f.ok()) {
            field = r;
        }
        return f.ok();
    };
    const double vx = s.vx, vy = s.vy, w = s.w;
    const double horiz = vx / kMphToMs;    // mph
    const double descent = -vy / kMphToMs; // mph
    // rpm; the roll law takes 2 pi as the double 6.28318, the stored landing spin as a single
    const double spin = w * 60.0 / 6.28318;
    float roll = 0; // yards, negative for strong spin and a steep descent
    if (!stored(roll, 0.0013 * (horiz * horiz) + 0.144 * horiz - 2.17e-05 * spin * descent)) {
        return std::string(FaultText(f.fault()));
    }
    rec.CarryTime = s.t;
    if (!stored(rec.LandingSpin, w * 60.0 / static_cast<double>(kTwoPiSingle)) ||
        !stored(rec.HorizSpeed, horiz) || !stored(rec.GreenRoll, static_cast<double>(roll) * 3.0) ||
        !stored(rec.Carry, static_cast<double>(s.x) * kMetresToYards)) {
        return std::string(FaultText(f.fault()));
    }

    rec.LaunchAngle = v.LaunchAngle;
    rec.RPM = v.RPM;
    rec.LaunchSpeed = v.LaunchSpeed;
    rec.HeadSpeed = v.HeadSpeed;
    rec.ClubNo = v.ClubNo;
    rec.SpeedIncrement = v.SpeedIncrement;
    if (!stored(rec.WindSpeed, v.windSpeed.Value())) {
        return std::string(FaultText(f.fault()));
    }
    rec.Temperature = v.Temperature;
    rec.BaroPressure = v.BaroPressure;
    rec.RH = v.RH;
    rec.h = v.h;
    rec.COR = v.COR;
    rec.HeadWeight = v.HeadWeight;
    rec.AttackAngle = v.AttackAngle;
    rec.LoftAngle = v.LoftAngle;
    rec.CD1 = v.CD1;
    rec.RunMode = runMode;
    rec.IsWood = isWood;
    rec.Bending = v.Bending;
    return std::nullopt;
}

float ComputeCarry(const ShotVariables& v) {
    FlightState s;
    Fault fault = Fly(ReadInputs(v), s, [](const FlightState&, FaultTracker&) {});
    if (fault != Fault::None) {
        return 0.0f;
    }
    FaultTracker f;
    float carry = f.Single(static_cast<double>(s.x) * kMetresToYards);
    return f.ok() ? carry : 0.0f;
}

} // namespace cw
