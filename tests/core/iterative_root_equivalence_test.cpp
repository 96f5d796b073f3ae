// IterativeRoot saves work that cannot change a result: divisions whose quotient is zero or too
// small to move the update or the residual. These tests hold it to the plain loop of the steps,
// which performs every division and remembers every estimate: count and result must agree bit
// for bit, across the whole range, every degree, and runs that end on a repeated estimate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "exact_yardstick.h"
#include "iterative_root.h"
#include "plain_iterative_root.h"
#include "sized_down.h"

namespace newtonroot::testing {
namespace {

constexpr std::uint16_t kLowestDegree = 1;  // N = 1 is what the window passes with no degree
constexpr std::uint16_t kHighestDegree = 21;

struct Radicand {
    const char* name;
    Extended magnitude;
};

// The ends of the range and their neighbours, where the runs are longest and the quotients
// underflow.
std::vector<Radicand> ExtremeMagnitudes() {
    const Extended one = 1;
    return {
        {"largest finite", LargestFinite()},
        {"below largest finite", NextBelow(LargestFinite())},
        {"largest power of two", ExtendedFromFields(false, kLargestBiasedExponent, 0)},
        {"smallest normal", SmallestNormal()},
        {"above smallest normal", NextAbove(SmallestNormal())},
        {"largest subnormal", LargestSubnormal()},
        {"smallest subnormal", SmallestSubnormal()},
        {"twice smallest subnormal", ExtendedFromFields(false, 0, 2)},
        {"three smallest subnormals", ExtendedFromFields(false, 0, 3)},
        // why: around 1 the first residual test decides; one ulp either side must iterate
        {"one", one},
        {"above one", NextAbove(one)},
        {"below one", NextBelow(one)},
    };
}

std::uint16_t RandomDegree(RandomExtended& random) {
    return static_cast<std::uint16_t>(
        std::uniform_int_distribution<int>(kLowestDegree, kHighestDegree)(random.engine()));
}

// Magnitudes between 2^-20 and 2^20, a little beyond 1e-6 and 1e6, either sign: the everyday
// inputs.
Extended Everyday(RandomExtended& random) {
    const Extended x =
        random.PositiveNormal(kExtendedExponentBias - 20, kExtendedExponentBias + 19);
    return (random.engine()() & 1) != 0 ? -x : x;
}

// Runs the plain loop, IterativeRoot and a watched run (which takes the exact quotient at every
// step) and compares counts and bits; the message names the input exactly. The plain loop's
// cheap repeat search, which the benchmarks time, must agree too on these inputs.
void ExpectSameAsPlainLoop(std::uint16_t N, Extended x, const std::string& what = "") {
    std::int32_t plainCount = -1;
    const Extended plain = PlainIterativeRoot(N, plainCount, x, RepeatSearch::AllEstimates);
    std::int32_t lastTwoCount = -1;
    const Extended lastTwo = PlainIterativeRoot(N, lastTwoCount, x, RepeatSearch::LastTwo);
    std::int32_t fastCount = -1;
    const Extended fast = IterativeRoot(N, fastCount, x);
    std::int32_t watchedCount = -1;
    std::int32_t reports = 0;
    IterationEnd end{};
    const Extended watched = IterativeRootWatched(
        N, watchedCount, x, [&](const IterationStep&) { ++reports; }, end);

    const std::string input = what + " N = " + std::to_string(N) + ", X = " + Bits(x);
    EXPECT_EQ(fastCount, plainCount) << input;
    EXPECT_EQ(Bits(fast), Bits(plain)) << input << ", count " << plainCount;
    EXPECT_EQ(watchedCount, plainCount) << input << " (watched)";
    EXPECT_EQ(Bits(watched), Bits(plain)) << input << ", count " << plainCount << " (watched)";
    EXPECT_GE(reports, watchedCount) << input;
    EXPECT_EQ(lastTwoCount, plainCount) << input << " (plain loop, last two estimates)";
    EXPECT_EQ(Bits(lastTwo), Bits(plain)) << input << " (plain loop, last two estimates)";
}

TEST(IterativeRootEquivalence, ExtremesOfTheRangeInEveryDegreeAndSign) {
    for (const Radicand& radicand : ExtremeMagnitudes()) {
        for (std::uint16_t N = kLowestDegree; N <= kHighestDegree;
             N = NextDegree(N, kHighestDegree)) {
            ExpectSameAsPlainLoop(N, radicand.magnitude, radicand.name);
            ExpectSameAsPlainLoop(N, -radicand.magnitude, radicand.name);
        }
    }
}

// Within a few dozen ulps of 1 the first update can round back to exactly 1, the start value,
// while the residual is still above the threshold: that is a repeat of the start, which a watch
// that only looks at falling estimates would miss.
TEST(IterativeRootEquivalence, ValuesNextToOneInEveryDegree) {
    for (std::uint64_t ulps = 1; ulps <= 64; ++ulps) {
        const Extended above =
            ExtendedFromFields(false, kExtendedExponentBias, ulps);  // 1 + ulps * 2^-63
        const Extended below = ExtendedFromFields(
            false, kExtendedExponentBias - 1, ~std::uint64_t{0} - (ulps - 1));  // 1 - ulps * 2^-64
        for (std::uint16_t N = kLowestDegree; N <= kHighestDegree; ++N) {
            ExpectSameAsPlainLoop(N, above, "above one");
            ExpectSameAsPlainLoop(N, below, "below one");
        }
    }
}

TEST(IterativeRootEquivalence, RandomValuesOverTheWholeRange) {
    RandomExtended random(0x5eed0001);
    for (int i = 0; i < CasesToRun(600); ++i) {
        const Extended x = random.Bits();
        ExpectSameAsPlainLoop(RandomDegree(random), x);
    }
}

TEST(IterativeRootEquivalence, EverydayValuesInEveryDegree) {
    RandomExtended random(0x5eed0002);
    for (int i = 0; i < 100; ++i) {
        const Extended x = Everyday(random);
        for (std::uint16_t N = kLowestDegree; N <= kHighestDegree; ++N) ExpectSameAsPlainLoop(N, x);
    }
}

// An unwatched run stands in 0 for a quotient too small to matter. The claim behind it, checked
// one step at a time where it is tightest: for g above 1 and a quotient around the cut-off
// g * 2^-66 (from 2^-74 g to 2^-58 g), the update and the residual formed from the stand-in
// equal those formed from every division, bit for bit.
TEST(IterativeRootEquivalence, SkippedQuotientChangesNeitherUpdateNorResidual) {
    RandomExtended random(0x5eed0004);
    int substituted = 0;
    for (int i = 0; i < 20000; ++i) {
        const auto N = static_cast<std::uint16_t>(2 + i % 20);
        const unsigned divisions = N - 1u;
        // magnitude = g^N * 2^scale, rounded; the exponents keep it inside the finite range.
        const long scale = -74 + static_cast<long>(random.engine()() % 17);
        const int gExponent = 1 + static_cast<int>(random.engine()() % (16000 / N));
        const Extended g = random.PositiveNormal(kExtendedExponentBias + gExponent,
                                                 kExtendedExponentBias + gExponent);
        Mpfr power(g);
        mpfr_pow_ui(power, power, N, MPFR_RNDN);
        mpfr_mul_2si(power, power, scale, MPFR_RNDN);
        const Extended magnitude = FromMpfr(power);

        const Extended degree = N;
        const Extended degreeLess1 = N - 1;
        const Extended exact = detail::ExactQuotient(magnitude, g, divisions);
        const Extended quick = detail::ApproximateQuotient(magnitude, g, divisions);
        if (quick != exact) ++substituted;
        const std::string input = "N = " + std::to_string(N) + ", g = " + Bits(g) +
                                  ", |X| = " + Bits(magnitude) + ", e = " + Bits(exact) +
                                  ", stand-in " + Bits(quick);
        EXPECT_EQ(Bits(detail::UpdatedEstimate(g, quick, degree, degreeLess1)),
                  Bits(detail::UpdatedEstimate(g, exact, degree, degreeLess1)))
            << input;
        EXPECT_EQ(Bits(detail::Residual(g, quick)), Bits(detail::Residual(g, exact))) << input;
    }
    // why: a cut-off that never fires would pass the comparisons above without proving anything
    EXPECT_GT(substituted, 5000);
}

// Runs that never reach the threshold end on the first repeated estimate; about one everyday
// input in twenty does so at degrees 12 to 21. The search goes on until enough of them have been
// compared, and must meet cycles of length one and two, the kinds known to occur.
TEST(IterativeRootEquivalence, RunsEndingOnARepeatedEstimate) {
    constexpr int kWanted = 300;
    RandomExtended random(0x5eed0003);
    std::map<std::size_t, int> runsByCycleLength;
    int found = 0;
    int tried = 0;
    for (; found < kWanted && tried < 100 * kWanted; ++tried) {
        const Extended x = Everyday(random);
        const auto N = static_cast<std::uint16_t>(12 + tried % 10);
        std::vector<Extended> estimates{1};
        std::int32_t count = 0;
        IterationEnd end{};
        IterativeRootWatched(
            N, count, x, [&](const IterationStep& step) { estimates.push_back(step.estimate); },
            end);
        if (end != IterationEnd::RepeatedEstimate) continue;
        ++found;
        const std::size_t last = static_cast<std::size_t>(count);
        for (std::size_t earlier = last; earlier-- > 0;) {
            if (estimates[earlier] == estimates[last]) {
                ++runsByCycleLength[last - earlier];
                break;
            }
        }
        ExpectSameAsPlainLoop(N, x, "repeating");
    }
    EXPECT_EQ(found, kWanted) << "only " << found << " repeating runs among " << tried;
    EXPECT_GT(runsByCycleLength[1], 0);
    EXPECT_GT(runsByCycleLength[2], 0);
    for (const auto& [length, runs] : runsByCycleLength) {
        std::printf("cycle length %zu: %d runs (of %d tried)\n", length, runs, tried);
    }
}

// The shortcuts of IterativeRoot (divisions that can no longer change the quotient skipped,
// repeats found by comparison instead of a set) must change no bit of any count or result.
TEST(IterativeRootMatchesPlainLoop, RandomInputsOverTheWholeRange) {
    RandomExtended random(0x9a11u);
    std::uniform_int_distribution<int> degree(2, 21);
    const auto expectSame = [](Extended X, std::uint16_t N) { ExpectSameAsPlainLoop(N, X); };
    for (int i = 0; i < CasesToRun(150); ++i) {
        expectSame(random.Bits(), static_cast<std::uint16_t>(degree(random.engine())));
        expectSame(random.LogUniform(), static_cast<std::uint16_t>(degree(random.engine())));
    }
}

// Near the ends of the range the runs are longest and the quotients underflow.
TEST(IterativeRootMatchesPlainLoop, ExtremesOfTheRangeForEveryDegree) {
    const Extended extremes[] = {
        LargestFinite(),    SmallestSubnormal(), SmallestNormal(),
        LargestSubnormal(), -LargestFinite(),    -SmallestSubnormal(),
    };
    for (const Extended& X : extremes) {
        for (std::uint16_t N = 2; N <= 21; N = NextDegree(N, 21)) ExpectSameAsPlainLoop(N, X);
    }
}

}  // namespace
}  // namespace newtonroot::testing
