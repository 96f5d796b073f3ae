// The MPFR-based Extended against the hardware's long double, one operation at a time: every
// result must carry the same bits. Operands come from the whole range, from where results turn
// subnormal, and from constructed exact ties, each with its neighbours one unit in the last
// place below and above. MPFR at high precision tells independently which cases are ties.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

// An MPFR number wide enough for any exact sum, product or quotient the tests form.
struct Wide : Mpfr {
    explicit Wide(mpfr_prec_t bits = 40000) : Mpfr(Precision{bits}) {}
};

// The same value of the format as both types; `exact` must already lie on the format's grid.
struct Pair {
    long double hard;
    Soft soft;
};

Pair PairOf(mpfr_srcptr exact) { return {mpfr_get_ld(exact, MPFR_RNDN), FromMpfr<Soft>(exact)}; }
Pair PairOf(long double x) {
    Wide wide(64);
    mpfr_set_ld(wide, x, MPFR_RNDN);
    return PairOf(wide.get());
}

// Compared in MPFR, where the hardware's value is exact and the MPFR type's is not rounded
// again: a value of the MPFR type off the format's grid must show.
bool SameBits(long double hard, const Soft& soft) {
    if (std::isnan(hard)) return IsNan(soft);
    if (IsNan(soft)) return false;
    Wide hardValue(64);
    mpfr_set_ld(hardValue, hard, MPFR_RNDN);
    return mpfr_equal_p(hardValue, soft.Get()) &&
           std::signbit(hard) == (mpfr_signbit(soft.Get()) != 0);
}

// Whether an exact value lies halfway between two neighbours of the format, subnormal grid and
// all: it is then an odd multiple of half the format's unit in the last place at its size.
bool IsFormatMidpoint(mpfr_srcptr exact) {
    if (!mpfr_regular_p(exact)) return false;
    const long lead = mpfr_get_exp(exact) - 1;  // exact lies in [2^lead, 2^(lead+1))
    if (lead > kHighestExponent) return false;
    const long unit = std::max(lead - 63, static_cast<long>(kLowestExponent));
    Wide scaled(mpfr_get_prec(exact));
    mpfr_mul_2si(scaled, exact, 1 - unit, MPFR_RNDN);  // exact, in units of half the ulp
    if (!mpfr_integer_p(scaled)) return false;
    mpfr_div_2ui(scaled, scaled, 1, MPFR_RNDN);
    return !mpfr_integer_p(scaled);
}

struct Operation {
    const char* name;
    long double (*hard)(long double, long double);
    Soft (*soft)(const Soft&, const Soft&);
    int (*exact)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
};

const Operation kOperations[] = {
    {"+", [](long double a, long double b) { return a + b; },
     [](const Soft& a, const Soft& b) { return a + b; }, mpfr_add},
    {"-", [](long double a, long double b) { return a - b; },
     [](const Soft& a, const Soft& b) { return a - b; }, mpfr_sub},
    {"*", [](long double a, long double b) { return a * b; },
     [](const Soft& a, const Soft& b) { return a * b; }, mpfr_mul},
    {"/", [](long double a, long double b) { return a / b; },
     [](const Soft& a, const Soft& b) { return a / b; }, mpfr_div},
};

const Operation& OperationNamed(const std::string& name) {
    for (const Operation& operation : kOperations) {
        if (name == operation.name) return operation;
    }
    throw std::invalid_argument(name);
}

// Applies the operation to both types and records the first few disagreements.
class OperationCheck {
public:
    explicit OperationCheck(const Operation& operation) : operation_(operation) {}

    // The MPFR type is run twice: in MPFR's default exponent range and in a caller's range
    // narrower than the format, where it must take its long way round.
    void Run(const Pair& a, const Pair& b) {
        ++count_;
        const long double hard = operation_.hard(a.hard, b.hard);
        if (std::isfinite(hard) && hard != 0 && std::fabs(hard) < LDBL_MIN) ++subnormalResults_;
        const Soft soft = operation_.soft(a.soft, b.soft);
        Expect(a, b, hard, soft, "");
        const mpfr_exp_t callerMin = mpfr_get_emin();
        const mpfr_exp_t callerMax = mpfr_get_emax();
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        const Soft softInNarrowRange = operation_.soft(a.soft, b.soft);
        mpfr_set_emin(callerMin);
        mpfr_set_emax(callerMax);
        Expect(a, b, hard, softInNarrowRange, " (caller's range narrower than the format)");
    }
    void Run(mpfr_srcptr a, mpfr_srcptr b) { Run(PairOf(a), PairOf(b)); }

