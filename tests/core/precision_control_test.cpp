// The x87 unit must round to the 64-bit significand of the extended format: with another
// precision control setting every long double operation would round to 53 or 24 bits and the
// step counts would differ. Processes start there on Linux and on Windows, but a thread need
// not (on Windows, threads made by CreateThread and oneTBB's workers start at 53 bits), so every
// thread that computes sets it first, with UseFullPrecisionInThisThread.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <type_traits>
#include <vector>

#include "exact_yardstick.h"
#include "iterative_root.h"

namespace newtonroot::testing {
namespace {

#if defined(__i386__) || defined(__x86_64__)

constexpr unsigned kPrecisionControlShift = 8;
constexpr unsigned kExtendedPrecision = 0b11;  // 00: 24 bits, 10: 53 bits, 11: 64 bits
constexpr unsigned kDoublePrecision = 0b10;

unsigned PrecisionControl() {
    std::uint16_t controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    return (controlWord >> kPrecisionControlShift) & 0b11u;
}

// Sets the calling thread's precision control as a thread that starts at another precision has
// it; the rest of the control word stays.
void SetPrecisionControl(unsigned precision) {
    std::uint16_t controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    controlWord = static_cast<std::uint16_t>((controlWord & ~(0b11u << kPrecisionControlShift)) |
                                             (precision << kPrecisionControlShift));
    asm volatile("fldcw %0" : : "m"(controlWord));
}

TEST(X87PrecisionControl, MainThreadRoundsToTheExtendedSignificand) {
    EXPECT_EQ(PrecisionControl(), kExtendedPrecision);
}

struct Case {
    Extended X;
    std::uint16_t N;
};

// Used only where Extended is the hardware type; the MPFR-based build discards the test body.
[[maybe_unused]] std::vector<Case> RandomCases() {
    RandomExtended random(0x87c0u);
    std::vector<Case> cases;
    for (int i = 0; i < 400; ++i) {
        const auto N = static_cast<std::uint16_t>(2 + i % 20);
        cases.push_back({i % 2 == 0 ? random.LogUniform() : random.Bits(), N});
    }
    return cases;
}

struct Result {
    Extended root;
    std::int32_t count;
};

std::vector<Result> Roots(const std::vector<Case>& cases) {
    std::vector<Result> results;
    for (const Case& c : cases) {
        std::int32_t count = -1;
        const Extended root = IterativeRoot(c.N, count, c.X);
        results.push_back({root, count});
    }
    return results;
}

// What a thread started at 53-bit precision computes, with or without the call first.
[[maybe_unused]] std::vector<Result> RootsInThreadStartedAtDoublePrecision(
    const std::vector<Case>& cases, bool useFullPrecision, unsigned& precisionUsed) {
    std::vector<Result> results;
    std::thread worker([&] {
        SetPrecisionControl(kDoublePrecision);
        if (useFullPrecision) UseFullPrecisionInThisThread();
        precisionUsed = PrecisionControl();
        results = Roots(cases);
    });
    worker.join();
    return results;
}

// Without the call, a thread at 53 bits gives other roots: the fault the call prevents is real.
// With it, the thread's roots and counts are the main thread's, bit for bit, and those are
// within 2 ulps of MPFR's correctly rounded root.
TEST(X87PrecisionControl, WorkerStartedAtDoublePrecisionComputesAsTheMainThread) {
    if constexpr (!std::is_same_v<Extended, long double>) {
        GTEST_SKIP() << "Extended is the MPFR-based type, which the x87 unit does not round";
    } else {
        const std::vector<Case> cases = RandomCases();
        const std::vector<Result> mainThread = Roots(cases);

        unsigned precision = 0;
        const std::vector<Result> without =
            RootsInThreadStartedAtDoublePrecision(cases, false, precision);
        ASSERT_EQ(precision, kDoublePrecision);
        int changed = 0;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (Bits(without[i].root) != Bits(mainThread[i].root) ||
                without[i].count != mainThread[i].count)
                ++changed;
        }
        EXPECT_GT(changed, 0) << "53-bit precision changed no result; this test would not see it";

        const std::vector<Result> with =
            RootsInThreadStartedAtDoublePrecision(cases, true, precision);
        EXPECT_EQ(precision, kExtendedPrecision);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE("X = " + Bits(c.X) + ", N = " + std::to_string(c.N));
            EXPECT_EQ(Bits(with[i].root), Bits(mainThread[i].root));
            EXPECT_EQ(with[i].count, mainThread[i].count);
            if (c.X == FromLongDouble(0.0L)) continue;
            Mpfr exact;
            Mpfr magnitude(c.X);
            mpfr_abs(magnitude, magnitude, MPFR_RNDN);
            mpfr_rootn_ui(exact, magnitude, c.N, MPFR_RNDN);
            EXPECT_LE(UlpDistance(Abs(with[i].root), exact), 2.0)
                << "root " << Bits(with[i].root) << ", correctly rounded " << Describe(exact);
        }
        std::printf("53-bit precision changed %d of %zu results\n", changed, cases.size());
    }
}

#else

TEST(X87PrecisionControl, MainThreadRoundsToTheExtendedSignificand) {
    GTEST_SKIP() << "no x87 unit on this processor";
}

#endif

}  // namespace
}  // namespace newtonroot::testing
