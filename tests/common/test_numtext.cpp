// The number conventions: reading numbers from text, writing them, and the two rounding rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/numtext.h"
#include "support/localescope.h"

namespace {

// One input text for Val paired with the double it must read. The locale test below reuses this
// type.
struct ValCase {
    const char* text;
    double value;
};

// Val reads only as far as the text still forms a number and ignores the rest, so a second point
// or a letter ends the reading: "1.2.3" gives 1.2 and "12abc" gives 12. Text with no digit where
// the number must start, such as a lone sign, a lone point, "e5" or "+-5", reads as 0.
TEST(Val, ReadsTheLeadingNumber) {
    const ValCase cases[] = {
        {"29.92", 29.92},
        {" 29.92 ", 29.92},
        {"2 9.9\t2", 29.92}, // blanks and tabs are skipped wherever they stand
        {"1\n2", 12},        // and so are line feeds
        {"- 5", -5},
        {"+.5", 0.5},
        {"5.", 5},
        {"-1.5e2x", -150},
        {"1E3", 1000},
        {"2.5E-1", 0.25},
        {"12abc", 12},
        {"1.2.3", 1.2},
        {"1e", 1}, // an exponent without digits is not read
        {"1e+", 1},
        {"3,5", 3}, // only "." is a decimal point
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"e5", 0},
        {"+-5", 0},
    };
    for (const auto& c : cases) {
        // The quotes around the printed input make leading and trailing blanks visible when a case
        // fails.
        EXPECT_EQ(cw::Val(c.text), c.value) << '"' << c.text << '"';
    }
}

