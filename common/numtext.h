// Conventions shared by every layer: reading numbers from text, writing numbers as text,
// and the two rounding rules of the program. Numbers are written and read with "." as the
// decimal point whatever locale the C library has been set to (the window system sets it
// from the user's language settings), so nothing here goes through printf or strtod.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

// The application's title, shown in captions and as the title of every message box.
inline constexpr const char* kAppTitle = "Carrywise";

// Leading-number parse: blanks, tabs and line feeds are skipped wherever they stand; then an
// optional sign, digits with at most one "." and an optional exponent (E, optional sign,
// digits) are read up to the first character that does not fit. Text that does not begin
// with such a number reads as 0.
double Val(std::string_view text);

// The numeric test of the input boxes: the text, blanks at either end aside, is exactly one
// number (optional sign, digits with at most one point, optional exponent). Empty text, a
// lone sign or point and any other character are not numeric.
bool IsNumeric(std::string_view text);

// Shortest number text: at most 7 significant digits for a single, 15 for a double, "." as
// the decimal point, no trailing zeros and no trailing point ("4160", "-1.4", "0.83").
std::string NumText(float value);
std::string NumText(double value);
// Whole numbers print without a point.
std::string NumText(int value);

// Display patterns ".0", ".00", "0", "0.0", "0.00": the value rounded to the pattern's last
// digit with halves away from zero; ".0" and ".00" write no digit before the point when the
// whole part is 0 (0.5 -> ".5", -0.4 -> "-.4").
std::string FormatPattern(double value, std::string_view pattern);

// Rounding to a whole number with halves to the even neighbour.
double RoundEven(double value);

// Rounding into a 16-bit integer with halves to even; throws NumericFault on overflow.
int16_t RoundToInt16(double value);

// Rounding into a 32-bit integer with halves to even; throws NumericFault on overflow.
int32_t RoundToInt32(double value);

// A numeric fault (division by zero, overflow, a power without real value, a non-finite
// result) carrying the description that the program shows.
struct NumericFault {
    std::string description;
};

inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kInvalidCall = "Invalid procedure call or argument";

} // namespace cw
