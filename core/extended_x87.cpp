// The primitives of Extended as the x87 unit's long double.
#include "extended_x87.h"

#if defined(_WIN32)
#include "extended_mpfr.h"
#include "mpfr_scope.h"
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

// Windows' C library has no strtold_l, and MinGW-w64's strtold follows the C locale's decimal
// point; MPFR reads the text correctly rounded, subnormals kept, whatever the locale.
std::optional<Extended> FromDecimalText(const std::string& canonical) {
    const std::optional<mpfr_extended::Extended> value = mpfr_extended::FromDecimalText(canonical);
    if (!value) return std::nullopt;
    return mpfr_get_ld(value->Get(), MPFR_RNDN);  // exact: the same format
}

Extended Power(Extended base, Extended exponent) {
    // In the format's exponent range, so that a result beyond it overflows or rounds onto the
    // subnormal grid as the format's own operation would.
    const MpfrScope scope(mpfr_extended::kMinExponent, mpfr_extended::kMaxExponent);
    MPFR_DECL_INIT(b, mpfr_extended::kPrecision);
    MPFR_DECL_INIT(e, mpfr_extended::kPrecision);
    MPFR_DECL_INIT(result, mpfr_extended::kPrecision);
    mpfr_set_ld(b, base, MPFR_RNDN);  // exact, as are the exponent and the result below
    mpfr_set_ld(e, exponent, MPFR_RNDN);
    const int ternary = mpfr_pow(result, b, e, MPFR_RNDN);
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    return mpfr_get_ld(result, MPFR_RNDN);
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
