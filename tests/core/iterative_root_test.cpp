// IterativeRoot: the fixed cases, the whole range against MPFR's correctly rounded root, and bit
// identity with the plain loop of the steps as written.
#include "iterative_root.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "exact_yardstick.h"

namespace newtonroot::testing {
namespace {

// Newton's result, formed by one more update from the last estimate, stays within this many
// units in the last place of the correctly rounded root, over the whole range and every degree.
// Found by sweeping; most results are correctly rounded, a few are 1 or 2 ulps off.
constexpr double kRootUlpBound = 2.0;

std::string Inputs(Extended X, std::uint16_t N) {
    return "X = " + Bits(X) + ", N = " + std::to_string(N);
}

// --- The fixed cases ---------------------------------------------------------------------------

struct FixedCase {
    long double x;
    std::uint16_t N;
    std::int32_t count;
    long double root;
    const char* why;
};

TEST(IterativeRootFixedCases, CountAndExactRoot) {
    const FixedCase cases[] = {
        {27.0L, 3, 9, 3.0L, ""},
        {1000.0L, 3, 15, 10.0L, ""},
        {-27.0L, 3, 9, -3.0L, "the sign of X is applied to the root of |X|"},
        {-4.0L, 2, 6, -2.0L, "the sign is applied even for an even degree"},
        {1.0L, 2, 0, 1.0L, "|X| = 1 passes the first residual test: nothing is counted"},
        {1.0L, 21, 0, 1.0L, ""},
        {-1.0L, 2, 0, -1.0L, ""},
        {-1.0L, 21, 0, -1.0L, ""},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(Inputs(L(c.x), c.N) + (c.why[0] != '\0' ? std::string(": ") + c.why : ""));
        std::int32_t count = -1;
        const Extended root = IterativeRoot(c.N, count, L(c.x));
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(Bits(root), Bits(L(c.root)));
    }
}

// For these the root is irrational; the iteration lands on the correctly rounded value.
TEST(IterativeRootFixedCases, CountAndCorrectlyRoundedRoot) {
    const FixedCase cases[] = {
        {27.0L, 2, 7, 0, ""},
        {2.0L, 2, 5, 0, ""},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(Inputs(L(c.x), c.N));
        std::int32_t count = -1;
        const Extended root = IterativeRoot(c.N, count, L(c.x));
        EXPECT_EQ(count, c.count);
        Mpfr exact;
        mpfr_rootn_ui(exact, Mpfr(L(c.x)), c.N, MPFR_RNDN);
        EXPECT_EQ(Bits(root), Bits(FromMpfr(exact)));
    }
}

// Zero of either sign, and a degree below 2, return positive zero at once with Count 0; Count is
// written even then.
TEST(IterativeRootFixedCases, ZeroAndDegreesBelowTwoGivePositiveZeroWithoutSteps) {
    struct Case {
        Extended x;
        std::uint16_t N;
        const char* why;
    };
    const Case cases[] = {
        {L(0.0L), 2, ""},
        {L(-0.0L), 2, "no sign is applied to the zero result"},
        {L(0.0L), 21, ""},
        {L(-0.0L), 21, ""},
        {L(0.0L), 1, "X is tested before N"},
        {L(-0.0L), 0, ""},
        {L(27.0L), 1, "N = 1 gives 0, not X"},
        {L(-27.0L), 1, "no sign is applied to the zero result"},
        {L(27.0L), 0, ""},
        {L(-1.0L), 0, ""},
        {LargestFinite(), 1, ""},
        {SmallestSubnormal(), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Inputs(c.x, c.N) + (c.why[0] != '\0' ? std::string(": ") + c.why : ""));
        std::int32_t count = 12345;
        const Extended root = IterativeRoot(c.N, count, c.x);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(Bits(root), Bits(L(0.0L)));
    }
}

// --- The whole range against MPFR --------------------------------------------------------------

enum class Spread { BitPatterns, LogUniform };

struct SweepParam {
    std::uint16_t N;
    Spread spread;
};

std::string SweepName(const ::testing::TestParamInfo<SweepParam>& info) {
    return std::string(info.param.spread == Spread::BitPatterns ? "BitPatterns" : "LogUniform") +
           "_N" + std::to_string(info.param.N);
}

class IterativeRootSweep : public ::testing::TestWithParam<SweepParam> {};

// Every run ends, raises none of the errors that would stop the program, and gives the root of
// |X| with the sign of X, close to the correctly rounded root.
TEST_P(IterativeRootSweep, WithinBoundOfCorrectlyRoundedRootWithoutErrors) {
    const SweepParam param = GetParam();
    const std::uint16_t N = param.N;
    RandomExtended random(0x5eed0000u + N * 2u + (param.spread == Spread::LogUniform ? 1u : 0u));
    std::int32_t largestCount = 0;
    double largestUlps = 0;
    for (int i = 0; i < NEWTONROOT_SWEEP_SIZE; ++i) {
        const Extended X =
            param.spread == Spread::BitPatterns ? random.Bits() : random.LogUniform();
        SCOPED_TRACE(Inputs(X, N));

        std::int32_t count = -1;
        IterationEnd end{};
        std::feclearexcept(FE_ALL_EXCEPT);
        const Extended root = IterativeRootWatched(N, count, X, UnwatchedSteps{}, end);
        const int errors = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        EXPECT_EQ(errors & FE_INVALID, 0) << "invalid operation";
        EXPECT_EQ(errors & FE_DIVBYZERO, 0) << "division by zero";
        EXPECT_EQ(errors & FE_OVERFLOW, 0) << "overflow";

        if (N < 2 || X == L(0.0L)) {
            EXPECT_EQ(count, 0);
            EXPECT_EQ(Bits(root), Bits(L(0.0L)));
            continue;
        }
        EXPECT_NE(end, IterationEnd::Immediate);
        EXPECT_EQ(count == 0, Abs(X) == L(1.0L)) << "count " << count;
        if (count > largestCount) largestCount = count;

        EXPECT_EQ(root < L(0.0L), X < L(0.0L)) << "root " << Bits(root);
        Mpfr exact;
        Mpfr magnitude(X);
        mpfr_abs(magnitude, magnitude, MPFR_RNDN);
        mpfr_rootn_ui(exact, magnitude, N, MPFR_RNDN);  // always normal for N >= 2
        const double ulps = UlpDistance(Abs(root), exact);
        if (ulps > largestUlps) largestUlps = ulps;
        EXPECT_LE(ulps, kRootUlpBound)
            << "root " << Bits(root) << ", correctly rounded " << Describe(exact) << ", ended by "
            << (end == IterationEnd::RepeatedEstimate ? "repeat" : "threshold");
    }
    RecordProperty("largest_count", largestCount);
    RecordProperty("largest_ulps", std::to_string(largestUlps));
    std::printf("N = %u: %d inputs, largest count %" PRId32 ", largest distance %.3g ulp\n",
                unsigned{N}, NEWTONROOT_SWEEP_SIZE, largestCount, largestUlps);
}

std::vector<SweepParam> AllDegreesAndSpreads() {
    std::vector<SweepParam> params;
    for (const Spread spread : {Spread::BitPatterns, Spread::LogUniform}) {
        for (std::uint16_t N = 1; N <= 21; ++N) params.push_back({N, spread});
    }
    return params;
}

INSTANTIATE_TEST_SUITE_P(WholeRange, IterativeRootSweep,
                         ::testing::ValuesIn(AllDegreesAndSpreads()), SweepName);

}  // namespace
}  // namespace newtonroot::testing
