// ReadNumber: the accepted shape of a number, character by character, and the value against
// MPFR's correctly rounded conversion into the 80-bit format.
#include "read_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "exact_yardstick.h"
#include "sized_down.h"

namespace newtonroot::testing {
namespace {

constexpr std::string_view kPoint = ".";
constexpr std::string_view kComma = ",";
constexpr std::string_view kArabic = "\u066b";  // two bytes in UTF-8

std::string Shown(std::optional<Extended> value) {
    return value ? Bits(*value) : std::string("rejected");
}

// --- The accepted shape ------------------------------------------------------------------------

struct AcceptedCase {
    std::string_view text;
    std::string_view separator;
    long double value;
    const char* why;
};

TEST(ReadNumberShape, AcceptsEveryPartOfTheShape) {
    const AcceptedCase cases[] = {
        {"12", kPoint, 12.0L, ""},
        {"   12  ", kPoint, 12.0L, "blanks before and after"},
        {"+12", kPoint, 12.0L, ""},
        {"-12", kPoint, -12.0L, ""},
        {"  -12 ", kPoint, -12.0L, ""},
        {"0012", kPoint, 12.0L, "leading zeros"},
        {"2.5", kPoint, 2.5L, ""},
        {"5.", kPoint, 5.0L, "empty fraction digits"},
        {".25", kPoint, 0.25L, "empty integer digits"},
        {"-.25", kPoint, -0.25L, ""},
        {".", kPoint, 0.0L, "a lone separator reads as 0"},
        {" . ", kPoint, 0.0L, ""},
        {"-.", kPoint, 0.0L, ""},
        {".e7", kPoint, 0.0L, "a lone separator with an exponent"},
        {"1e3", kPoint, 1000.0L, ""},
        {"1E+3", kPoint, 1000.0L, ""},
        {"1E-3", kPoint, 0.001L, ""},
        {"2.5e1", kPoint, 25.0L, ""},
        {"1E", kPoint, 1.0L, "an exponent without digits is 0"},
        {"1e+", kPoint, 1.0L, ""},
        {"1E-", kPoint, 1.0L, ""},
        {"7.E", kPoint, 7.0L, ""},
        {"1E499", kPoint, 1E499L, ""},
        {"1E500", kPoint, 1E500L, "the third digit is taken while the exponent is 50"},
        {"1E0000499", kPoint, 1E499L, "leading zeros keep the exponent below 500"},
        {"1E999", kPoint, 1E999L, ""},
        {"1E4932", kPoint, 1E4932L, "499 < 500, so a fourth digit is taken"},
        {"1E-4999", kPoint, 0.0L, "too small: rounds to zero, not rejected"},
        {"1.5E-4940", kPoint, 1.5E-4940L, "a subnormal value"},
        {"1.18E4932", kPoint, 1.18E4932L, "just below the largest finite value"},
        {"-1.18E4932", kPoint, -1.18E4932L, ""},
        {"0.1", kPoint, 0.1L, "rounded to nearest"},
        {"2,5", kComma, 2.5L, ""},
        {",5", kComma, 0.5L, ""},
        {",", kComma, 0.0L, ""},
        {" -2,5e1 ", kComma, -25.0L, ""},
        {"2\u066b5", kArabic, 2.5L, "a separator of two bytes"},
        {"\u066b", kArabic, 0.0L, ""},
        {"-\u066b25E1", kArabic, -2.5L, ""},
        {"12", kArabic, 12.0L, ""},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\" with separator \"" +
                     std::string(c.separator) + "\"" +
                     (c.why[0] != '\0' ? std::string(": ") + c.why : ""));
        const std::optional<Extended> value = ReadNumber(c.text, c.separator);
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(*value == L(c.value)) << Bits(*value) << " instead of " << Bits(L(c.value));
    }
}

struct RejectedCase {
    std::string_view text;
    std::string_view separator;
    const char* why;
};

TEST(ReadNumberShape, RejectsEverythingElse) {
    const RejectedCase cases[] = {
        {"", kPoint, "empty"},
        {"   ", kPoint, "blanks only"},
        {"-", kPoint, "a lone sign"},
        {"+", kPoint, ""},
        {" - ", kPoint, ""},
        {"-E5", kPoint, "a sign followed by the exponent letter"},
        {"+e", kPoint, ""},
        {"E5", kPoint, ""},
        {"e", kPoint, ""},
        {"\t12", kPoint, "tabs are not blanks"},
        {"12\t", kPoint, ""},
        {"\n12", kPoint, ""},
        {"\u00a012", kPoint, "nor is the no-break space"},
        {"1 2", kPoint, "a blank inside"},
        {"- 1", kPoint, ""},
        {"1 E5", kPoint, ""},
        {"1E 5", kPoint, ""},
        {"--1", kPoint, ""},
        {"+-1", kPoint, ""},
        {"1E+-3", kPoint, ""},
        {"1..2", kPoint, ""},
        {"1.2.3", kPoint, ""},
        {"1e3.5", kPoint, ""},
        {"1,000", kPoint, "thousands separator"},
        {"1 000", kPoint, ""},
        {"1.000,5", kComma, ""},
        {"1'000", kPoint, ""},
        {"INF", kPoint, "no words"},
        {"inf", kPoint, ""},
        {"-Infinity", kPoint, ""},
        {"NAN", kPoint, ""},
        {"nan", kPoint, ""},
        {"0x10", kPoint, "no hexadecimal"},
        {"12abc", kPoint, ""},
        {"1d", kPoint, ""},
        {"1E5000", kPoint, "after 500 the fourth exponent digit is left over"},
        {"1E5001", kPoint, ""},
        {"1E-5000", kPoint, ""},
        {"1E00005000", kPoint, ""},
        {"1E4999", kPoint, "beyond the largest finite value"},
        {"1.2E4932", kPoint, ""},
        {"-1.2E4932", kPoint, ""},
        {"2.5", kComma, "the point under a comma locale"},
        {"2,5", kPoint, "the comma under a point locale"},
        {".", kComma, ""},
        {"2.5", kArabic, ""},
        {"2,5", kArabic, ""},
        {"2\xd9", kArabic, "half of the separator"},
        {"2\xd9"
         "5",
         kArabic, ""},
        {"\u0661\u0662", kArabic, "only ASCII digits"},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\" with separator \"" +
                     std::string(c.separator) + "\"" +
                     (c.why[0] != '\0' ? std::string(": ") + c.why : ""));
        EXPECT_EQ(Shown(ReadNumber(c.text, c.separator)), "rejected");
    }
}

