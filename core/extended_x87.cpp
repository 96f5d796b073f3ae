// The primitives of Extended as the x87 unit's long double. Reading decimal text and the power
// function are in extended_x87_text_power_libc.cpp or extended_x87_text_power_mpfr.cpp.
#include "extended_x87.h"

namespace newtonroot::x87 {

bool QuotientRoundsToZero(Extended num, Extended den) {
    if (!(num < 0x1p-63L)) return false;
    if (num == 0) return true;  // checked first: ilogb(0) raises the invalid flag
    constexpr int kHalfSmallestSubnormalLog = -16446;
    return std::ilogb(num) - std::ilogb(den) + 1 <= kHalfSmallestSubnormalLog;
}

}  // namespace newtonroot::x87
