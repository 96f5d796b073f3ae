// Where every operation costs many times its native cost, the longest loops over cases run a
// part of them: the first ones of the same sequence, or the lowest, middle and highest degrees.
// That is so under the sanitizers, which check every memory access, and under Wine, whose heap
// makes each of MPFR's allocations slow: there a tenth of the cases run. Under qemu-user, which
// translates another processor's code and runs the integer-based Extended some 40 times slower
// than the x87 runs natively, a fortieth. The build says which (NEWTONROOT_TESTS_SIZED_DOWN, the
// divisor, tests/CMakeLists.txt); natively every case runs, and the native run of the same
// sequence is the one that carries the full count.
#pragma once

#include <cstdint>

#ifndef NEWTONROOT_TESTS_SIZED_DOWN
#define NEWTONROOT_TESTS_SIZED_DOWN 1
#endif

namespace newtonroot::testing {

inline constexpr int kSizedDownDivisor = NEWTONROOT_TESTS_SIZED_DOWN;
static_assert(kSizedDownDivisor >= 1);
inline constexpr bool kSizedDown = kSizedDownDivisor > 1;

// The number of a loop's cases to run: all of them natively, else a tenth or a fortieth (at
// least one).
constexpr int CasesToRun(int count) {
    return count / kSizedDownDivisor > 0 ? count / kSizedDownDivisor : 1;
}

// The degree after N in a loop over the degrees up to `highest`: N + 1 natively; where the tests
// are sized down N + 10, or `highest` where that lies beyond it, so that the highest degree runs
// too.
constexpr std::uint16_t NextDegree(std::uint16_t N, std::uint16_t highest) {
    if (!kSizedDown) return static_cast<std::uint16_t>(N + 1);
    return N < highest && N + 10 > highest ? highest : static_cast<std::uint16_t>(N + 10);
}

}  // namespace newtonroot::testing
