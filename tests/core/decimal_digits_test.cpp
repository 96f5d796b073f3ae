// LeadingDecimalDigits and CutOffDecimalDigits against the C library's printf, which writes the
// exact decimal expansion of a long double and rounds it to nearest, ties to even: an independent
// conversion. Every value of the 80-bit format is a long double where long double is that format or
// binary128.
#include "decimal_digits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "exact_yardstick.h"
#include "sized_down.h"

namespace newtonroot::testing {
namespace {

constexpr bool kLongDoubleHoldsTheFormat =
    std::numeric_limits<long double>::digits >= 64 &&
    std::numeric_limits<long double>::max_exponent >= 16384 &&
    std::numeric_limits<long double>::min_exponent <= -16381;

enum class DigitRounding {
    TowardZero,     // the number text's digits: the exact expansion cut off
    ToNearestEven,  // the 21-digit texts' digits: correctly rounded, a tie going to even
};

// The digits as the program forms them for each rounding.
DecimalDigits DigitsOf(Extended positive, int count, DigitRounding rounding) {
    if (rounding == DigitRounding::ToNearestEven) return LeadingDecimalDigits(positive, count);
    DecimalDigits cut;
    cut.digits.resize(static_cast<std::size_t>(count));
    cut.exponent = CutOffDecimalDigits(positive, cut.digits);
    return cut;
}

long double AsLongDouble(Extended x) { return mpfr_get_ld(Mpfr(x), MPFR_RNDN); }

// printf's "%.*Le" with `count` significant digits, as digits and the exponent k of 0.ddd * 10^k.
DecimalDigits PrintfDigits(long double positive, int count) {
    std::vector<char> text(static_cast<std::size_t>(count) + 16);
    std::snprintf(text.data(), text.size(), "%.*Le", count - 1, positive);
    const std::string printed = text.data();
    const std::size_t e = printed.find('e');
    DecimalDigits digits;
    digits.digits = printed.substr(0, 1) + printed.substr(2, e - 2);
    digits.exponent = std::stoi(printed.substr(e + 1)) + 1;
    return digits;
}

// The exact expansion has at most 11,540 significant digits (the smallest subnormal's 5^16445
// has 11,495), so 12,000 digits hold all of it: cut off, they are the digits toward zero.
DecimalDigits CutOffDigits(long double positive, int count) {
    DecimalDigits all = PrintfDigits(positive, 12'000);
    all.digits.resize(static_cast<std::size_t>(count));
    return all;
}

void ExpectSameAsPrintf(Extended value, int count) {
    const long double x = AsLongDouble(value);
    SCOPED_TRACE(Bits(value) + ", " + std::to_string(count) + " digits");
    const DecimalDigits nearest = DigitsOf(value, count, DigitRounding::ToNearestEven);
    const DecimalDigits expectedNearest = PrintfDigits(x, count);
    EXPECT_EQ(nearest.digits, expectedNearest.digits);
    EXPECT_EQ(nearest.exponent, expectedNearest.exponent);
    const DecimalDigits cut = DigitsOf(value, count, DigitRounding::TowardZero);
    const DecimalDigits expectedCut = CutOffDigits(x, count);
    EXPECT_EQ(cut.digits, expectedCut.digits);
    EXPECT_EQ(cut.exponent, expectedCut.exponent);
}

TEST(LeadingDecimalDigits, Examples) {
    struct Case {
        Extended value;
        int count;
        DigitRounding rounding;
        const char* digits;
        int exponent;
        const char* why;
    };
    const Extended one = 1;
    const Case cases[] = {
        {one, 16, DigitRounding::TowardZero, "1000000000000000", 1, "padded with zeros"},
        {one / 8 * 3, 2, DigitRounding::TowardZero, "37", 0, "0.375"},
        {one / 8 * 3, 2, DigitRounding::ToNearestEven, "38", 0, "a tie goes to the even digit"},
        {one / 8, 2, DigitRounding::ToNearestEven, "12", 0, "0.125: the tie stays at even 2"},
        {Extended(199) / 2, 2, DigitRounding::ToNearestEven, "10", 3,
         "99.5: the carry runs out of the first digit"},
        {Extended(199) / 2, 2, DigitRounding::TowardZero, "99", 2, ""},
        {LargestFinite(), 21, DigitRounding::ToNearestEven, "118973149535723176502", 4933, ""},
        {SmallestSubnormal(), 21, DigitRounding::ToNearestEven, "364519953188247460253", -4950,
         "2^-16445"},
        {SmallestSubnormal(), 21, DigitRounding::TowardZero, "364519953188247460252", -4950, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Bits(c.value) + " " + c.why);
        const DecimalDigits digits = DigitsOf(c.value, c.count, c.rounding);
        EXPECT_EQ(digits.digits, c.digits);
        EXPECT_EQ(digits.exponent, c.exponent);
    }
}

TEST(LeadingDecimalDigits, AgreeWithPrintfOverTheWholeRange) {
    if constexpr (!kLongDoubleHoldsTheFormat) GTEST_SKIP() << "long double is narrower here";
    RandomExtended random(0xd161'7500);
    std::vector<Extended> values = {LargestFinite(), SmallestNormal(), SmallestSubnormal(),
                                    LargestSubnormal()};
    for (int i = 0; i < CasesToRun(1500); ++i) {
        values.push_back(Abs(random.Bits()));
        values.push_back(Abs(random.LogUniform()));
    }
    for (const Extended& value : values) {
        if (value == 0) continue;
        for (const int count : {2, 16, 21, 40}) ExpectSameAsPrintf(value, count);
    }
}

// Values whose expansion ends exactly halfway after `count` digits, and their neighbours, which
// lie just below and just above the tie: odd * 2^-j has the digits of odd * 5^j.
TEST(LeadingDecimalDigits, TiesAndTheirNeighboursAgreeWithPrintf) {
    if constexpr (!kLongDoubleHoldsTheFormat) GTEST_SKIP() << "long double is narrower here";
    RandomExtended random(0x71e5);
    int ties = 0;
    for (int j = 1; j <= 60; ++j) {
        for (int i = 0; i < 20; ++i) {
            // An odd significand of up to 40 bits, scaled by 2^-j: exact in the format.
            const std::uint64_t odd = (random.engine()() >> 24) | 1;
            Mpfr exact;
            mpfr_set_uj_2exp(exact, odd, -j, MPFR_RNDN);  // unsigned long has 32 bits on Windows
            const Extended value = FromMpfr(exact);
            // The expansion's last digit is its 5; ask for one digit fewer.
            const int length = static_cast<int>(
                CutOffDigits(AsLongDouble(value), 12'000).digits.find_last_not_of('0') + 1);
            if (length < 3) continue;
            ++ties;
            for (const Extended& x : {value, NextBelow(value), NextAbove(value)}) {
                ExpectSameAsPrintf(x, length - 1);
            }
        }
    }
    EXPECT_GT(ties, 1000);
}

// Up to 18 digits of values within 54 decades of 10^count are found by multiplying or dividing
// by powers of 5, which needs the decimal exponent beforehand; it is estimated from the binary
// one and may come out one too low. Powers of ten and their neighbours lie right at the decades,
// and from 10^-75 to 10^75 they cover that shortcut and both of its edges for every number of
// digits.
TEST(LeadingDecimalDigits, AroundPowersOfTenAgreeWithPrintf) {
    if constexpr (!kLongDoubleHoldsTheFormat) GTEST_SKIP() << "long double is narrower here";
    for (long j = -75; j <= 75; ++j) {
        Mpfr power;
        mpfr_set_ui(power, 10, MPFR_RNDN);
        mpfr_pow_si(power, power, j, MPFR_RNDN);
        const Extended nearest = FromMpfr(power);
        for (const Extended& x : {nearest, NextBelow(nearest), NextAbove(nearest)}) {
            for (int count = 2; count <= 19; ++count) ExpectSameAsPrintf(x, count);
        }
    }
}

// The MPFR settings of the code around it are left alone: a narrow exponent range that cannot
// hold the value, and flags raised before.
TEST(LeadingDecimalDigits, KeepsTheCallersMpfrSettings) {
    const Extended largest = LargestFinite();  // made before the range narrows
    const Extended smallest = SmallestSubnormal();
    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_clear_flags();
    mpfr_set_divby0();
    const DecimalDigits huge = DigitsOf(largest, 21, DigitRounding::ToNearestEven);
    const DecimalDigits tiny = DigitsOf(smallest, 21, DigitRounding::TowardZero);
    EXPECT_EQ(mpfr_get_emin(), -1073);
    EXPECT_EQ(mpfr_get_emax(), 1024);
    EXPECT_EQ(mpfr_flags_save(), MPFR_FLAGS_DIVBY0);
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    mpfr_clear_flags();
    EXPECT_EQ(huge.digits, "118973149535723176502");
    EXPECT_EQ(tiny.digits, "364519953188247460252");
}

}  // namespace
}  // namespace newtonroot::testing
