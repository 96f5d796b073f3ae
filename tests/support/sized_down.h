// Where every operation costs many times its native cost, the longest loops over cases run a
// part of them: the first ones of the same sequence, or the lowest, middle and highest degrees.
// That is so under an emulator (qemu-user for arm64; Wine, whose heap makes each of MPFR's
// allocations slow) and under the sanitizers, which check every memory access. The build says
// where (NEWTONROOT_TESTS_SIZED_DOWN, tests/CMakeLists.txt); natively every case runs, and the
// native run of the same sequence is the one that carries the full count.
#pragma once

#include <cstdint>

#ifndef NEWTONROOT_TESTS_SIZED_DOWN
#define NEWTONROOT_TESTS_SIZED_DOWN 0
#endif

namespace newtonroot::testing {

inline constexpr bool kSizedDown = NEWTONROOT_TESTS_SIZED_DOWN != 0;

// The number of a loop's cases to run: all of them natively, a tenth (at least one) where the
// tests are sized down.
constexpr int CasesToRun(int count) {
    return kSizedDown ? (count / 10 > 0 ? count / 10 : 1) : count;
}

// The degree after N in a loop over the degrees up to `highest`: N + 1 natively; where the tests
// are sized down N + 10, or `highest` where that lies beyond it, so that the highest degree runs
// too.
constexpr std::uint16_t NextDegree(std::uint16_t N, std::uint16_t highest) {
    if (!kSizedDown) return static_cast<std::uint16_t>(N + 1);
    return N < highest && N + 10 > highest ? highest : static_cast<std::uint16_t>(N + 10);
}

}  // namespace newtonroot::testing
