// Extended's decimal reading and power function from a C library that has strtold_l and a powl
// within an ulp (glibc; the BSDs' and macOS's libc).
#include <locale.h>
#include <stdlib.h>

#include "extended_x87.h"

namespace newtonroot::x87 {

std::optional<Extended> FromDecimalText(const std::string& canonical) {
    // strtold_l with a "C" locale object: correctly rounded, keeps subnormals (unlike
    // std::from_chars, which calls them out of range), and independent of the process locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const Extended value = strtold_l(canonical.c_str(), nullptr, cLocale);
    if (IsInfinite(value)) return std::nullopt;
    return value;
}

// The C library's powl; it needs no help from the floating-point flags (see extended.h).
Extended Power(Extended base, Extended exponent) { return std::pow(base, exponent); }

}  // namespace newtonroot::x87
