// The wind speed input keeps the kind of number it was last given: the reset stores a whole
// number, the input box a double, a parameter file a single. Every reader takes its value as
// a number; the kind matters only where values of different kinds are compared.
#pragma once

#include <cstdint>

namespace cw {

class WindSpeed {
public:
    enum class Kind { Whole, Single, Double };

    WindSpeed() = default;
    static WindSpeed FromWhole(int16_t v) { return WindSpeed(v, Kind::Whole); }
    static WindSpeed FromSingle(float v) { return WindSpeed(static_cast<double>(v), Kind::Single); }
    static WindSpeed FromDouble(double v) { return WindSpeed(v, Kind::Double); }

    double Value() const { return value_; }
    float AsSingle() const { return static_cast<float>(value_); }
    Kind GetKind() const { return kind_; }

private:
    WindSpeed(double v, Kind k) : value_(v), kind_(k) {}
    double value_ = 0;
    Kind kind_ = Kind::Whole;
};

} // namespace cw
