// The correctly rounded power of the reference against MPFR's mpfr_pow: random inputs over the
// whole range and every degree, a table of hard cases, and the fallback forced on purpose.
#include "reciprocal_power.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "exact_yardstick.h"
#include "reference.h"
#include "sized_down.h"

namespace newtonroot::testing {
namespace {

constexpr unsigned kLowest = kLowestReciprocalPowerDegree;
constexpr unsigned kHighest = kHighestReciprocalPowerDegree;

std::string Describe(BinaryParts x) {
    char text[64];
    std::snprintf(text, sizeof text, "0x%016" PRIx64 " * 2^%d", x.significand, x.exponent);
    return text;
}

// The exact value of parts, in MPFR.
void SetParts(mpfr_ptr out, BinaryParts x) {
    mpfr_set_uj_2exp(out, x.significand, x.exponent, MPFR_RNDN);
}

// Parts of a normal MPFR value of precision 64, normalized to a 64-bit significand.
BinaryParts PartsOf(mpfr_srcptr x) {
    Mpfr scaled;
    mpfr_mul_2si(scaled, x, 64 - mpfr_get_exp(x), MPFR_RNDN);  // exact
    return {static_cast<std::uint64_t>(mpfr_get_uj(scaled, MPFR_RNDN)),
            static_cast<int>(mpfr_get_exp(x) - 64)};
}

// The yardstick: X^(1/N rounded to 64 bits) by MPFR, correctly rounded to 64 bits. The result
// is always normal in the format, so MPFR's wide default range changes nothing.
BinaryParts ByMpfrPow(BinaryParts X, unsigned N) {
    Mpfr base, exponent, result;
    SetParts(base, X);
    mpfr_set_ui(exponent, N, MPFR_RNDN);
    mpfr_ui_div(exponent, 1, exponent, MPFR_RNDN);
    mpfr_pow(result, base, exponent, MPFR_RNDN);
    return PartsOf(result);
}

// X normalized, as the function returns its results.
BinaryParts Normalized(BinaryParts X) {
    while ((X.significand >> 63) == 0) {
        X.significand <<= 1;
        --X.exponent;
    }
    return X;
}

// The format's range as parts: from the smallest subnormal 2^-16445 to below 2^16384.
constexpr int kLowestExponent = -16445;
constexpr int kHighestNormalExponent = 16383 - 63;

TEST(ReciprocalPower, ExponentIsOneOverNRoundedTo64Bits) {
    for (unsigned N = kLowest; N <= kHighest; ++N) {
        Mpfr exponent;
        mpfr_set_ui(exponent, N, MPFR_RNDN);
        mpfr_ui_div(exponent, 1, exponent, MPFR_RNDN);
        EXPECT_EQ(ReciprocalExponent(N), PartsOf(exponent)) << "N = " << N;
        // and as the core forms it, in its own arithmetic
        const Extended core = Extended(1) / Extended(N);
        EXPECT_EQ(ReciprocalExponent(N), PartsOf(Mpfr(core))) << "N = " << N;
    }
}

// Random inputs of three kinds for every degree: significand and exponent uniform over the
// whole range (subnormal significands included), values near 1 such as people type, and values
// whose significand lies near the ends of its binade.
TEST(ReciprocalPower, AgreesWithMpfrPowOnRandomInputs) {
    const int perDegree = CasesToRun(50'000);
    std::mt19937_64 engine(0x30u);
    long fallbacks = 0;
    long total = 0;
    for (unsigned N = kLowest; N <= kHighest; ++N) {
        for (int i = 0; i < perDegree; ++i) {
            BinaryParts X;
            switch (i % 3) {
                case 0:
                    X.significand = engine() >> (engine() % 64 == 0 ? engine() % 64 : 0);
                    if (X.significand == 0) X.significand = 1;
                    X.exponent = std::uniform_int_distribution<int>(kLowestExponent,
                                                                    kHighestNormalExponent)(engine);
                    // a significand short of 64 bits stands for a subnormal at the bottom only
                    if ((X.significand >> 63) == 0) X.exponent = kLowestExponent;
                    break;
                case 1:
                    X.significand = engine() | (std::uint64_t{1} << 63);
                    X.exponent = std::uniform_int_distribution<int>(-63 - 40, -63 + 40)(engine);
                    break;
                default: {
                    const std::uint64_t offset = engine() % 4096;
                    X.significand = engine() % 2 == 0 ? (std::uint64_t{1} << 63) + offset
                                                      : ~std::uint64_t{0} - offset;
                    X.exponent =
                        std::uniform_int_distribution<int>(-16445 + 63, 16383 - 63)(engine);
                    break;
                }
            }
            const ReciprocalPowerResult got = ReciprocalPowerParts(X, N);
            const BinaryParts want = ByMpfrPow(X, N);
            ++total;
            if (got.byFallback) ++fallbacks;
            if (got.value != want) {
                ADD_FAILURE() << "X = " << Describe(X) << ", N = " << N << ": "
                              << Describe(got.value) << " against mpfr_pow's " << Describe(want);
                return;
            }
        }
    }
    std::printf("%ld inputs, %ld by the fallback\n", total, fallbacks);
}

// The hard cases. Each row: X as significand and exponent, N, and what makes it hard.
struct HardCase {
    std::uint64_t significand;
    int exponent;
    unsigned N;
    const char* why;
};

// Exact powers of two are X^(1/N) exactly for N a power of 2 only; for other N, X^e for
// X = 2^(N j) lies up to 2^11 ulp away from 2^j, the effect of rounding 1/N.
constexpr HardCase kHardCases[] = {
    {0x8000000000000000, -63, 2, "X = 1"},
    {0x8000000000000000, -63, 3, "X = 1"},
    {0x8000000000000000, -63, 21, "X = 1"},
    {0x8000000000000000, -61, 2, "4, exactly 2"},
    {0xfffffffe00000001, 0, 2, "(2^32 - 1)^2, exactly 2^32 - 1"},
    {0xfffc0005fffc0001, 0, 4, "(2^16 - 1)^4: exactly 2^16 - 1"},
    {390625, 40, 8, "(2^5 * 5)^8: exactly 160"},
    {0xa3d70a3d70a3d70a, -70, 16, "0.01: no exact result, near 1 after the root"},
    {0x8000000000000000, 0, 16, "2^63: 2^(63/16), the exponent split across degrees"},
    {0x8000000000000000, 63 * 21 - 63, 21, "2^(21 * 63): 2^63 times the rounding of 1/21"},
    {0x8000000000000000, 16383 - 63, 3, "2^16383 = 2^(3 * 5461): far from 2^5461"},
    {0x8000000000000000, -16445 + 1, 5, "2^-16444"},
    {0xffffffffffffffff, 16383 - 63, 2, "the largest finite X"},
    {0xffffffffffffffff, 16383 - 63, 3, "the largest finite X"},
    {0xffffffffffffffff, 16383 - 63, 21, "the largest finite X"},
    {0x0000000000000001, -16445, 2, "the smallest subnormal"},
    {0x0000000000000001, -16445, 7, "the smallest subnormal"},
    {0x0000000000000001, -16445, 21, "the smallest subnormal"},
    {0xffffffffffffffff, -16445, 3, "the largest subnormal"},
    {0x8000000000000000, -16445 + 63, 3, "the smallest normal"},
    {0x8000000000000001, -63, 2, "1 + 2^-63: just above 1"},
    {0x8000000000000001, -63, 21, "1 + 2^-63: just above 1"},
    {0xffffffffffffffff, -64, 2, "1 - 2^-64: just below 1"},
    {0xffffffffffffffff, -64, 13, "1 - 2^-64: just below 1"},
    {0xfffffffffffffffe, -64, 21, "1 - 2^-63"},
    {0xd800000000000000, -59, 3, "27"},
};

void ExpectAgreement(BinaryParts X, unsigned N, const char* why) {
    SCOPED_TRACE("X = " + Describe(X) + ", N = " + std::to_string(N) + ": " + why);
    const BinaryParts want = ByMpfrPow(X, N);
    EXPECT_EQ(ReciprocalPowerParts(X, N).value, want)
        << Describe(ReciprocalPowerParts(X, N).value) << " against " << Describe(want);
    const ReciprocalPowerResult forced = ReciprocalPowerParts(X, N, 1.0);
    EXPECT_TRUE(forced.byFallback);
    EXPECT_EQ(forced.value, want);
}

TEST(ReciprocalPower, HardCasesAgreeWithMpfrPow) {
    for (const HardCase& c : kHardCases) ExpectAgreement({c.significand, c.exponent}, c.N, c.why);
}

// The exact results are exact: the power returns the root itself, without the fallback.
TEST(ReciprocalPower, ExactResultsNeedNoFallback) {
    const struct {
        BinaryParts X;
        unsigned N;
        BinaryParts root;
    } cases[] = {
        {{1, 0}, 3, {1, 0}},
        {{1, 0}, 21, {1, 0}},
        {{4, 0}, 2, {1, 1}},
        {{0xfffffffe00000001, 0}, 2, {0xffffffff, 0}},
        {{0xfffc0005fffc0001, 0}, 4, {0xffff, 0}},
        {{390625, 40}, 8, {160, 0}},
        {{1, 16 * 1000}, 16, {1, 1000}},
        {{1, -16384}, 4, {1, -4096}},
    };
    for (const auto& c : cases) {
        const ReciprocalPowerResult got = ReciprocalPowerParts(c.X, c.N);
        EXPECT_EQ(got.value, Normalized(c.root)) << Describe(c.X) << ", N = " << c.N;
        EXPECT_FALSE(got.byFallback) << Describe(c.X) << ", N = " << c.N;
    }
}

// Inputs whose exact power lies within 2^-20 ulp of a rounding boundary, found by
// hard_power_cases_search (MPFR alone): the significand, the exponent, N, and log2 of the
// distance in ulps as the search printed it.
struct NearBoundary {
    std::uint64_t significand;
    int exponent;
    unsigned N;
    double log2Distance;
};
constexpr NearBoundary kNearBoundaries[] = {
#include "reciprocal_power_near_boundaries.inc"
};

// Inputs whose square root lies far closer to a midpoint than the fast path's margin, found by
// reasoning rather than search: for X = 1 + k 2^-63 (k odd), sqrt X = 1 + k 2^-64 - k^2 2^-129
// + ..., a hair below the midpoint 1 + k 2^-64, about k^2 2^-66 ulp away; for X = 1 - k 2^-64,
// k^2 2^-67 ulp below 1 - k 2^-65, a midpoint of the binade below 1.
constexpr NearBoundary kSquareRootsNearMidpoints[] = {
    {0x8000000000000001, -63, 2, -66.0}, {0x8000000000000003, -63, 2, -62.8},
    {0x80000000000000ff, -63, 2, -50.0}, {0xffffffffffffffff, -64, 2, -67.0},
    {0xfffffffffffffffd, -64, 2, -63.8},
};

TEST(ReciprocalPower, InputsNearARoundingBoundaryAgreeWithMpfrPow) {
    std::vector<NearBoundary> cases(std::begin(kNearBoundaries), std::end(kNearBoundaries));
    cases.insert(cases.end(), std::begin(kSquareRootsNearMidpoints),
                 std::end(kSquareRootsNearMidpoints));
    for (const NearBoundary& c : cases) {
        ExpectAgreement({c.significand, c.exponent}, c.N, "near a rounding boundary");
        // Closer than the fast path's margin: the fallback must decide.
        if (c.log2Distance < -24.5) {
            EXPECT_TRUE(ReciprocalPowerParts({c.significand, c.exponent}, c.N).byFallback)
                << Describe(BinaryParts{c.significand, c.exponent}) << ", N = " << c.N;
        }
    }
}

// The fallback forced for every input: its value is mpfr_pow's, and so the fast path's.
TEST(ReciprocalPower, ForcedFallbackGivesTheSameValues) {
    std::mt19937_64 engine(0xfa11u);
    for (unsigned N = kLowest; N <= kHighest;
         N = NextDegree(static_cast<std::uint16_t>(N), kHighest)) {
        for (int i = 0; i < CasesToRun(500); ++i) {
            const BinaryParts X{engine() | (std::uint64_t{1} << 63),
                                std::uniform_int_distribution<int>(kLowestExponent,
                                                                   kHighestNormalExponent)(engine)};
            const ReciprocalPowerResult fast = ReciprocalPowerParts(X, N);
            const ReciprocalPowerResult forced = ReciprocalPowerParts(X, N, 1.0);
            ASSERT_TRUE(forced.byFallback);
            EXPECT_EQ(forced.value, fast.value) << Describe(X) << ", N = " << N;
            EXPECT_EQ(forced.value, ByMpfrPow(X, N)) << Describe(X) << ", N = " << N;
        }
    }
}

// Through the Extended type of the build: the reference is mpfr_pow's value, bit for bit, and
// the type's parts go in and out exactly.
TEST(ReciprocalPower, ExtendedValuesGoInAndOutExactly) {
    RandomExtended random(0x3e0u);
    for (std::uint16_t N = kLowest; N <= kHighest; N = NextDegree(N, kHighest)) {
        for (int i = 0; i < CasesToRun(300); ++i) {
            const Extended X = i % 2 == 0 ? Abs(random.Bits()) : Abs(random.LogUniform());
            if (X == Extended(0)) continue;
            int exponent = 0;
            const std::uint64_t significand = SignificandOf(X, &exponent);
            EXPECT_EQ(significand >> 63, 1u);
            Mpfr exact;
            SetParts(exact, {significand, exponent});
            EXPECT_TRUE(mpfr_equal_p(exact, Mpfr(X))) << Bits(X);
            Mpfr want;
            RoundToExtendedFormat(
                want, mpfr_pow(want, Mpfr(X), Mpfr(Extended(1) / Extended(N)), MPFR_RNDN));
            EXPECT_EQ(Bits(ReciprocalPower(X, N)), Bits(FromMpfr(want)))
                << Bits(X) << ", N = " << N;
        }
    }
}

}  // namespace
}  // namespace newtonroot::testing
