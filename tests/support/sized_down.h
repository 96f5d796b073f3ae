// The tests of a cross build run under an emulator (qemu-user for arm64), which takes several
// times as long as the processor they are built for, and many times as long again for the
// MPFR-based type's long runs. There, the longest loops over cases run a part of them: the first
// ones of the same sequence, or the lowest, middle and highest degrees. The build says where
// (NEWTONROOT_TESTS_UNDER_EMULATION); natively every case runs.
#pragma once

#include <cstdint>

#ifndef NEWTONROOT_TESTS_UNDER_EMULATION
#define NEWTONROOT_TESTS_UNDER_EMULATION 0
#endif

namespace newtonroot::testing {

inline constexpr bool kUnderEmulation = NEWTONROOT_TESTS_UNDER_EMULATION != 0;

// The number of a loop's cases to run: all of them natively, a tenth (at least one) under
// emulation.
constexpr int CasesToRun(int count) {
    return kUnderEmulation ? (count / 10 > 0 ? count / 10 : 1) : count;
}

// The degree after N in a loop over the degrees up to `highest`: N + 1 natively; under emulation
// N + 10, or `highest` where that lies beyond it, so that the highest degree runs too.
constexpr std::uint16_t NextDegree(std::uint16_t N, std::uint16_t highest) {
    if (!kUnderEmulation) return static_cast<std::uint16_t>(N + 1);
    return N < highest && N + 10 > highest ? highest : static_cast<std::uint16_t>(N + 10);
}

}  // namespace newtonroot::testing
