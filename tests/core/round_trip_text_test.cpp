// The 21-digit texts of the command line against MPFR's correctly rounded decimal conversion, and
// read back through the program's own reading of X.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "mpfr_bridge.h"
#include "number_text.h"
#include "read_number.h"

namespace newtonroot::testing {
namespace {

// An MPFR number of the extended format's width.
class Value {
public:
    Value() { mpfr_init2(x_, mpfr_extended::kPrecision); }
    ~Value() { mpfr_clear(x_); }
    Value(const Value& other) : Value() { mpfr_set(x_, other.x_, MPFR_RNDN); }
    Value& operator=(const Value&) = delete;
    mpfr_ptr get() { return x_; }
    mpfr_srcptr get() const { return x_; }

    // significand * 2^exponent, which must fit the format.
    static Value Of(std::uint64_t significand, long exponent) {
        Value v;
        // uintmax_t: unsigned long has 32 bits on Windows.
        mpfr_set_uj_2exp(v.x_, significand, exponent, MPFR_RNDN);
        return v;
    }

private:
    mpfr_t x_;
};

// The text MPFR's correctly rounded digits give in the trace's layout: d.ddd...E<k-1>.
std::string ExpectedText(const Value& v, const std::string& separator) {
    if (mpfr_zero_p(v.get())) return "0";
    mpfr_exp_t exponent = 0;
    char* raw = mpfr_get_str(nullptr, &exponent, 10, kRoundTripDigits, v.get(), MPFR_RNDN);
    std::string digits(raw);
    mpfr_free_str(raw);
    std::string text;
    if (digits.front() == '-') {
        text = "-";
        digits.erase(0, 1);
    }
    text += digits.substr(0, 1) + separator + digits.substr(1);
    if (exponent != 1) {
        text += 'E';
        text += std::to_string(exponent - 1);
    }
    return text;
}

void ExpectCorrectlyRoundedAndReadBack(const Value& v, const std::string& separator = ".") {
    const Extended x = FromMpfr(v.get());
    const std::string text = RoundTripText(x, separator);
    ASSERT_EQ(text, ExpectedText(v, separator)) << Bits(x);
    const std::optional<Extended> back = ReadNumber(text, separator);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(Bits(*back), Bits(x)) << text;
}

TEST(RoundTripText, RandomValuesOverTheWholeRangeMatchMpfrAndReadBack) {
    std::mt19937_64 random(20240521);
    std::uniform_int_distribution<long> exponents(-16445, 16383 - 63);
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        Value v = Value::Of(significand, exponents(random) - 1);
        if (i % 2 == 1) mpfr_neg(v.get(), v.get(), MPFR_RNDN);
        ExpectCorrectlyRoundedAndReadBack(v);
    }
}

TEST(RoundTripText, SubnormalValuesKeepTheirFewerBits) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200; ++i) {
        const int bits = 1 + static_cast<int>(random() % 63);
        const std::uint64_t significand = (random() >> (64 - bits)) | 1;
        ExpectCorrectlyRoundedAndReadBack(Value::Of(significand, -16445));
    }
    ExpectCorrectlyRoundedAndReadBack(Value::Of(1, -16445));  // the smallest of all
}

// x = m * 2^-j with odd m and 1E21 <= m * 5^j < 1E22: the exact decimal expansion of x is
// m * 5^j * 10^-j, 22 significant digits ending in 5, exactly half-way between two texts of 21
// digits. The neighbours of x lie just below and above that tie.
TEST(RoundTripText, TiesGoToEvenAndTheirNeighboursAwayFromTheTie) {
    using Wide = unsigned __int128;
    const Wide lowest = Wide{1'000'000'000'000'000'000u} * 1000u;  // 1E21
    const Wide highest = lowest * 10u - 1u;
    const Wide largestSignificand = ~std::uint64_t{0};
    std::mt19937_64 random(11);
    int ties = 0;
    Wide fivePower = 125;
    for (long j = 3; fivePower <= highest; ++j, fivePower *= 5u) {
        const Wide from = (lowest + fivePower - 1u) / fivePower;
        const Wide to = std::min(highest / fivePower, largestSignificand);
        if (from >= to) continue;
        for (int k = 0; k < 20; ++k) {
            const auto m = static_cast<std::uint64_t>(from + random() % (to - from)) | 1u;
            if (m * fivePower > highest) continue;
            const Value tie = Value::Of(m, -j);
            ExpectCorrectlyRoundedAndReadBack(tie);
            Value below(tie), above(tie);
            mpfr_nextbelow(below.get());
            mpfr_nextabove(above.get());
            ExpectCorrectlyRoundedAndReadBack(below);
            ExpectCorrectlyRoundedAndReadBack(above);
            ++ties;
        }
    }
    EXPECT_GT(ties, 400);
}

// Values a little below a power of ten whose rounding to 21 digits carries into the next decade
// (99...9|5.. becomes 10...0). Extended values are too far apart for that next to small powers,
// so they are searched among all decades: the largest value below 10^k, for every k.
TEST(RoundTripText, RoundingCarriesIntoTheNextDecade) {
    int carries = 0;
    for (long k = -4930; k <= 4931; ++k) {
        mpfr_t power;
        mpfr_init2(power, 256);
        mpfr_ui_pow_ui(power, 10, static_cast<unsigned long>(std::abs(k)), MPFR_RNDN);
        if (k < 0) mpfr_ui_div(power, 1, power, MPFR_RNDN);
        Value below;
        mpfr_set(below.get(), power, MPFR_RNDD);
        if (mpfr_equal_p(below.get(), power)) mpfr_nextbelow(below.get());
        mpfr_clear(power);

        mpfr_exp_t exponent = 0;
        char* raw = mpfr_get_str(nullptr, &exponent, 10, kRoundTripDigits, below.get(), MPFR_RNDN);
        const bool carried = exponent == k + 1;
        mpfr_free_str(raw);
        if (!carried) continue;
        SCOPED_TRACE(k);
        ExpectCorrectlyRoundedAndReadBack(below);
        ++carries;
    }
    EXPECT_GT(carries, 10);
}

TEST(RoundTripText, EdgesOfTheRangeAndSeparators) {
    struct Case {
        const char* why;
        long double value;
        std::string separator;
    };
    const Case cases[] = {
        {"largest value below 10", 0x9.fffffffffffffffp0L, "."},
        {"largest value below 1", 0x0.ffffffffffffffffp0L, "."},
        {"one", 1.0L, "."},
        {"largest finite value", 0xf.fffffffffffffffp16380L, "."},
        {"smallest normal value", 0x1p-16382L, "."},
        {"threshold 1e-18 as stored", 1e-18L, "."},
        {"multi-byte separator", 1.5L, "٫"},
        {"comma and a negative value", -1.0L / 3.0L, ","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Value v;
        ToMpfr(v.get(), FromLongDouble(c.value));
        ExpectCorrectlyRoundedAndReadBack(v, c.separator);
    }
    // 10 - 2^-60 = 9.99999999999999999913263...
    EXPECT_EQ(RoundTripText(FromLongDouble(0x9.fffffffffffffffp0L), "."), "9.99999999999999999913");
    EXPECT_EQ(RoundTripText(FromLongDouble(0.0L), "."), "0");
    EXPECT_EQ(RoundTripText(FromLongDouble(27.0L), "."), "2.70000000000000000000E1");
}

}  // namespace
}  // namespace newtonroot::testing