    // The case itself and its neighbours one unit in the last place below and above in a.
    void RunWithNeighbours(mpfr_srcptr a, mpfr_srcptr b) {
        const Pair pa = PairOf(a);
        const Pair pb = PairOf(b);
        Run(pa, pb);
        Run(PairOf(std::nextafter(pa.hard, -LDBL_MAX)), pb);
        Run(PairOf(std::nextafter(pa.hard, LDBL_MAX)), pb);
    }

    int count() const { return count_; }
    int mismatches() const { return mismatches_; }
    int subnormalResults() const { return subnormalResults_; }

private:
    void Expect(const Pair& a, const Pair& b, long double hard, const Soft& soft,
                const char* where) {
        if (SameBits(hard, soft)) return;
        ++mismatches_;
        if (mismatches_ <= 5) {
            ADD_FAILURE() << Bits(a.hard) << " " << operation_.name << " " << Bits(b.hard)
                          << ": long double gives " << Bits(hard) << ", the MPFR type "
                          << Bits(soft) << where;
        }
    }

    const Operation& operation_;
    int count_ = 0;
    int mismatches_ = 0;
    int subnormalResults_ = 0;
};

class SingleOperations : public ::testing::TestWithParam<const char*> {
protected:
    const Operation& operation() const { return OperationNamed(GetParam()); }
    FormatValues values_{0x5eed'0001};
    Wide a_{64};
    Wide b_{64};
};

TEST_P(SingleOperations, MatchTheHardwareOnOperandsFromTheWholeRange) {
    OperationCheck check(operation());
    for (int i = 0; i < 100'000; ++i) {
        values_.Anywhere(a_);
        if (values_.Coin()) {
            values_.Anywhere(b_);
        } else {  // exponents close together: additions that round and cancel
            const long lead = mpfr_get_exp(a_) - 1;
            values_.Anywhere(b_, static_cast<int>(std::max<long>(lead - 70, kLowestExponent)),
                             static_cast<int>(std::min<long>(lead + 70, kHighestExponent)));
        }
        check.Run(a_, b_);
    }
    EXPECT_EQ(check.mismatches(), 0) << "of " << check.count();
}

TEST_P(SingleOperations, MatchTheHardwareWhereResultsTurnSubnormal) {
    OperationCheck check(operation());
    const std::string name = GetParam();
    for (int i = 0; i < 100'000; ++i) {
        // Exponents whose sum (product), difference (quotient) or common size (sum) puts the
        // result from 80 binades below to 10 above the smallest normal value.
        const int target = static_cast<int>(values_.Between(kLowestExponent - 16, -16372));
        if (name == "*" || name == "/") {
            const int ea =
                static_cast<int>(values_.Between(target + 1 - kHighestExponent, kHighestExponent));
            const int eb = name == "*" ? target - ea : ea - target;
            // Both exponents must lie in the format; ea can fall below it for a low target.
            if (ea < kLowestExponent || eb < kLowestExponent || eb > kHighestExponent) continue;
            values_.WithExponent(a_, ea, values_.Coin());
            values_.WithExponent(b_, eb, values_.Coin());
        } else {
            values_.Anywhere(a_, std::max(target, kLowestExponent), -16372);
            values_.Anywhere(b_, std::max(target, kLowestExponent), -16372);
        }
        check.Run(a_, b_);
    }
    EXPECT_EQ(check.mismatches(), 0) << "of " << check.count();
    EXPECT_GT(check.subnormalResults(), 10'000) << "the cases must reach the subnormal range";
}

// Builds operands whose exact result is M * 2^k with an odd integer M of P bits, placed where
// the format holds P - 1 bits: exactly halfway between two neighbours. Sums and products give
// ties in the normal range (P = 65), products and quotients also on the subnormal grid.
TEST_P(SingleOperations, MatchTheHardwareOnExactTiesAndTheirNeighbours) {
    const std::string name = GetParam();
    OperationCheck check(operation());
    int ties = 0;
    int subnormalTies = 0;
    Wide exact;
    for (int i = 0; i < 20'000; ++i) {
        // For + and -: a has 64 bits at unit 2^k; b is an odd number of units 2^(k-1), small
        // enough that the result mostly keeps a's leading bit: the exact result has 65 bits.
        // For *: odd factors of L and 66-L or 65-L bits; for /: an odd quotient of P bits
        // times an odd divisor, so the division is exact before rounding.
        if (name == "+" || name == "-") {
            const long k =
                static_cast<long>(values_.Between(kLowestExponent + 1, kHighestExponent - 70));
            const std::uint64_t ma = values_.Bits64() | (std::uint64_t{1} << 63);
            const std::uint64_t mb = (values_.Bits64() >> values_.Between(40, 62)) | 1;
            FormatValues::SetScaled(a_, ma, k, values_.Coin());
            FormatValues::SetScaled(b_, mb, k - 1, values_.Coin());
        } else {
            const bool subnormal = values_.Coin();
            const int bits = subnormal ? static_cast<int>(values_.Between(3, 64)) : 65;
            std::uint64_t m1 = 0;
            std::uint64_t m2 = 0;
            if (name == "*") {
                const int l1 = static_cast<int>(values_.Between(bits - 63, 63));
                const int l2 = bits + 1 - l1 - static_cast<int>(values_.Between(0, 1));
                if (l1 < 2 || l2 < 2 || l2 > 64) continue;
                m1 = (values_.Bits64() >> (64 - l1)) | (std::uint64_t{1} << (l1 - 1)) | 1;
                m2 = (values_.Bits64() >> (64 - l2)) | (std::uint64_t{1} << (l2 - 1)) | 1;
            } else {
                if (!subnormal) continue;  // quotients of 64-bit numbers never tie above
                const int quotientBits = bits;
                const int divisorBits =
                    static_cast<int>(values_.Between(1, std::max(1, 64 - quotientBits)));
                const std::uint64_t quotient = (values_.Bits64() >> (64 - quotientBits)) |
                                               (std::uint64_t{1} << (quotientBits - 1)) | 1;
                m2 = (values_.Bits64() >> (64 - divisorBits)) |
                     (std::uint64_t{1} << (divisorBits - 1)) | 1;
                m1 = quotient * m2;
            }
            // The exact result's odd significand and where its lowest bit must sit.
            // The exact result, an odd integer, and the scale that puts its lowest bit at half
            // the format's unit: on the subnormal grid that fixes the scale, in the normal range
            // (65 bits) any scale will do.
            Wide factor(64);
            mpfr_set_uj(exact, m1, MPFR_RNDN);
            mpfr_set_uj(factor, m2, MPFR_RNDN);
            (name == "*" ? mpfr_mul : mpfr_div)(exact, exact, factor, MPFR_RNDN);
            const long resultBits = mpfr_get_exp(exact);
            const long scale = resultBits <= 64
                                   ? kLowestExponent - 1
                                   : static_cast<long>(values_.Between(kLowestNormalExponent + 64,
                                                                       kHighestExponent - 64)) -
                                         (resultBits - 1);
            // Both operands well inside the normal range, so that they lie on the format's grid.
            const long splitA = static_cast<long>(
                values_.Between(std::max(-16000L, scale - 16000), std::min(16000L, scale + 16000)));
            const long scaleB = name == "*" ? scale - splitA : splitA - scale;
            FormatValues::SetScaled(a_, m1, splitA, values_.Coin());
            FormatValues::SetScaled(b_, m2, scaleB, values_.Coin());
        }
        operation().exact(exact, a_, b_, MPFR_RNDN);
        if (!IsFormatMidpoint(exact)) continue;
        ++ties;
        if (mpfr_get_exp(exact) - 1 < kLowestNormalExponent) ++subnormalTies;
        check.RunWithNeighbours(a_, b_);
    }
    EXPECT_EQ(check.mismatches(), 0) << "of " << check.count();
    EXPECT_GT(ties, 5'000) << "ties tested";
    if (name == "*" || name == "/") {
        EXPECT_GT(subnormalTies, 2'000) << "subnormal ties tested";
    }
}

INSTANTIATE_TEST_SUITE_P(PlusMinusTimesDivide, SingleOperations,
                         ::testing::Values("+", "-", "*", "/"), [](const auto& info) {
                             return std::string(info.param == std::string("+")   ? "Plus"
                                                : info.param == std::string("-") ? "Minus"
                                                : info.param == std::string("*") ? "Times"
                                                                                 : "Divide");
                         });

// The largest finite value plus half its unit in the last place is a tie whose even neighbour
// lies beyond the range: it overflows, while anything less stays finite.
TEST(SingleOperationsAtTheTop, OverflowAtTheTieAboveTheLargestValue) {
    const Pair max = PairOf(LDBL_MAX);
    const Pair halfUnit = PairOf(std::ldexp(1.0L, 16383 - 64));
    const Pair lessThanHalf = PairOf(std::ldexp(1.0L, 16383 - 64) - std::ldexp(1.0L, 16383 - 128));
    OperationCheck plus(OperationNamed("+"));
    plus.Run(max, halfUnit);
    plus.Run(max, lessThanHalf);
    plus.Run(max, max);
    OperationCheck times(OperationNamed("*"));
    times.Run(max, PairOf(2.0L));
    times.Run(max, PairOf(1.0L));
    EXPECT_EQ(plus.mismatches() + times.mismatches(), 0);
    EXPECT_TRUE(IsInfinite(max.soft + halfUnit.soft));
    EXPECT_FALSE(IsInfinite(max.soft + lessThanHalf.soft));
}

// At half the smallest subnormal the tie goes to the even zero; just above it, to the smallest
// subnormal.
TEST(SingleOperationsAtTheBottom, HalfTheSmallestSubnormalRoundsToZero) {
    const Pair smallest = PairOf(std::ldexp(1.0L, kLowestExponent));
    const Pair justAboveOne = PairOf(std::nextafter(1.0L, 2.0L));
    OperationCheck divide(OperationNamed("/"));
    divide.Run(smallest, PairOf(2.0L));
    divide.Run(smallest, PairOf(-2.0L));
    divide.Run(smallest, PairOf(std::nextafter(2.0L, 0.0L)));
    divide.Run(smallest, justAboveOne);
    OperationCheck times(OperationNamed("*"));
    times.Run(smallest, PairOf(0.5L));
    times.Run(smallest, PairOf(std::nextafter(0.5L, 1.0L)));
    times.Run(smallest, PairOf(1.5L));
    times.Run(smallest, PairOf(2.5L));
    EXPECT_EQ(divide.mismatches() + times.mismatches(), 0);
    EXPECT_EQ(Bits(smallest.soft / Soft(2)), "0x0p+0");
    EXPECT_EQ(Bits(smallest.soft / Soft(-2)), "-0x0p+0");
    EXPECT_EQ(Bits(smallest.soft * FromLongDouble<Soft>(1.5L)), "0x0.000000000000002p-16385");
}

TEST(SoftIntegers, EveryIntegerOfUpTo64BitsIsExact) {
    FormatValues values(0x5eed'0002);
    std::vector<std::int64_t> signedCases = {0,
                                             1,
                                             -1,
                                             27,
                                             std::numeric_limits<std::int64_t>::max(),
                                             std::numeric_limits<std::int64_t>::min()};
    std::vector<std::uint64_t> unsignedCases = {0, 1, std::numeric_limits<std::uint64_t>::max(),
                                                std::uint64_t{1} << 63};
    for (int i = 0; i < 1000; ++i) {
        signedCases.push_back(static_cast<std::int64_t>(values.Bits64() >> values.Between(0, 63)) *
                              (values.Coin() ? 1 : -1));
        unsignedCases.push_back(values.Bits64() >> values.Between(0, 63));
    }
    for (const std::int64_t n : signedCases) {
        EXPECT_EQ(Bits(Soft(n)), Bits(static_cast<long double>(n))) << n;
    }
    for (const std::uint64_t n : unsignedCases) {
        EXPECT_EQ(Bits(Soft(n)), Bits(static_cast<long double>(n))) << n;
    }
    EXPECT_EQ(Bits(Soft(std::uint16_t{21})), Bits(21.0L));
    EXPECT_EQ(Bits(Soft(short{-7})), Bits(-7.0L));
}

TEST(SoftComparisons, AgreeWithTheHardwareIncludingZerosInfinitiesAndNan) {
    FormatValues values(0x5eed'0003);
    Wide x(64);
    std::vector<Pair> cases = {PairOf(0.0L),
                               PairOf(-0.0L),
                               PairOf(LDBL_MAX),
                               PairOf(-LDBL_MAX),
                               PairOf(std::ldexp(1.0L, kLowestExponent)),
                               PairOf(1.0L)};
    cases.push_back({std::numeric_limits<long double>::infinity(), Soft(1) / Soft(0)});
    cases.push_back({-std::numeric_limits<long double>::infinity(), Soft(-1) / Soft(0)});
    const long double hardNan = std::numeric_limits<long double>::quiet_NaN();
    cases.push_back({hardNan, Soft(0) / Soft(0)});
    for (int i = 0; i < 200; ++i) {
        values.Anywhere(x, -16445, -16000 + 300 * (i % 100));
        cases.push_back(PairOf(x.get()));
    }
    int failures = 0;
    for (const Pair& a : cases) {
        for (const Pair& b : cases) {
            const bool hard[] = {a.hard == b.hard, a.hard != b.hard,
                                 a.hard<b.hard, a.hard <= b.hard, a.hard> b.hard, a.hard >= b.hard};
            const bool soft[] = {a.soft == b.soft, a.soft != b.soft,
                                 a.soft<b.soft, a.soft <= b.soft, a.soft> b.soft, a.soft >= b.soft};
            for (int k = 0; k < 6; ++k) {
                if (hard[k] != soft[k] && ++failures <= 5) {
                    ADD_FAILURE() << "comparison " << k << " of " << Bits(a.hard) << " and "
                                  << Bits(b.hard);
                }
            }
        }
        EXPECT_TRUE(SameBits(-a.hard, -a.soft)) << Bits(a.hard);
        EXPECT_TRUE(SameBits(std::fabs(a.hard), Abs(a.soft))) << Bits(a.hard);
        EXPECT_EQ(std::isnan(a.hard), IsNan(a.soft));
        EXPECT_EQ(std::isinf(a.hard), IsInfinite(a.soft));
        EXPECT_EQ(x87::IsBelowNormalRange(a.hard), mpfr_extended::IsBelowNormalRange(a.soft))
            << Bits(a.hard);
    }
}

// Both the text and the encoding the driver programs compare: the text as glibc prints the
// hardware value, the encoding as the hardware stores it (x86 keeps the significand in the
// first eight bytes, sign and exponent in the next two).
TEST(SoftBits, ReadExactlyAsTheHardwaresHexFormatAndMemoryImage) {
    FormatValues values(0x5eed'0004);
    Wide x(64);
    std::vector<long double> cases = {0.0L,
                                      -0.0L,
                                      1.0L,
                                      27.0L,
                                      -0.5L,
                                      LDBL_MAX,
                                      LDBL_MIN,
                                      LDBL_MIN / 2,
                                      std::ldexp(1.0L, kLowestExponent),
                                      std::numeric_limits<long double>::infinity(),
                                      -std::numeric_limits<long double>::infinity()};
    for (int i = 0; i < 20'000; ++i) {
        values.Anywhere(x);
        cases.push_back(mpfr_get_ld(x, MPFR_RNDN));
    }
    for (const long double value : cases) {
        const Soft soft = PairOf(value).soft;
        ASSERT_EQ(Bits(soft), Bits(value));
        Encoding stored;
        std::memcpy(&stored.significand, &value, 8);
        std::memcpy(&stored.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
        ASSERT_EQ(EncodingOf(soft), stored) << Bits(value);
        ASSERT_EQ(EncodingOf(value), stored) << Bits(value);
    }
}

// FromMpfr<Soft>, through which every comparison of the two types takes its operands.
TEST(SoftRounding, RoundsAnyMpfrNumberOnceToTheNearestValueOfTheFormat) {
    // mpfr_get_ld rounds once into long double, subnormals included; wide random values near
    // and inside the subnormal range, and values beyond the range, must round alike.
    FormatValues values(0x5eed'0005);
    Wide x(200);
    for (int i = 0; i < 50'000; ++i) {
        mpfr_set_uj(x, values.Bits64() | 1, MPFR_RNDN);
        mpfr_mul_2si(x, x, 64, MPFR_RNDN);
        Wide low(64);
        mpfr_set_uj(low, values.Bits64(), MPFR_RNDN);
        mpfr_add(x, x, low, MPFR_RNDN);  // 128 random bits
        mpfr_mul_2si(x, x, static_cast<long>(values.Between(-16600, 16500)) - 128, MPFR_RNDN);
        if (values.Coin()) mpfr_neg(x, x, MPFR_RNDN);
        const long double hard = mpfr_get_ld(x, MPFR_RNDN);
        const Soft soft = FromMpfr<Soft>(x);
        ASSERT_TRUE(SameBits(hard, soft)) << Bits(hard) << " vs " << Bits(soft);
    }
}

}  // namespace
}  // namespace newtonroot::testing
