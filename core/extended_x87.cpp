// The primitives of Extended as the x87 unit's long double.
#include "extended_x87.h"

#if defined(_WIN32)
#include "extended_mpfr.h"
#else
#include <locale.h>
#include <stdlib.h>
#endif

namespace newtonroot::x87 {

bool QuotientRoundsToZero(Extended num, Extended den) {
    if (!(num < 0x1p-63L)) return false;
    if (num == 0) return true;  // checked first: ilogb(0) raises the invalid flag
    constexpr int kHalfSmallestSubnormalLog = -16446;
    return std::ilogb(num) - std::ilogb(den) + 1 <= kHalfSmallestSubnormalLog;
}

#if defined(_WIN32)

namespace {

// The same value in the MPFR-based format, exactly: both are the 80-bit format.
mpfr_extended::Extended InMpfrFormat(Extended x) {
    mpfr_t value;
    mpfr_init2(value, mpfr_extended::kPrecision);
    mpfr_set_ld(value, x, MPFR_RNDN);
    const mpfr_extended::Extended result = mpfr_extended::Extended::RoundedFrom(value);
    mpfr_clear(value);
    return result;
}

Extended FromMpfrFormat(const mpfr_extended::Extended& x) {
    return mpfr_get_ld(x.Get(), MPFR_RNDN);
}

}  // namespace

// Windows' C library has no strtold_l, and MinGW-w64's strtold follows the C locale's decimal
// point; MPFR reads the text correctly rounded, subnormals kept, whatever the locale.
std::optional<Extended> FromDecimalText(const std::string& canonical) {
    const std::optional<mpfr_extended::Extended> value = mpfr_extended::FromDecimalText(canonical);
    if (!value) return std::nullopt;
    return FromMpfrFormat(*value);
}

Extended Power(Extended base, Extended exponent) {
    return FromMpfrFormat(mpfr_extended::Power(InMpfrFormat(base), InMpfrFormat(exponent)));
}

#else

std::optional<Extended> FromDecimalText(const std::string& canonical) {
    // strtold_l with a "C" locale object: correctly rounded, keeps subnormals (unlike
    // std::from_chars, which calls them out of range), and independent of the process locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const Extended value = strtold_l(canonical.c_str(), nullptr, cLocale);
    if (IsInfinite(value)) return std::nullopt;
    return value;
}

#endif

}  // namespace newtonroot::x87
