// Extended's decimal reading and power function through MPFR, for Windows' C library: it has no
// strtold_l, MinGW-w64's strtold follows the C locale's decimal point, and MinGW-w64's powl is
// several ulps off for many arguments (thousands for some).
#include "extended_mpfr.h"
#include "extended_x87.h"
#include "mpfr_scope.h"

namespace newtonroot::x87 {

// MPFR reads the text correctly rounded, subnormals kept, whatever the locale.
std::optional<Extended> FromDecimalText(const std::string& canonical) {
    const std::optional<mpfr_extended::Extended> value = mpfr_extended::FromDecimalText(canonical);
    if (!value) return std::nullopt;
    return mpfr_get_ld(value->Get(), MPFR_RNDN);  // exact: the same format
}

// MPFR's power, correctly rounded to the format.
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

}  // namespace newtonroot::x87
