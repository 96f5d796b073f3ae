// NumberText, CountText and RootText: the fixed examples, and NumberText against texts rebuilt
// from MPFR's exact decimal digits, at and beside the ties of the sixteenth digit.
#include "number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "exact_yardstick.h"
#include "number_text_model.h"

namespace newtonroot::testing {
namespace {

constexpr std::string_view kPoint = ".";
constexpr std::string_view kComma = ",";
constexpr std::string_view kArabic = "\u066b";

// --- The fixed examples ------------------------------------------------------------------------

Extended CorrectlyRoundedSquareRootOf2() {
    Mpfr root;
    mpfr_sqrt_ui(root, 2, MPFR_RNDN);
    return FromMpfr(root);
}

struct TextCase {
    Extended value;
    std::string_view text;
    const char* why;
};

TEST(NumberText, Examples) {
    const TextCase cases[] = {
        {L(3.0L), "3", ""},
        {L(27.0L), "27", ""},
        {L(1.5L), "1.5", ""},
        {L(0.25L), "0.25", ""},
        {L(-0.5L), "-0.5", ""},
        {CorrectlyRoundedSquareRootOf2(), "1.4142135623731",
         "the fifteenth digit rounds up to 0, which is dropped"},
        {L(1E15L), "1E15", "sixteen digits before the point: scientific"},
        {L(1E15L - 1), "999999999999999", "fifteen: fixed"},
        {L(123456789012345.0L), "123456789012345", ""},
        {L(1E14L), "100000000000000", "zeros pad up to the point"},
        {L(0.0001L), "0.0001", "k = -3 is still fixed"},
        {L(0.000123L), "0.000123", ""},
        {L(1E-5L), "1E-5", "k = -4: scientific, with a minus but never a plus"},
        {L(0.0000123L), "1.23E-5", ""},
        {L(2E20L), "2E20", ""},
        {L(-2E20L), "-2E20", ""},
        {L(1.234567890123456789E17L), "1.23456789012346E17", ""},
        {L(1234567890123445.0L), "1.23456789012345E15",
         "exactly representable: the sixteenth digit 5 rounds up, not to even"},
        {L(1234567890123444.5L), "1.23456789012344E15", "the sixteenth digit is 4"},
        {L(100000000000000.5L), "100000000000001", "a tie rounds up"},
        {L(999999999999999.5L), "1E15", "the carry moves the value into scientific notation"},
        {L(9999999999999995.0L), "1E16", "the carry runs through every digit"},
        {L(-9999999999999994.0L), "-9.99999999999999E15", ""},
        {L(1.5E-10L), "1.5E-10", ""},
        {LargestFinite(), "1.18973149535723E4932", ""},
        {-SmallestNormal(), "-3.36210314311209E-4932", ""},
        {L(0.0L), "0", ""},
        {L(-0.0L), "0", "never -0"},
        {SmallestSubnormal(), "0", "subnormal values are shown as 0"},
        {-SmallestSubnormal(), "0", ""},
        {LargestSubnormal(), "0", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(Bits(c.value) + (c.why[0] != '\0' ? std::string(": ") + c.why : ""));
        EXPECT_EQ(NumberText(c.value, kPoint), c.text);
    }
}

TEST(NumberText, TheSeparatorIsTheOneGiven) {
    const struct {
        Extended value;
        std::string_view separator;
        std::string_view text;
    } cases[] = {
        {L(2.5L), kComma, "2,5"},
        {L(-0.0001L), kComma, "-0,0001"},
        {L(1.5E-10L), kComma, "1,5E-10"},
        {L(1E15L), kComma, "1E15"},
        {L(2.5L), kArabic, "2\u066b5"},
        {L(1.234567890123456789E17L), kArabic, "1\u066b23456789012346E17"},
        {L(-0.0L), kArabic, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value, c.separator), c.text) << Bits(c.value);
    }
}

TEST(CountText, PlainDecimal) {
    EXPECT_EQ(CountText(0), "0");
    EXPECT_EQ(CountText(7), "7");
    EXPECT_EQ(CountText(213), "213");
    EXPECT_EQ(CountText(221623), "221623");
    EXPECT_EQ(CountText(2147483647), "2147483647");
}

TEST(RootText, ImaginaryOnlyForNegativeXWithEvenDegree) {
    const struct {
        Extended root;
        Extended x;
        std::uint16_t N;
        std::string_view separator;
        std::string_view text;
        const char* why;
    } cases[] = {
        {L(-2.0L), L(-4.0L), 2, kPoint, "i * 2", "the magnitude of the root follows the prefix"},
        {L(2.0L), L(-4.0L), 2, kPoint, "i * 2", ""},
        {L(-2.0L), L(-16.0L), 4, kPoint, "i * 2", ""},
        {L(-1.5L), L(-5.0625L), 4, kComma, "i * 1,5", ""},
        {L(-3.0L), L(-27.0L), 3, kPoint, "-3", "odd degree: the plain, negative root"},
        {L(5.5L), L(30.25L), 2, kComma, "5,5", ""},
        {L(0.0L), L(0.0L), 2, kPoint, "0", "zero is not negative"},
        {L(0.0L), L(-0.0L), 2, kPoint, "0", "minus zero is not less than 0 either"},
        {L(0.0L), L(-27.0L), 0, kPoint, "i * 0", "0 is even"},
        {L(0.0L), L(-27.0L), 1, kPoint, "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(RootText(c.root, c.x, c.N, c.separator), c.text)
            << Bits(c.root) << ", X = " << Bits(c.x) << ", N = " << c.N;
    }
}

// --- Against MPFR's exact digits ---------------------------------------------------------------

// The text a person would write for the value (number_text_model.h).
std::string ExpectedText(Extended value, std::string_view separator) {
    return ModelNumberText(Mpfr(value), separator);
}

std::string_view AnySeparator(std::mt19937_64& engine) {
    const std::string_view separators[] = {kPoint, kComma, kArabic};
    return separators[engine() % 3];
}

TEST(NumberTextAgainstMpfr, RandomValuesOverTheNormalRange) {
    RandomExtended random(0x7e47u);
    for (int i = 0; i < 3000; ++i) {
        const int middle = kExtendedExponentBias;
        // Two in three near 1, where fixed and scientific notation meet.
        Extended value = i % 3 == 0 ? random.PositiveNormal(1, kLargestBiasedExponent)
                                    : random.PositiveNormal(middle - 60, middle + 60);
        if (random.engine()() % 2 == 0) value = -value;
        const std::string_view separator = AnySeparator(random.engine());
        EXPECT_EQ(NumberText(value, separator), ExpectedText(value, separator)) << Bits(value);
    }
}

// A value whose exact decimal digits are d1..d15 5 followed by zeros: the tie of the sixteenth
// digit. With n = d1..d15 5 an odd integer of sixteen digits, n * 10^p is exactly representable
// when its odd part n * 5^p (p >= 0), or n / 5^-p (p < 0, n a multiple of 5^-p), has 64 bits or
// fewer.
Extended SixteenthDigitTie(std::mt19937_64& engine) {
    const int p = std::uniform_int_distribution<int>(-22, 3)(engine);
    std::uint64_t powerOf5 = 1;
    for (int i = 0; i < (p < 0 ? -p : p); ++i) powerOf5 *= 5;
    Mpfr value;
    if (p >= 0) {
        // n odd and ending in 5: n = 10 * m + 5.
        const std::uint64_t m = std::uniform_int_distribution<std::uint64_t>(
            100'000'000'000'000, 999'999'999'999'999)(engine);
        mpfr_set_uj(value, (10 * m + 5) * powerOf5, MPFR_RNDN);  // below 2^64
        mpfr_mul_2si(value, value, p, MPFR_RNDN);
    } else {
        // n = a * 5^-p with a odd, so that n ends in 5; value = a / 2^-p.
        const std::uint64_t low = (1'000'000'000'000'000 + powerOf5 - 1) / powerOf5;
        const std::uint64_t high = (10'000'000'000'000'000 - 1) / powerOf5;
        std::uint64_t a = std::uniform_int_distribution<std::uint64_t>(low, high)(engine);
        if (a % 2 == 0) a = a == high ? a - 1 : a + 1;
        mpfr_set_uj(value, a, MPFR_RNDN);
        mpfr_mul_2si(value, value, p, MPFR_RNDN);
    }
    return FromMpfr(value);
}

// The tie and the value just above it round up; the value just below it rounds down. Double
// rounding (through a 17-digit or binary approximation first) or ties to even fail here.
TEST(NumberTextAgainstMpfr, AtAndBesideSixteenthDigitTies) {
    std::mt19937_64 engine(0x71e5u);
    for (int i = 0; i < 3000; ++i) {
        const Extended tie = SixteenthDigitTie(engine);
        {
            char digits[40];
            mpfr_exp_t k = 0;
            mpfr_get_str(digits, &k, 10, 30, Mpfr(tie), MPFR_RNDN);
            ASSERT_EQ(std::string(digits + 15), "500000000000000") << Bits(tie) << " is no tie";
        }
        const Extended below = NextBelow(tie);
        const Extended above = NextAbove(tie);
        const std::string_view separator = AnySeparator(engine);
        for (const Extended& sign : {L(1.0L), L(-1.0L)}) {
            SCOPED_TRACE("tie " + Bits(sign * tie));
            const std::string atTie = NumberText(sign * tie, separator);
            EXPECT_EQ(atTie, ExpectedText(sign * tie, separator));
            EXPECT_EQ(NumberText(sign * below, separator), ExpectedText(sign * below, separator));
            EXPECT_EQ(NumberText(sign * above, separator), ExpectedText(sign * above, separator));
            EXPECT_NE(NumberText(sign * below, separator), atTie) << "just below rounds down";
            EXPECT_EQ(NumberText(sign * above, separator), atTie) << "just above rounds up too";
        }
    }
}

}  // namespace
}  // namespace newtonroot::testing