// --- Values against MPFR -----------------------------------------------------------------------

// A decimal number 0.digits * 10^exponent.
struct Decimal {
    std::string digits;
    long exponent;
};

// MPFR's correctly rounded value of the decimal in the 80-bit format; infinite beyond the range.
class MpfrReading {
public:
    explicit MpfrReading(const Decimal& decimal, bool negative) {
        const std::string text = std::string(negative ? "-" : "") + "0." + decimal.digits + "e" +
                                 std::to_string(decimal.exponent);
        char* end = nullptr;
        RoundToExtendedFormat(value_, mpfr_strtofr(value_, text.c_str(), &end, 10, MPFR_RNDN));
        EXPECT_EQ(*end, '\0') << "MPFR did not read " << text;
    }
    bool beyondRange() const { return mpfr_inf_p(value_) != 0; }
    Extended value() const { return FromMpfr(value_); }

private:
    Mpfr value_;
};

// The decimal as a text of ReadNumber's shape, with the separator placed `integerDigits` digits
// into 0.digits (negative: zeros between), and the exponent written to make up for it.
std::string ShapedText(const Decimal& decimal, bool negative, long integerDigits,
                       std::string_view separator, std::mt19937_64& engine) {
    const auto len = static_cast<long>(decimal.digits.size());
    std::string text(engine() % 3, ' ');
    if (negative) {
        text += '-';
    } else if (engine() % 4 == 0) {
        text += '+';
    }
    if (integerDigits <= 0) {
        if (engine() % 2 == 0) text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += decimal.digits;
    } else if (integerDigits < len) {
        text += decimal.digits.substr(0, static_cast<std::size_t>(integerDigits));
        text += separator;
        text += decimal.digits.substr(static_cast<std::size_t>(integerDigits));
    } else {
        text += decimal.digits;
        text.append(static_cast<std::size_t>(integerDigits - len), '0');
        if (engine() % 2 == 0) text += separator;
    }
    const long exponent = decimal.exponent - integerDigits;
    if (exponent != 0 || engine() % 2 == 0) {
        text += engine() % 2 == 0 ? 'E' : 'e';
        if (exponent < 0) {
            text += '-';
        } else if (engine() % 2 == 0) {
            text += '+';
        }
        text.append(engine() % 3, '0');  // leading zeros keep the exponent read so far at 0
        text += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    text.append(engine() % 3, ' ');
    return text;
}

// A text for the decimal whose written exponent stays within what the shape can hold (4999).
std::string AnyShapedText(const Decimal& decimal, bool negative, std::string_view separator,
                          std::mt19937_64& engine) {
    const auto len = static_cast<long>(decimal.digits.size());
    long integerDigits = std::uniform_int_distribution<long>(-3, len + 3)(engine);
    integerDigits = std::max(integerDigits, decimal.exponent - 4999);
    integerDigits = std::min(integerDigits, decimal.exponent + 4999);
    return ShapedText(decimal, negative, integerDigits, separator, engine);
}

// The exact decimal expansion of a value of MPFR (every binary fraction has one).
Decimal ExactDecimal(mpfr_srcptr x) {
    // x = m * 2^q with m < 2^(precision): for q < 0 the digits are those of m * 5^-q, about
    // 0.7 per binary place, and for q >= 0 those of an integer of about 0.3 digits per place.
    const long q = mpfr_get_exp(x) - static_cast<long>(mpfr_get_prec(x));
    const auto digitsNeeded = static_cast<std::size_t>(
        30 + (q < 0 ? -q * 7 / 10 : q * 31 / 100) + static_cast<long>(mpfr_get_prec(x)) * 31 / 100);
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, digitsNeeded, x, MPFR_RNDN);
    Decimal decimal{digits[0] == '-' ? digits + 1 : digits, exponent};
    mpfr_free_str(digits);
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

// The decimal plus or minus a tenth of a unit of its last digit.
Decimal JustAbove(Decimal d) {
    d.digits += '1';
    return d;
}
Decimal JustBelow(Decimal d) {
    std::size_t i = d.digits.size();
    while (d.digits[--i] == '0') d.digits[i] = '9';
    --d.digits[i];
    d.digits += '9';
    return d;
}

class ReadNumberAgainstMpfr : public ::testing::Test {
protected:
    void ExpectReadAsMpfr(const Decimal& decimal, bool negative, std::string_view separator) {
        const std::string text = AnyShapedText(decimal, negative, separator, engine_);
        SCOPED_TRACE("\"" +
                     (text.size() > 300
                          ? text.substr(0, 150) + "..." + text.substr(text.size() - 150)
                          : text) +
                     "\" with separator \"" + std::string(separator) + "\"");
        const MpfrReading expected(decimal, negative);
        const std::optional<Extended> value = ReadNumber(text, separator);
        if (expected.beyondRange()) {
            EXPECT_EQ(Shown(value), "rejected");
        } else {
            EXPECT_EQ(Shown(value), Bits(expected.value()));
        }
    }

    std::string_view AnySeparator() {
        const std::string_view separators[] = {kPoint, kComma, kArabic};
        return separators[engine_() % 3];
    }

    std::mt19937_64 engine_{0x4eadu};
};

// Random digits, up to 40 of them, at decimal magnitudes from below the smallest subnormal to
// beyond the largest finite value.
TEST_F(ReadNumberAgainstMpfr, RandomDecimalsOverTheWholeRange) {
    std::uniform_int_distribution<long> length(1, 40);
    std::uniform_int_distribution<long> magnitude(-4965, 4940);
    std::uniform_int_distribution<long> nearTop(4925, 4940);
    std::uniform_int_distribution<long> nearBottom(-4965, -4925);
    for (int i = 0; i < 3000; ++i) {
        Decimal decimal;
        const long digits = length(engine_);
        for (long j = 0; j < digits; ++j) decimal.digits += static_cast<char>('0' + engine_() % 10);
        switch (i % 4) {
            case 0:
                decimal.exponent = nearTop(engine_);
                break;
            case 1:
                decimal.exponent = nearBottom(engine_);
                break;
            default:
                decimal.exponent = magnitude(engine_);
                break;
        }
        ExpectReadAsMpfr(decimal, engine_() % 2 == 0, AnySeparator());
    }
}

// The decimal midpoint between two neighbouring values reads as the one with the even last
// bit; a tenth of a last digit below or above, as the nearer one.
TEST_F(ReadNumberAgainstMpfr, HalfwayBetweenNeighboursAndJustBeside) {
    RandomExtended random(0x7135u);
    for (int i = 0; i < CasesToRun(400); ++i) {
        // Normal values, from the bottom of the normal range to the top.
        const Extended low = i % 4 == 0   ? random.PositiveNormal(1, 200)
                             : i % 4 == 1 ? random.PositiveNormal(32566, 32765)
                                          : random.PositiveNormal(1, 32765);
        const Extended high = NextAbove(low);
        Mpfr midpoint(Precision{mpfr_extended::kPrecision + 1});
        mpfr_add(midpoint, Mpfr(low), Mpfr(high), MPFR_RNDN);  // exact at 65 bits
        mpfr_div_2ui(midpoint, midpoint, 1, MPFR_RNDN);
        const Decimal tie = ExactDecimal(midpoint);
        const bool negative = engine_() % 2 == 0;
        const std::string_view separator = AnySeparator();
        SCOPED_TRACE("between " + Bits(low) + " and " + Bits(high));
        ExpectReadAsMpfr(tie, negative, separator);
        ExpectReadAsMpfr(JustBelow(tie), negative, separator);
        ExpectReadAsMpfr(JustAbove(tie), negative, separator);

        // The same, told without MPFR's rounding: below and above go to the nearer value.
        const std::optional<Extended> justBelow =
            ReadNumber(AnyShapedText(JustBelow(tie), false, separator, engine_), separator);
        const std::optional<Extended> justAbove =
            ReadNumber(AnyShapedText(JustAbove(tie), false, separator, engine_), separator);
        EXPECT_EQ(Shown(justBelow), Bits(low));
        EXPECT_EQ(Shown(justAbove), Bits(high));
    }
}

// Subnormal values keep fewer bits; their midpoints have thousands of digits.
TEST_F(ReadNumberAgainstMpfr, HalfwayBetweenSubnormalNeighbours) {
    std::uniform_int_distribution<std::uint64_t> fraction(0, (std::uint64_t{1} << 63) - 2);
    for (int i = 0; i < 40; ++i) {
        const std::uint64_t f = i < 4 ? static_cast<std::uint64_t>(i) : fraction(engine_);
        Mpfr midpoint(Precision{80});
        mpfr_set_uj(midpoint, 2 * f + 1, MPFR_RNDN);
        mpfr_mul_2si(midpoint, midpoint, -16446, MPFR_RNDN);  // (f + 1/2) * 2^-16445
        const Decimal tie = ExactDecimal(midpoint);
        const bool negative = engine_() % 2 == 0;
        const std::string_view separator = AnySeparator();
        SCOPED_TRACE("midpoint above the subnormal with fraction " + std::to_string(f));
        ExpectReadAsMpfr(tie, negative, separator);
        ExpectReadAsMpfr(JustBelow(tie), negative, separator);
        ExpectReadAsMpfr(JustAbove(tie), negative, separator);
    }
}

// The ends of the range: half of the smallest subnormal rounds to the even zero and anything
// above it to the smallest subnormal; half an ulp above the largest finite value rounds to
// 2^16384, which is beyond the range, and anything below it to the largest finite value.
TEST_F(ReadNumberAgainstMpfr, EndsOfTheRange) {
    Mpfr halfSmallest(Precision{8});
    mpfr_set_ui_2exp(halfSmallest, 1, -16446, MPFR_RNDN);
    const Decimal bottom = ExactDecimal(halfSmallest);

    Mpfr topTie(Precision{80});
    mpfr_set_ui_2exp(topTie, 1, 16384, MPFR_RNDN);
    Mpfr halfUlp(Precision{8});
    mpfr_set_ui_2exp(halfUlp, 1, 16384 - 65, MPFR_RNDN);
    mpfr_sub(topTie, topTie, halfUlp, MPFR_RNDN);  // exact at 80 bits
    const Decimal top = ExactDecimal(topTie);

    for (const std::string_view separator : {kPoint, kComma, kArabic}) {
        for (const bool negative : {false, true}) {
            const auto read = [&](const Decimal& d) {
                return ReadNumber(AnyShapedText(d, negative, separator, engine_), separator);
            };
            const Extended sign = negative ? L(-1.0L) : L(1.0L);
            EXPECT_EQ(Shown(read(bottom)), Bits(sign * L(0.0L))) << "ties to the even zero";
            EXPECT_EQ(Shown(read(JustBelow(bottom))), Bits(sign * L(0.0L)));
            EXPECT_EQ(Shown(read(JustAbove(bottom))), Bits(sign * SmallestSubnormal()));
            EXPECT_EQ(Shown(read(top)), "rejected") << "ties to the even 2^16384, beyond range";
            EXPECT_EQ(Shown(read(JustBelow(top))), Bits(sign * LargestFinite()));
            EXPECT_EQ(Shown(read(JustAbove(top))), "rejected");
            ExpectReadAsMpfr(bottom, negative, separator);
            ExpectReadAsMpfr(JustBelow(bottom), negative, separator);
            ExpectReadAsMpfr(JustAbove(bottom), negative, separator);
            ExpectReadAsMpfr(top, negative, separator);
            ExpectReadAsMpfr(JustBelow(top), negative, separator);
            ExpectReadAsMpfr(JustAbove(top), negative, separator);
        }
    }
}

}  // namespace
}  // namespace newtonroot::testing
