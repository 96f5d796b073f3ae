// Exact conversions between Extended and MPFR numbers: for the decimal digits of values, the
// command line's accuracy view and the tests.
//
// Each function exists for both implementations of Extended, so that tests can also set the two
// side by side; the one that makes an Extended takes the type as a template argument, which
// defaults to the Extended of the build.
#pragma once

#include <type_traits>

#include "extended.h"
#include "extended_mpfr.h"

namespace newtonroot {

// Sets `out` to x exactly (out's precision must be at least 64).
inline void ToMpfr(mpfr_ptr out, long double x) { mpfr_set_ld(out, x, MPFR_RNDN); }
inline void ToMpfr(mpfr_ptr out, const mpfr_extended::Extended& x) {
    mpfr_set(out, x.Get(), MPFR_RNDN);
}

// The value of `in` as an Extended; `in` must already be rounded to the 80-bit format, which
// includes the subnormal grid. (The MPFR-based type rounds any other value correctly; the
// hardware's conversion of such a value may round twice.)
template <class T = Extended>
T FromMpfr(mpfr_srcptr in) {
    if constexpr (std::is_same_v<T, long double>) {
        return mpfr_get_ld(in, MPFR_RNDN);
    } else {
        return T::RoundedFrom(in);
    }
}

}  // namespace newtonroot
