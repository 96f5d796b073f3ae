// Extended into an MPFR number, exactly: for the decimal digits of values, the command line's
// accuracy view and plot, and the tests.
//
// The function exists for both implementations of Extended, so that tests can also set the two
// side by side.
#pragma once

#include "extended.h"
#include "extended_mpfr.h"

namespace newtonroot {

// Sets `out` to x exactly (out's precision must be at least 64).
inline void ToMpfr(mpfr_ptr out, long double x) { mpfr_set_ld(out, x, MPFR_RNDN); }
inline void ToMpfr(mpfr_ptr out, const mpfr_extended::Extended& x) {
    mpfr_set(out, x.Get(), MPFR_RNDN);
}

}  // namespace newtonroot
