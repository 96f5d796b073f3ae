// How a run that can never reach the residual threshold ends: at the first update that
// reproduces an earlier estimate, that update counted, the result formed from it. And the
// repeat finder behind it, against brute force on sequences with every shape of tail and cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "exact_yardstick.h"
#include "first_repeat.h"
#include "iterative_root.h"
#include "plain_iterative_root.h"

namespace newtonroot::testing {
namespace {

// --- Runs that cycle ---------------------------------------------------------------------------

struct CyclingCase {
    long double x;
    std::uint16_t N;
    std::int32_t count;        // updates up to and including the first repeated estimate
    std::int32_t cycleLength;  // the repeated estimate came that many updates earlier
    long double root;          // from the plain loop, which keeps every estimate in a set
    const char* why;
};

// Found by searching small integers and short decimals; no cycle appeared below N = 10.
const CyclingCase kCyclingCases[] = {
    {2.0L, 21, 7, 1, 0x8.44b9f16454e3065p-3L, "the smallest X that cycles"},
    {3.0L, 15, 8, 1, 0x8.9ba072c83ed1bcdp-3L, ""},
    {5.0L, 13, 9, 1, 0x9.0de960fecc57bd9p-3L, ""},
    {78.0L, 12, 26, 1, 0xb.8073c0c3df5f9c7p-3L, ""},
    {224.0L, 11, 34, 1, 0xd.159188e3250668cp-3L, ""},
    {687300000000000.0L, 10, 277, 1, 0xf.3abe32e91f573eap+1L, "the smallest degree seen to cycle"},
    {74.0L, 13, 28, 2, 0xb.23c95795024e12ep-3L, "two estimates alternate"},
    {91.0L, 13, 30, 2, 0xb.51836a3626bde9ep-3L, ""},
    {1427.0L, 16, 71, 2, 0xc.98a43f0c524a62ap-3L, ""},
    {46916.0L, 17, 129, 2, 0xf.0fca9e5b050f351p-3L, ""},
    {12091.0L, 20, 124, 2, 0xc.ccd2d7ba0aeea7p-3L, ""},
    {459.0L, 21, 66, 2, 0xa.b619082dcfaa77dp-3L, ""},
    {-2.0L, 21, 7, 1, -0x8.44b9f16454e3065p-3L, "the sign of X is applied to the result"},
    {-1427.0L, 16, 71, 2, -0xc.98a43f0c524a62ap-3L, "even degree: the sign is applied too"},
    {1.18E4932L, 21, 221623, 1, 0x9.20243949032e25dp+777L,
     "near the top of the range: a long descent, then a fixed point"},
};

TEST(IterativeRootTermination, CyclingRunsEndAtTheFirstRepeatedEstimate) {
    for (const CyclingCase& c : kCyclingCases) {
        const Extended X = L(c.x);
        SCOPED_TRACE("X = " + Bits(X) + ", N = " + std::to_string(c.N) +
                     (c.why[0] != '\0' ? std::string(": ") + c.why : ""));

        std::vector<Extended> estimates{L(1.0L)};  // the start value counts as seen
        bool allAboveThreshold = true;
        bool countsInOrder = true;
        std::int32_t count = -1;
        IterationEnd end{};
        const Extended root = IterativeRootWatched(
            c.N, count, X,
            [&](const IterationStep& step) {
                countsInOrder = countsInOrder && step.count == static_cast<int>(estimates.size());
                allAboveThreshold = allAboveThreshold && step.residual > kResidualThreshold;
                estimates.push_back(step.estimate);
            },
            end);

        EXPECT_EQ(end, IterationEnd::RepeatedEstimate);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(Bits(root), Bits(L(c.root)));
        EXPECT_TRUE(countsInOrder);
        EXPECT_TRUE(allAboveThreshold) << "this run could reach the threshold after all";

        // The last estimate is the first repeat, of the estimate cycleLength updates before it.
        ASSERT_EQ(estimates.size(), static_cast<std::size_t>(c.count) + 1);
        const auto last = static_cast<std::size_t>(c.count);
        const auto cycleStart = last - static_cast<std::size_t>(c.cycleLength);
        EXPECT_EQ(Bits(estimates[last]), Bits(estimates[cycleStart]));
        std::vector<Extended> beforeLast(estimates.begin(), estimates.end() - 1);
        std::sort(beforeLast.begin(), beforeLast.end());
        EXPECT_EQ(std::adjacent_find(beforeLast.begin(), beforeLast.end()), beforeLast.end())
            << "an earlier estimate repeated already";

        std::int32_t plainCount = -1;
        const Extended plainRoot =
            PlainIterativeRoot(c.N, plainCount, X, RepeatSearch::AllEstimates);
        EXPECT_EQ(plainCount, c.count);
        EXPECT_EQ(Bits(plainRoot), Bits(root));

        std::int32_t plainRootCount = -1;
        EXPECT_EQ(Bits(IterativeRoot(c.N, plainRootCount, X)), Bits(root));
        EXPECT_EQ(plainRootCount, count);
    }
}

// --- The repeat finder against brute force -----------------------------------------------------

// A sequence x0 = start, x_{k+1} = next[x_k] over the integers 0..n-1.
struct FunctionalGraph {
    std::vector<int> next;
    int start = 0;
};

struct BruteForceRepeat {
    std::int32_t mu;      // first index on the cycle
    std::int32_t lambda;  // cycle length
};

BruteForceRepeat FindByBruteForce(const FunctionalGraph& graph) {
    std::vector<std::int32_t> firstSeen(graph.next.size(), -1);
    int x = graph.start;
    for (std::int32_t k = 0;; ++k) {
        const auto slot = static_cast<std::size_t>(x);
        if (firstSeen[slot] >= 0) return {firstSeen[slot], k - firstSeen[slot]};
        firstSeen[slot] = k;
        x = graph.next[slot];
    }
}

// Any mapping of n points into themselves.
FunctionalGraph RandomGraph(std::mt19937_64& engine, int n) {
    FunctionalGraph graph;
    std::uniform_int_distribution<int> point(0, n - 1);
    for (int i = 0; i < n; ++i) graph.next.push_back(point(engine));
    graph.start = point(engine);
    return graph;
}

// A tail of mu points leading into a cycle of lambda points, on shuffled labels, with further
// points that lead into the cycle elsewhere.
FunctionalGraph ShapedGraph(std::mt19937_64& engine, int mu, int lambda, int extra) {
    const int n = mu + lambda + extra;
    std::vector<int> label(static_cast<std::size_t>(n));
    std::iota(label.begin(), label.end(), 0);
    std::shuffle(label.begin(), label.end(), engine);
    const auto at = [&](int i) { return label[static_cast<std::size_t>(i)]; };

    FunctionalGraph graph;
    graph.next.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i + 1 < mu + lambda; ++i)
        graph.next[static_cast<std::size_t>(at(i))] = at(i + 1);
    graph.next[static_cast<std::size_t>(at(mu + lambda - 1))] = at(mu);
    std::uniform_int_distribution<int> anyEarlier(0, mu + lambda - 1);
    for (int i = mu + lambda; i < n; ++i)
        graph.next[static_cast<std::size_t>(at(i))] = at(anyEarlier(engine));
    graph.start = at(0);
    return graph;
}

// Feeds x1, x2, ... to a RepeatWatch as the iteration does, then places the first repeat as the
// iteration does, and compares with brute force.
void ExpectRepeatFound(const FunctionalGraph& graph) {
    const BruteForceRepeat truth = FindByBruteForce(graph);
    SCOPED_TRACE("mu = " + std::to_string(truth.mu) + ", lambda = " + std::to_string(truth.lambda) +
                 ", " + std::to_string(graph.next.size()) + " points");
    const auto next = [&](int x) { return graph.next[static_cast<std::size_t>(x)]; };

    RepeatWatch<int> watch(graph.start);
    int x = graph.start;
    std::int32_t k = 0;
    std::int32_t cycleLength = 0;
    while (cycleLength == 0) {
        x = next(x);
        ++k;
        cycleLength = watch.Feed(x);
        ASSERT_LE(k, 4 * (truth.mu + truth.lambda) + 4) << "no repeat reported";
    }
    // With a wrong length the walk below might never end.
    ASSERT_EQ(cycleLength, truth.lambda);
    // Brent: the saved element sits at 2^j - 1 and is compared with the next 2^j elements.
    EXPECT_LT(k, 2 * std::max(truth.mu + 1, truth.lambda) + truth.lambda) << "found late";
    if (cycleLength <= 2) {
        EXPECT_EQ(k, truth.mu + truth.lambda) << "a short cycle is seen at its first repeat";
    } else {
        EXPECT_GE(k, truth.mu + truth.lambda) << "a repeat reported before one happened";
    }

    const FirstRepeat<int> first = FirstRepeatOf(graph.start, cycleLength, next);
    EXPECT_EQ(first.index, truth.mu + truth.lambda);
    int xMu = graph.start;
    for (std::int32_t i = 0; i < truth.mu; ++i) xMu = next(xMu);
    EXPECT_EQ(first.value, xMu);
}

TEST(RepeatWatch, FindsTheFirstRepeatOfRandomMappings) {
    std::mt19937_64 engine(0xb4e47u);
    for (const int n : {1, 2, 3, 5, 10, 50, 300, 5000, 100000}) {
        for (int i = 0; i < 200; ++i) ExpectRepeatFound(RandomGraph(engine, n));
    }
}

// Long cycles and long tails, which the iteration itself has not been seen to produce.
TEST(RepeatWatch, FindsTheFirstRepeatForEveryShapeOfTailAndCycle) {
    std::mt19937_64 engine(0x7a11u);
    struct Shape {
        int mu;
        int lambda;
        const char* why;
    };
    const Shape shapes[] = {
        {0, 1, "the start is a fixed point"},
        {0, 2, ""},
        {0, 3, "the start lies on a cycle of three"},
        {1, 1, ""},
        {1, 2, ""},
        {5, 3, ""},
        {6, 7, "just below a power of two"},
        {7, 8, "at a power of two"},
        {8, 9, "just above a power of two"},
        {1000, 1, "a long tail into a fixed point"},
        {1000, 2, "a long tail into a pair"},
        {1, 1000, "a long cycle entered at once"},
        {1023, 1025, ""},
        {50000, 3, ""},
        {3, 50000, ""},
        {70000, 65537, ""},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.why);
        ExpectRepeatFound(ShapedGraph(engine, shape.mu, shape.lambda, 20));
    }
    std::uniform_int_distribution<int> length(1, 3000);
    for (int i = 0; i < 300; ++i) {
        ExpectRepeatFound(ShapedGraph(engine, length(engine) - 1, length(engine), 50));
    }
}

}  // namespace
}  // namespace newtonroot::testing
