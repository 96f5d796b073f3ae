// The tests of a cross build run under an emulator (qemu-user for arm64), which takes several
// times as long as the processor they are built for, and many times as long again for the
// MPFR-based type's long runs. There, the longest loops over cases run a part of them: the first
// ones of the same sequence, or every fifth degree. The build says where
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

// The step between the degrees a loop over every degree runs: 1 natively, 5 under emulation
// (1, 6, 11, 16, 21, the lowest and the highest among them).
inline constexpr std::uint16_t kDegreeStep = kUnderEmulation ? 5 : 1;

}  // namespace newtonroot::testing