// An exponent out of range does not fault here. A value too large becomes a signed infinity, and
// one too small underflows to zero.
TEST(Val, HugeExponentReadsAsInfinityTinyAsZero) {
    EXPECT_EQ(cw::Val("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(cw::Val("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(cw::Val("1e-999"), 0.0);
}

struct NumericCase {
    const char* text;
    bool numeric;
};

// Unlike Val, IsNumeric needs the whole text to be one number with blanks only around it. "1 2"
// and "- 1" fail, although Val reads them as 12 and -1. An exponent with no digits makes the text
// fail, where Val would just stop before it.
TEST(IsNumeric, AcceptsExactlyOneNumber) {
    const NumericCase cases[] = {
        {"12", true},   {" 12\t", true}, {"-1.5e3", true}, {"+.5", true},  {"5.", true},
        {"1E-2", true}, {"", false},     {"  ", false},    {"-", false},   {".", false},
        {"1e", false},  {"1e+", false},  {"1.2.3", false}, {"12a", false}, {"1 2", false},
        {"- 1", false}, {"1,5", false},  {"e3", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cw::IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
    }
}

// A float prints with at most seven significant digits and drops trailing zeros and the point.
// When a value needs more, as 12345678 or 1.819585e-5 do, the text becomes a mantissa, an "E" and
// a signed exponent of at least two digits. Negative zero prints as "0".
TEST(NumText, SingleShowsAtMostSevenDigits) {
    const std::pair<float, const char*> cases[] = {
        {4160.0f, "4160"},
        {-1.4f, "-1.4"},
        {0.83f, "0.83"},
        {0.76f, "0.76"},
        {16.0f, "16"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f / 3, "0.3333333"},
        {148.3564f, "148.3564"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1.819585e-5f, "1.819585E-05"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(cw::NumText(value), text) << value;
    }
}

// Fifteen digits hide the binary error in 0.1 + 0.2, which prints as 0.3. They do show the error a
// float carries once it is widened to double, as with 0.83f.
TEST(NumText, DoubleShowsAtMostFifteenDigits) {
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
        {29.92, "29.92"},   {static_cast<double>(0.83f), "0.829999983310699"},
        {-2600, "-2600"},   {1e20, "1E+20"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(cw::NumText(value), text) << value;
    }
    // A whole-number argument also prints without a decimal point.
    EXPECT_EQ(cw::NumText(-3), "-3");
}

struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

// The pattern sets the digit count after the point, and a half rounds away from zero. So 0.25 with
// ".0" gives .3 and -0.25 gives -.3, where ties to even would give .2. A pattern that starts with
// "." drops the 0 before the point, after any sign: -0.4 shows as -.4 and zero as .0.
TEST(FormatPattern, RoundsHalvesAwayFromZero) {
    const PatternCase cases[] = {
        // ".0" and ".00": no digit before the point when the whole part is 0
        {0.5, ".0", ".5"},
        {-0.4, ".0", "-.4"},
        {0.25, ".0", ".3"},
        {-0.25, ".0", "-.3"},
        {148.3564, ".0", "148.4"},
        {8.77435493, ".0", "8.8"},
        {12, ".0", "12.0"},
        {0, ".0", ".0"},
        {0.125, ".00", ".13"},
        {-0.125, ".00", "-.13"},
        {6.7300591, ".00", "6.73"},
        {1.5, ".00", "1.50"},
        // "0", "0.0", "0.00": always a whole part
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {1234567.5, "0", "1234568"},
        {0.25, "0.0", "0.3"},
        {0, "0.0", "0.0"},
        {-16.6374855, "0.0", "-16.6"},
        {static_cast<double>(0.76f), "0.00", "0.76"},
        {0.005, "0.00", "0.01"},
        {0.125, "0.00", "0.13"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cw::FormatPattern(c.value, c.pattern), c.text)
            << c.value << " as \"" << c.pattern << '"';
    }
}

// RoundEven sends an exact half to the even neighbour, so 1.5 and 2.5 both become 2. Any value off
// the half goes to the nearer whole number, and -0.5 ends at zero.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},    {656.5, 656},   {-0.5, 0},
        {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {1012.9, 1013},
    };
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(cw::RoundEven(value), rounded) << value;
    }
}

// The int16 range, -32768 to 32767, is checked after rounding. 32767.5 ties to the even 32768 and
// faults, while -32768.5 ties to -32768 and fits. NaN and infinity fault too, and every fault
// carries kOverflow as its description.
TEST(Rounding, Int16TiesToEvenAndOverflow) {
    EXPECT_EQ(cw::RoundToInt16(32767.4), 32767);
    EXPECT_EQ(cw::RoundToInt16(32766.5), 32766);
    EXPECT_EQ(cw::RoundToInt16(-32768.5), -32768); // the tie goes to the even -32768
    EXPECT_EQ(cw::RoundToInt16(2.5), 2);
    for (double bad : {32767.5, -32769.0, 1e10, std::nan(""), HUGE_VAL}) {
        // Each bad value must throw; reaching ADD_FAILURE means the call returned normally.
        try {
            cw::RoundToInt16(bad);
            ADD_FAILURE() << "no fault for " << bad;
        } catch (const cw::NumericFault& f) {
            EXPECT_EQ(f.description, cw::kOverflow);
        }
    }
}

// The same rule holds at 32 bits. 2147483647.5 ties to the even 2147483648, one past INT32_MAX,
// and throws. -2147483648.4 rounds to INT32_MIN and fits.
TEST(Rounding, Int32TiesToEvenAndOverflow) {
    EXPECT_EQ(cw::RoundToInt32(101300.5), 101300);
    EXPECT_EQ(cw::RoundToInt32(-2147483648.4), INT32_MIN);
    EXPECT_THROW(cw::RoundToInt32(2147483647.5), cw::NumericFault);
    EXPECT_THROW(cw::RoundToInt32(std::nan("")), cw::NumericFault);
}

// Each instance runs the whole check under one locale name from the list at the end.
class DecimalCommaLocale : public testing::TestWithParam<const char*> {};

// The number text, the display patterns and the leading-number parse use "." whatever the
// user's language settings say, also where those write numbers with a decimal comma.
TEST_P(DecimalCommaLocale, NumbersKeepTheDecimalPoint) {
    // The scope is held for the whole test body. When DecimalComma reports false, the test is
    // skipped with the scope's reason, since a locale without a decimal comma would prove nothing
    // here.
    cw::LocaleScope scope(GetParam());
    if (!scope.DecimalComma()) {
        GTEST_SKIP() << scope.SkipReason();
    }

    const std::pair<float, const char*> singles[] = {
        {0.76f, "0.76"},
        {-1.4f, "-1.4"},
        {148.3564f, "148.3564"},
        {29.92f, "29.92"},
        {1.0f / 3, "0.3333333"},
        {12345678.0f, "1.234568E+07"},
        {1.819585e-5f, "1.819585E-05"},
    };
    for (const auto& [value, text] : singles) {
        EXPECT_EQ(cw::NumText(value), text) << value;
    }
    const std::pair<double, const char*> doubles[] = {
        {29.92, "29.92"},
        {static_cast<double>(0.83f), "0.829999983310699"},
        {1e20, "1E+20"},
        {-2.5e-7, "-2.5E-07"},
    };
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(cw::NumText(value), text) << value;
    }
    const PatternCase patterns[] = {
        {9.5, "0.0", "9.5"},         {-0.25, ".0", "-.3"}, {25.1, ".0", "25.1"},
        {0.76, "0.00", "0.76"},      {1.5, ".00", "1.50"}, {1e20, "0", "100000000000000000000"},
        {1234567.5, "0", "1234568"},
    };
    for (const auto& c : patterns) {
        EXPECT_EQ(cw::FormatPattern(c.value, c.pattern), c.text)
            << c.value << " as \"" << c.pattern << '"';
    }
    // "0,76" reads as 0 because the comma stops the reading right after the 0, even in a locale
    // that writes a decimal comma.
    const ValCase texts[] = {{"29.92", 29.92}, {"0.76", 0.76}, {"-1.5e2", -150}, {"0,76", 0}};
    for (const auto& c : texts) {
        EXPECT_EQ(cw::Val(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(cw::IsNumeric("29.92"));
    EXPECT_FALSE(cw::IsNumeric("29,92"));
}

// The name generator keeps the first five characters, such as de_DE. Google Test accepts only
// letters, digits and underscores in parameter names, and the full locale names contain "." and
// "-".
INSTANTIATE_TEST_SUITE_P(Languages, DecimalCommaLocale,
                         testing::Values("de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, 5);
                         });

} // namespace
