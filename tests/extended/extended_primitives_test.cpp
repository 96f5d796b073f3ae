// The primitives of the MPFR-based Extended against those of the hardware's long double, and
// the promise that the MPFR type leaves MPFR's settings to the code around it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact_yardstick.h"
#include "extended_mpfr.h"
#include "extended_x87.h"
#include "format_values.h"
#include "mpfr_bridge.h"

namespace newtonroot::testing {
namespace {

using Soft = mpfr_extended::Extended;

Soft SoftOf(long double x) { return FromLongDouble<Soft>(x); }

// Compared in MPFR, so that a value of the MPFR type off the format's grid would show.
bool SameBits(long double hard, const Soft& soft) {
    if (std::isnan(hard)) return IsNan(soft);
    Mpfr hardValue;
    mpfr_set_ld(hardValue, hard, MPFR_RNDN);
    return !IsNan(soft) && mpfr_equal_p(hardValue, soft.Get()) &&
           std::signbit(hard) == (mpfr_signbit(soft.Get()) != 0);
}

TEST(Primitives, QuotientRoundsToZeroAnswersAlikeAroundTheBoundary) {
    FormatValues values(0x5eed'0101);
    Mpfr num;
    Mpfr den;
    int yes = 0;
    for (int i = 0; i < 50'000; ++i) {
        const int numE = static_cast<int>(values.Between(kLowestExponent, -40));
        const int quotientE = static_cast<int>(values.Between(-16470, -16420));
        const int denE = numE - quotientE;
        if (denE > kHighestExponent) continue;
        values.WithExponent(num, numE, false);
        values.WithExponent(den, denE, false);
        const long double hardNum = mpfr_get_ld(num, MPFR_RNDN);
        const long double hardDen = mpfr_get_ld(den, MPFR_RNDN);
        const bool hard = x87::QuotientRoundsToZero(hardNum, hardDen);
        ASSERT_EQ(hard, mpfr_extended::QuotientRoundsToZero(SoftOf(hardNum), SoftOf(hardDen)))
            << Bits(hardNum) << " / " << Bits(hardDen);
        if (hard) {
            ++yes;
            ASSERT_EQ(hardNum / hardDen, 0.0L) << Bits(hardNum) << " / " << Bits(hardDen);
        }
    }
    EXPECT_EQ(x87::QuotientRoundsToZero(0.0L, 1.0L),
              mpfr_extended::QuotientRoundsToZero(Soft(0), Soft(1)));
    EXPECT_EQ(x87::QuotientRoundsToZero(0x1p-63L, LDBL_MAX),
              mpfr_extended::QuotientRoundsToZero(SoftOf(0x1p-63L), SoftOf(LDBL_MAX)));
    EXPECT_GT(yes, 10'000);
}

// The exact decimal expansion of an MPFR number, as "[-]0.digits" and the decimal exponent.
std::string ExactDecimal(mpfr_srcptr x, long& exponent) {
    mpfr_exp_t e = 0;
    // 12000 digits hold every midpoint of the format exactly (the longest, near 2^-16446,
    // needs about 11 520), so rounding to nearest here changes nothing.
    char* digits = mpfr_get_str(nullptr, &e, 10, 12'000, x, MPFR_RNDN);
    std::string text = digits;
    mpfr_free_str(digits);
    text.erase(text.find_last_not_of('0') + 1);
    exponent = e;
    return text;
}

std::string Canonical(bool negative, const std::string& digits, long exponent) {
    return (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent);
}

void ExpectSameReading(const std::string& text, int& failures) {
    const std::optional<long double> hard = x87::FromDecimalText(text);
    const std::optional<Soft> soft = mpfr_extended::FromDecimalText(text);
    const bool same = hard.has_value() == soft.has_value() && (!hard || SameBits(*hard, *soft));
    if (!same && ++failures <= 5) {
        ADD_FAILURE() << text.substr(0, 80) << (text.size() > 80 ? "..." : "") << ": long double "
                      << (hard ? Bits(*hard) : "empty") << ", MPFR type "
                      << (soft ? Bits(*soft) : "empty");
    }
}

TEST(Primitives, FromDecimalTextRoundsShortTextsAlikeOverTheWholeRange) {
    FormatValues values(0x5eed'0103);
    int failures = 0;
    std::vector<std::string> texts = {"0.e0",
                                      "-0.e0",
                                      "27.e0",
                                      "0.5e0",
                                      "1.0e-18",
                                      "1.e4933",
                                      "1.18973149535723176502e4932",
                                      "1.e-4952",
                                      "3.6e-4951"};
    for (int i = 0; i < 20'000; ++i) {
        std::string digits;
        const auto length = values.Between(1, 30);
        for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + values.Between(0, 9));
        const auto point = static_cast<std::size_t>(values.Between(0, length));
        const std::string text = (values.Coin() ? "-" : "") + digits.substr(0, point) + "." +
                                 digits.substr(point) + "e" +
                                 std::to_string(values.Between(-4980, 4960));
        texts.push_back(text);
    }
    for (const std::string& text : texts) ExpectSameReading(text, failures);
    EXPECT_EQ(failures, 0) << "of " << texts.size();
}

// Decimal texts of the exact midpoints between neighbours of the format, normal and subnormal,
// and of the numbers just below and above them: the tie must go to the even neighbour.
TEST(Primitives, FromDecimalTextRoundsExactTiesToEvenAlike) {
    FormatValues values(0x5eed'0104);
    int failures = 0;
    int count = 0;
    Mpfr low;
    Mpfr midpoint(Precision{70});
    auto checkAround = [&](mpfr_ptr exactMidpoint) {
        long exponent = 0;
        const bool negative = mpfr_signbit(exactMidpoint) != 0;
        mpfr_abs(exactMidpoint, exactMidpoint, MPFR_RNDN);
        const std::string digits = ExactDecimal(exactMidpoint, exponent);
        std::string below = digits;
        --below.back();  // the last digit of an exact expansion is not 0
        ExpectSameReading(Canonical(negative, digits, exponent), failures);
        ExpectSameReading(Canonical(negative, below, exponent), failures);
        ExpectSameReading(Canonical(negative, digits + "1", exponent), failures);
        count += 3;
    };
    for (int i = 0; i < 600; ++i) {
        // Exponents spread over the whole range, a third of them subnormal.
        const int e = i % 3 == 0 ? static_cast<int>(values.Between(kLowestExponent, -16383))
                                 : static_cast<int>(values.Between(-16382, kHighestExponent));
        values.WithExponent(low, e, values.Coin());
        // midpoint = low + half the unit in the last place at low's size.
        const long unit = std::max<long>(e - 63, kLowestExponent);
        Mpfr half(Precision{70});
        mpfr_set_ui_2exp(half, 1, unit - 1, MPFR_RNDN);
        if (mpfr_signbit(low)) mpfr_neg(half, half, MPFR_RNDN);
        mpfr_add(midpoint, low, half, MPFR_RNDN);  // exact at 70 bits
        checkAround(midpoint);
    }
    // The top: halfway between the largest finite value and 2^16384 overflows (the even
    // neighbour is beyond the range); the bottom: half the smallest subnormal goes to zero.
    mpfr_set_ld(midpoint, LDBL_MAX, MPFR_RNDN);
    Mpfr half(Precision{70});
    mpfr_set_ui_2exp(half, 1, kHighestExponent - 64, MPFR_RNDN);
    mpfr_add(midpoint, midpoint, half, MPFR_RNDN);
    checkAround(midpoint);
    mpfr_set_ui_2exp(midpoint, 1, kLowestExponent - 1, MPFR_RNDN);
    checkAround(midpoint);
    EXPECT_EQ(failures, 0) << "of " << count;
    EXPECT_FALSE(mpfr_extended::FromDecimalText("1.2e4932").has_value());
}

TEST(Primitives, PowerStaysWithinOneUnitOfTheHardwaresPower) {
    // The MPFR type's power is correctly rounded; the C library's powl is not always, so the
    // two may differ in the last bit, and in no more.
    FormatValues values(0x5eed'0105);
    Mpfr x;
    int identical = 0;
    int total = 0;
    for (int i = 0; i < 4'000; ++i) {
        values.Anywhere(x);
        mpfr_abs(x, x, MPFR_RNDN);
        const long double hardX = mpfr_get_ld(x, MPFR_RNDN);
        const auto N = static_cast<std::uint16_t>(1 + i % 21);
        const long double hard = x87::Power(hardX, 1.0L / N);
        const Soft soft = mpfr_extended::Power(SoftOf(hardX), Soft(1) / Soft(N));
        ++total;
        if (SameBits(hard, soft)) {
            ++identical;
            continue;
        }
        const long double softValue = mpfr_get_ld(soft.Get(), MPFR_RNDN);
        ASSERT_TRUE(std::nextafter(hard, 0.0L) == softValue ||
                    std::nextafter(hard, LDBL_MAX) == softValue)
            << Bits(hardX) << " ^ 1/" << N << ": long double " << Bits(hard) << ", MPFR type "
            << Bits(soft);
    }
    RecordProperty("identical", identical);
    RecordProperty("total", total);
}

// Where the power has no value both give IEEE 754's default result: a NaN for an invalid
// operation, an infinity for a division by zero or an overflow.
TEST(Primitives, PowerFailsAndSucceedsAlike) {
    struct Case {
        long double base;
        long double exponent;
        const char* why;
    };
    const Case cases[] = {
        {-27.0L, 1.0L / 3, "negative base, fractional exponent: invalid"},
        {-4.0L, 0.5L, "invalid"},
        {-LDBL_MIN / 4, 0.5L, "a negative subnormal too"},
        {0.0L, -1.0L, "zero to a negative power: division by zero"},
        {LDBL_MAX, 2.0L, "overflow"},
        {-27.0L, 1.0L, "exponent 1: the base itself, whatever its sign"},
        {27.0L, 1.0L, ""},
        {0.0L, 0.5L, "zero"},
        {-0.0L, 0.5L, "minus zero to a positive non-integral power is +0"},
        {std::ldexp(1.0L, kLowestExponent), 0.5L, "the smallest subnormal"},
        {LDBL_MAX, 1.0L / 21, ""},
        {0x1p9000L, 1.0L, "the C library's powl flags an overflow here, yet the result is exact"},
        {-0x1p9000L, 1.0L, "likewise"},
        {0x1p5000L, 2.0L, "likewise, for a finite square"},
        {0x1p9000L, 2.0L, "a true overflow"},
    };
    for (const Case& c : cases) {
        const long double hard = x87::Power(c.base, c.exponent);
        const Soft soft = mpfr_extended::Power(SoftOf(c.base), SoftOf(c.exponent));
        EXPECT_TRUE(SameBits(hard, soft)) << Bits(c.base) << " ^ " << Bits(c.exponent) << ": "
                                          << Bits(hard) << " vs " << Bits(soft) << " " << c.why;
    }
}

// Narrower than the format in both directions, so that any operation of the MPFR type run in
// it instead of its own range would go wrong.
constexpr mpfr_exp_t kCallerMin = -1073;
constexpr mpfr_exp_t kCallerMax = 1024;

class CallerSettings : public ::testing::Test {
protected:
    void SetUp() override {
        savedMin_ = mpfr_get_emin();
        savedMax_ = mpfr_get_emax();
        mpfr_set_emin(kCallerMin);
        mpfr_set_emax(kCallerMax);
        mpfr_clear_flags();
    }
    void TearDown() override {
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
        mpfr_clear_flags();
    }
    void ExpectCallerSettingsKept(mpfr_flags_t flags, const char* after) {
        EXPECT_EQ(mpfr_get_emin(), kCallerMin) << after;
        EXPECT_EQ(mpfr_get_emax(), kCallerMax) << after;
        EXPECT_EQ(mpfr_flags_save(), flags) << after;
    }

private:
    mpfr_exp_t savedMin_ = 0;
    mpfr_exp_t savedMax_ = 0;
};

TEST_F(CallerSettings, SurviveEveryOperationOfTheMpfrType) {
    // Values made before the caller's range was narrowed would be outside it; make them here
    // from integers and text only, as the core does.
    const mpfr_flags_t callerFlags[] = {0, MPFR_FLAGS_INEXACT | MPFR_FLAGS_ERANGE};
    for (const mpfr_flags_t flags : callerFlags) {
        mpfr_flags_restore(flags, MPFR_FLAGS_ALL);
        const Soft tiny = *mpfr_extended::FromDecimalText("1.e-4940");  // subnormal
        ExpectCallerSettingsKept(flags, "FromDecimalText");
        const Soft huge = *mpfr_extended::FromDecimalText("1.e4930");
        EXPECT_FALSE(mpfr_extended::FromDecimalText("1.e5000").has_value());
        ExpectCallerSettingsKept(flags, "FromDecimalText beyond the range");
        const Soft three(3);
        EXPECT_EQ(Bits(tiny / three), Bits(x87::FromDecimalText("1.e-4940").value() / 3.0L));
        ExpectCallerSettingsKept(flags, "a subnormal quotient");
        EXPECT_EQ(Bits(huge * huge), "inf");
        ExpectCallerSettingsKept(flags, "an overflowing product");
        EXPECT_EQ(Bits(tiny * tiny), "0x0p+0");
        ExpectCallerSettingsKept(flags, "an underflowing product");
        EXPECT_TRUE(IsNan(Soft(0) / Soft(0)));
        ExpectCallerSettingsKept(flags, "0 / 0");
        EXPECT_EQ(Bits(huge + huge - huge), Bits(x87::FromDecimalText("1.e4930").value()));
        ExpectCallerSettingsKept(flags, "sums");
        EXPECT_TRUE(IsNan(mpfr_extended::Power(Soft(-27), Soft(1) / three)));
        ExpectCallerSettingsKept(flags, "a failing power");
        EXPECT_EQ(Bits(mpfr_extended::Power(tiny, Soft(1))), Bits(tiny));
        ExpectCallerSettingsKept(flags, "a power");
        const Soft nan = Soft(0) / Soft(0);
        EXPECT_FALSE(nan == nan || nan < three || nan >= three);
        EXPECT_TRUE(nan != nan);
        ExpectCallerSettingsKept(flags, "comparisons with NaN");
    }
}

}  // namespace
}  // namespace newtonroot::testing
