// Internal to flight/: stores into single precision and the numeric faults of the flight
// computation. Every value the computation keeps as single goes through Single(), every
// division through Divide() and every power through Power(), so a fault is seen where it
// arises instead of running on as inf or NaN.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/numtext.h"

namespace cw::flight_detail {

enum class Fault : uint8_t { None, DivisionByZero, Overflow, InvalidCall };

inline const char* FaultText(Fault f) {
    switch (f) {
    case Fault::DivisionByZero:
        return kDivisionByZero;
    case Fault::Overflow:
        return kOverflow;
    case Fault::InvalidCall:
        return kInvalidCall;
    case Fault::None:
        break;
    }
    return "";
}

// The smallest magnitude that rounds to infinity as a single: FLT_MAX plus half its ulp (the
// tie goes to the even neighbour, 2^128).
inline constexpr double kSingleOverflow = 0x1.ffffffp+127;

// The fault of a non-finite value: NaN has no value at all, infinity is an overflow.
inline Fault NonFiniteFault(double d) {
    return std::isnan(d) ? Fault::InvalidCall : Fault::Overflow;
}

// Records the first fault of a computation and lets it run to a point where it can stop.
// Values computed after a fault are placeholders that the caller discards.
class FaultTracker {
public:
    Fault fault() const { return fault_; }
    bool ok() const { return fault_ == Fault::None; }

    void Raise(Fault f) {
        if (fault_ == Fault::None) {
            fault_ = f;
        }
    }

    // Rounds to single precision; a NaN, an infinity or a value too large for a single is a
    // fault.
    float Single(double d) {
        if (std::fabs(d) < kSingleOverflow) [[likely]] {
            return static_cast<float>(d);
        }
        Raise(NonFiniteFault(d));
        return 0.0f;
    }

    // A quotient; a zero divisor and a quotient without finite value are faults.
    double Divide(double num, double den) {
        if (den == 0.0) [[unlikely]] {
            Raise(Fault::DivisionByZero);
            return 0.0;
        }
        double q = num / den;
        if (!std::isfinite(q)) [[unlikely]] {
            Raise(NonFiniteFault(q));
            return 0.0;
        }
        return q;
    }

    // A power with a real, finite value: a negative base needs a whole exponent, zero a
    // non-negative one.
    double Power(double base, double exponent) {
        if (base < 0.0 && std::trunc(exponent) != exponent) [[unlikely]] {
            Raise(Fault::InvalidCall);
            return 0.0;
        }
        if (base == 0.0 && exponent < 0.0) [[unlikely]] {
            Raise(Fault::DivisionByZero);
            return 0.0;
        }
        double r = std::pow(base, exponent);
        if (!std::isfinite(r)) [[unlikely]] {
            Raise(NonFiniteFault(r));
            return 0.0;
        }
        return r;
    }

private:
    Fault fault_ = Fault::None;
};

// The same operations for procedures without a handler of their own: the fault is thrown
// to the caller at once.
[[noreturn]] inline void Throw(Fault f) {
    throw NumericFault{FaultText(f)};
}

// Runs one tracked operation and throws its fault, if any.
template <class Op> auto OrThrow(Op op) {
    FaultTracker t;
    auto r = op(t);
    if (!t.ok()) {
        Throw(t.fault());
    }
    return r;
}

inline float SingleOrThrow(double d) {
    return OrThrow([&](FaultTracker& t) { return t.Single(d); });
}

inline double DivideOrThrow(double num, double den) {
    return OrThrow([&](FaultTracker& t) { return t.Divide(num, den); });
}

inline double PowerOrThrow(double base, double exponent) {
    return OrThrow([&](FaultTracker& t) { return t.Power(base, exponent); });
}

} // namespace cw::flight_detail
