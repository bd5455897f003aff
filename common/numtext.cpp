/*
 * Reads and writes numbers as text with "." as the point, whatever the C library's locale, and
 * rounds to whole numbers. Val and IsNumeric share ScanUnsignedNumber, which measures the number
 * at the start of a text. Writing goes through ShortestText and std::to_chars, and the integer
 * roundings throw NumericFault out of range.
 */
#include "common/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace cw {

namespace {

bool IsSkippedBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Parses a number (digits with at most one point, optional exponent) from the start of s.
// Returns the number of characters used; 0 when s does not begin with a number.
size_t ScanUnsignedNumber(std::string_view s, bool requireExponentDigits) {
    size_t i = 0;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        size_t expDigits = 0;
        while (j < s.size() && IsDigit(s[j])) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0) {
            i = j;
        } else if (requireExponentDigits) {
            return std::string_view::npos;
        }
    }
    return i;
}

double ParseUnsigned(std::string_view s) {
    // std::from_chars wants at least one digit before an exponent; a text like "5." or ".5"
    // is accepted by it as it stands.
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow gives infinity (which every range test rejects), underflow gives 0.
        bool tiny = false;
        // Only the exponent's sign decides the result: "1E-999" gives 0 and "1E999" gives
        // infinity.
        auto e = s.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-') {
            tiny = true;
        }
        return tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return v;
}

} // namespace

double Val(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    // Removing the blanks first lets them stand inside the number, so " 1 2.5x" reads as 12.5;
    // carriage returns are not among the skipped characters.
    for (char c : text) {
        if (!IsSkippedBlank(c)) {
            s.push_back(c);
        }
    }
    std::string_view v(s);
    bool negative = false;
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        negative = v[0] == '-';
        v.remove_prefix(1);
    }
    size_t n = ScanUnsignedNumber(v, false);
    if (n == 0) {
        return 0.0;
    }
    double r = ParseUnsigned(v.substr(0, n));
    return negative ? -r : r;
}

bool IsNumeric(std::string_view text) {
    size_t b = 0;
    size_t e = text.size();
    // Unlike Val, only spaces and tabs are trimmed, and only at the ends, so "1 2" is not numeric.
    while (b < e && (text[b] == ' ' || text[b] == '\t')) {
        ++b;
    }
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) {
        --e;
    }
    std::string_view v = text.substr(b, e - b);
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        v.remove_prefix(1);
    }
    size_t n = ScanUnsignedNumber(v, true);
    // npos marks an exponent without digits, and n must reach the end, so "1.2.3" (n = 3) and
    // "1E+" both fail.
    return n != 0 && n != std::string_view::npos && n == v.size();
}

namespace {

std::string ShortestText(double value, int significant) {
    if (value == 0.0) {
        return "0";
    }
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : "Inf";
    }
    // std::to_chars writes as printf's "%.*G" would in the "C" locale, whatever locale the
    // C library has been given (a desktop in German or French writes "0,76" through printf).
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    std::string s(buf, res.ptr);
    // The exponent is split off before trimming so that zeros inside it, as in "1E+20", are kept.
    // Trailing zeros are dropped only when a point shows they are fractional.
    std::replace(s.begin(), s.end(), 'e', 'E');
    std::string exponent;
    auto epos = s.find('E');
    if (epos != std::string::npos) {
        exponent = s.substr(epos);
        s.erase(epos);
    }
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') {
            s.pop_back();
        }
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
    }
    return s + exponent;
}

} // namespace

std::string NumText(float value) {
    // Seven digits match a float's precision: 0.83f widened is 0.8299999833..., which 15 digits
    // would write as 0.829999983310699 and 7 digits write as 0.83.
    return ShortestText(static_cast<double>(value), 7);
}
std::string NumText(double value) {
    return ShortestText(value, 15);
}
std::string NumText(int value) {
    return std::to_string(value);
}

std::string FormatPattern(double value, std::string_view pattern) {
    auto point = pattern.find('.');
    // decimals counts the characters after the point, so ".00" gives 2 and "0" gives 0. Only a
    // pattern starting with "0" keeps a zero whole part.
    int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    bool leadingZero = !pattern.empty() && pattern[0] == '0';
    if (!std::isfinite(value)) {
        return ShortestText(value, 15);
    }
    double scale = std::pow(10.0, decimals);
    // The magnitude is rounded to a whole number of the last digit's units and the sign is written
    // separately. For example, -0.4 with ".0" becomes 4, padded to "04"; the whole part "0" is
    // dropped, giving "-.4".
    double scaled = std::round(std::fabs(value) * scale); // halves away from zero
    // Every digit of the whole number, with no locale in between.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, 0);
    std::string digits(buf, res.ptr);
    // Padding to decimals + 1 digits guarantees a whole part of at least one digit: 0.05 with
    // ".00" scales to 5, which becomes "005", that is 0 and 05.
    if (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    std::string frac = digits.substr(digits.size() - static_cast<size_t>(decimals));
    if (whole == "0" && !leadingZero && decimals > 0) {
        whole.clear();
    }
    std::string out;
    if (value < 0) {
        out = "-";
    }
    out += whole;
    if (decimals > 0) {
        out += "." + frac;
    }
    return out;
}

double RoundEven(double value) {
    // std::nearbyint follows the current rounding mode, which by default is to nearest with ties
    // to even: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

int16_t RoundToInt16(double value) {
    double r = std::nearbyint(value);
    // The negated test also catches NaN, whose comparisons are all false. The bound applies after
    // rounding, so 32767.5 rounds to 32768 and throws.
    if (!(r >= -32768.0 && r <= 32767.0)) {
        throw NumericFault{kOverflow};
    }
    return static_cast<int16_t>(r);
}

int32_t RoundToInt32(double value) {
    double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        throw NumericFault{kOverflow};
    }
    return static_cast<int32_t>(r);
}

} // namespace cw
