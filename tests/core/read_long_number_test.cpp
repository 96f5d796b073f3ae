// ReadNumber on numbers written with far more digits than any value needs: the value must still
// be the nearest Extended to the whole decimal number, checked against MPFR reading the whole
// text. The hard cases are midpoints between neighbouring values, where a single nonzero digit
// far out decides the rounding; the midpoints of the smallest values have more than eleven
// thousand significant digits of their own.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "exact_yardstick.h"
#include "mpfr_bridge.h"
#include "read_number.h"

namespace newtonroot::testing {
namespace {

std::string Shown(std::optional<Extended> value) {
    return value ? Bits(*value) : std::string("rejected");
}

// The nearest value of the 80-bit format to the decimal number in `text` ("[-]d.dde[-]d",
// any length), by MPFR with the format's exponent range and subnormals; empty beyond the range.
std::optional<Extended> MpfrReading(const std::string& text) {
    Mpfr value;
    char* end = nullptr;
    RoundToExtendedFormat(value, mpfr_strtofr(value, text.c_str(), &end, 10, MPFR_RNDN));
    EXPECT_EQ(*end, '\0') << "MPFR stopped at character " << end - text.c_str();
    if (mpfr_inf_p(value)) return std::nullopt;
    return FromMpfr(value);
}

// A decimal number 0.digits * 10^scale, the digits without leading or trailing zeros.
struct Decimal {
    std::string digits;
    long scale = 0;
};

// odd * 2^j exactly: for j < 0 it is odd * 5^-j / 10^-j.
Decimal ExactDecimal(const mpz_t odd, long j) {
    mpz_t n;
    mpz_init(n);
    long shift = 0;
    if (j >= 0) {
        mpz_mul_2exp(n, odd, static_cast<mp_bitcnt_t>(j));
    } else {
        mpz_ui_pow_ui(n, 5, static_cast<unsigned long>(-j));
        mpz_mul(n, n, odd);
        shift = j;
    }
    Decimal decimal;
    decimal.digits.resize(mpz_sizeinbase(n, 10) + 1);
    mpz_get_str(decimal.digits.data(), 10, n);
    decimal.digits.resize(decimal.digits.find('\0'));
    mpz_clear(n);
    decimal.scale = static_cast<long>(decimal.digits.size()) + shift;
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

// The whole decimal for MPFR: every digit, the point in front.
std::string MpfrText(const Decimal& d, bool negative) {
    return std::string(negative ? "-" : "") + "0." + d.digits + "e" + std::to_string(d.scale);
}

// The decimal in one of the shapes ReadNumber accepts, with the separator `integerDigits`
// digits into 0.digits (negative: zeros between) and the exponent making up for it, which must
// stay within what the shape can hold (4999).
std::string ShapedText(const Decimal& d, bool negative, long integerDigits) {
    const auto length = static_cast<long>(d.digits.size());
    std::string text = negative ? "-" : "";
    if (integerDigits <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += d.digits;
    } else if (integerDigits < length) {
        text += d.digits.substr(0, static_cast<std::size_t>(integerDigits));
        text += '.';
        text += d.digits.substr(static_cast<std::size_t>(integerDigits));
    } else {
        text += d.digits;
        text.append(static_cast<std::size_t>(integerDigits - length), '0');
    }
    const long exponent = d.scale - integerDigits;
    if (exponent != 0) text += "E" + std::to_string(exponent);
    return text;
}

// Reads the decimal in a few shapes, and checks each against MPFR's reading of the whole number.
void ExpectReadAsMpfr(const Decimal& d, bool negative) {
    const std::optional<Extended> expected = MpfrReading(MpfrText(d, negative));
    const auto length = static_cast<long>(d.digits.size());
    for (const long integerDigits : {d.scale, 1L, 0L, -7L, d.scale - 4000, length / 2}) {
        if (d.scale - integerDigits > 4999 || d.scale - integerDigits < -4999) continue;
        const std::string text = ShapedText(d, negative, integerDigits);
        SCOPED_TRACE(text.size() > 200 ? text.substr(0, 100) + "... (" +
                                             std::to_string(text.size()) + " characters)"
                                       : text);
        EXPECT_EQ(Shown(ReadNumber(text, ".")), Shown(expected));
    }
}

// The midpoint odd * 2^j between two neighbouring values, and the decimals just beside it.
struct Midpoint {
    Decimal tie;
    Decimal tieThenFarDigit;  // a 1 after `farOut` zeros: just above the tie
    Decimal belowThenNines;   // the tie's last digit one less, then `farOut` nines: just below
    Decimal tieThenZeros;     // the tie itself, written with `farOut` more zeros
};

Midpoint MidpointOf(const mpz_t odd, long j, std::size_t farOut) {
    Midpoint m;
    m.tie = ExactDecimal(odd, j);
    m.tieThenFarDigit = m.tie;
    m.tieThenFarDigit.digits += std::string(farOut, '0') + "1";
    m.belowThenNines = m.tie;
    --m.belowThenNines.digits.back();  // the last digit of a midpoint is never 0
    m.belowThenNines.digits += std::string(farOut, '9');
    m.tieThenZeros = m.tie;
    m.tieThenZeros.digits += std::string(farOut, '0');
    return m;
}

class LongMidpoints : public ::testing::Test {
protected:
    // Checks the tie and the decimals beside it against MPFR, in every sign and several shapes,
    // and that just above and just below read as two different values with the tie on one.
    void Check(const mpz_t odd, long j, std::size_t farOut) {
        const Midpoint m = MidpointOf(odd, j, farOut);
        SCOPED_TRACE("midpoint odd * 2^" + std::to_string(j) + " with " +
                     std::to_string(m.tie.digits.size()) + " significant digits, " +
                     std::to_string(farOut) + " digits out");
        for (const bool negative : {false, true}) {
            ExpectReadAsMpfr(m.tie, negative);
            ExpectReadAsMpfr(m.tieThenFarDigit, negative);
            ExpectReadAsMpfr(m.belowThenNines, negative);
            ExpectReadAsMpfr(m.tieThenZeros, negative);
        }
        // Without MPFR: the far digit and the nines decide, and the tie goes to the even value.
        const std::optional<Extended> above =
            ReadNumber(ShapedText(m.tieThenFarDigit, false, 0), ".");
        const std::optional<Extended> below =
            ReadNumber(ShapedText(m.belowThenNines, false, 0), ".");
        const std::optional<Extended> tie = ReadNumber(ShapedText(m.tie, false, 0), ".");
        ASSERT_TRUE(below.has_value());
        EXPECT_NE(Shown(above), Shown(below));
        EXPECT_TRUE(Shown(tie) == Shown(above) || Shown(tie) == Shown(below));
        EXPECT_EQ(Shown(ReadNumber(ShapedText(m.tieThenZeros, false, 0), ".")), Shown(tie));
    }
};

struct MidpointCase {
    unsigned long oddBelow2To65;  // odd = 2^65 - this
    long j;
    const char* why;
};

TEST_F(LongMidpoints, NamedMidpointsDecidedByADigitFarOut) {
    const MidpointCase cases[] = {
        {1, -16446,
         "(2^65 - 1) * 2^-16446: 11515 significant digits, the most any midpoint has; it lies "
         "below the smallest normal value, its tie goes up to it"},
        {3, -16446, "the next one down, 11515 digits as well; its tie goes down"},
        {1, 16319, "where the range ends: the tie and above are beyond it"},
        {3, 16319, "just below the end of the range"},
        {1, -1, "halfway between the two values just below 2"},
        {1, -64, "halfway between the two values just below 2^-63"},
    };
    mpz_t odd;
    mpz_init(odd);
    for (const MidpointCase& c : cases) {
        SCOPED_TRACE(c.why);
        mpz_set_ui(odd, 1);
        mpz_mul_2exp(odd, odd, 65);
        mpz_sub_ui(odd, odd, c.oddBelow2To65);
        Check(odd, c.j, 20'000);
    }
    // Half the smallest subnormal: the tie goes to zero, anything above to the smallest one.
    mpz_set_ui(odd, 1);
    Check(odd, -16446, 20'000);
    mpz_clear(odd);
}

TEST_F(LongMidpoints, ADigitAMillionPlacesOut) {
    mpz_t odd;
    mpz_init(odd);
    mpz_set_ui(odd, 1);
    mpz_mul_2exp(odd, odd, 65);
    mpz_sub_ui(odd, odd, 3);
    Check(odd, -16446, 1'000'000);
    mpz_clear(odd);
}

// Midpoints of random values all over the range, normal and subnormal.
TEST_F(LongMidpoints, RandomMidpoints) {
    std::mt19937_64 engine(0x10ad);
    std::uniform_int_distribution<long> j(-16446, 16319);
    std::uniform_int_distribution<long> nearBottom(-16446, -16300);
    std::uniform_int_distribution<std::size_t> farOut(0, 14'000);
    mpz_t odd;
    mpz_init(odd);
    for (int i = 0; i < 60; ++i) {
        // A 65-bit odd number, or a shorter one for the midpoints between subnormal values.
        const bool subnormal = i % 3 == 0;
        mpz_set_ui(odd, subnormal ? 0 : 1);
        const std::uint64_t low = engine() >> (subnormal ? engine() % 64 : 0);
        // In halves: unsigned long has 32 bits on Windows.
        for (const std::uint64_t half : {low >> 32, low & 0xFFFFFFFFu}) {
            mpz_mul_2exp(odd, odd, 32);
            mpz_add_ui(odd, odd, static_cast<unsigned long>(half));
        }
        mpz_setbit(odd, 0);
        Check(odd,
              subnormal    ? -16446
              : i % 3 == 1 ? nearBottom(engine)
                           : j(engine),
              farOut(engine));
    }
    mpz_clear(odd);
}

// Random digits, up to many thousands and some a million long, at magnitudes all over the
// range: the value is kept however the digits fall on either side of the separator.
TEST(ReadLongNumber, RandomLongDecimals) {
    std::mt19937_64 engine(0x5eed);
    std::uniform_int_distribution<long> scale(-4960, 4940);
    std::uniform_int_distribution<std::size_t> length(11'000, 13'000);
    for (int i = 0; i < 120; ++i) {
        Decimal d;
        const std::size_t digits = i % 40 == 0 ? 1'000'000 : length(engine);
        d.digits.resize(digits);
        for (char& c : d.digits) c = static_cast<char>('0' + engine() % 10);
        d.digits.front() = static_cast<char>('1' + engine() % 9);
        d.digits.back() = static_cast<char>('1' + engine() % 9);
        d.scale = scale(engine);
        ExpectReadAsMpfr(d, engine() % 2 == 0);
    }
}

// Leading zeros only move the point, however many there are.
TEST(ReadLongNumber, MillionsOfLeadingZeros) {
    const std::string zeros(1'000'000, '0');
    const std::string digits = "12345678901234567890123";
    const std::pair<std::string, std::string> cases[] = {
        // as ReadNumber reads it, and the same number for MPFR
        {zeros + digits, "0." + digits + "e23"},
        {zeros + "." + digits, "0." + digits + "e0"},
        {zeros + digits + "." + zeros, "0." + digits + "e23"},
        {"." + zeros + digits + "E4999", "0." + digits + "e-995001"},
        {zeros + "." + digits + zeros + "1E-10", "0." + digits + zeros + "1e-10"},
        {"-" + zeros + "." + std::string(4930, '0') + digits + "E-20", "-0." + digits + "e-4950"},
    };
    for (const auto& [text, same] : cases) {
        SCOPED_TRACE(same.size() > 100 ? same.substr(0, 100) : same);
        EXPECT_EQ(Shown(ReadNumber(text, ".")), Shown(MpfrReading(same)));
    }
}

}  // namespace
}  // namespace newtonroot::testing
