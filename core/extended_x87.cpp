// The primitives of Extended as the x87 unit's long double.
#include "extended_x87.h"

#include <locale.h>
#include <stdlib.h>

namespace newtonroot::x87 {

bool QuotientRoundsToZero(Extended num, Extended den) {
    if (!(num < 0x1p-63L)) return false;
    if (num == 0) return true;  // checked first: ilogb(0) raises the invalid flag
    constexpr int kHalfSmallestSubnormalLog = -16446;
    return std::ilogb(num) - std::ilogb(den) + 1 <= kHalfSmallestSubnormalLog;
}

std::optional<Extended> FromDecimalText(const std::string& canonical) {
    // strtold_l with a "C" locale object: correctly rounded, keeps subnormals (unlike
    // std::from_chars, which calls them out of range), and independent of the process locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const Extended value = strtold_l(canonical.c_str(), nullptr, cLocale);
    if (IsInfinite(value)) return std::nullopt;
    return value;
}

}  // namespace newtonroot::x87
