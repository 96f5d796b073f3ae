// An MPFR number that releases itself, for the exact computations beside Extended: the decimal
// digits of the command line's accuracy view and the references of the tests.
#pragma once

#include <mpfr.h>

#include "extended.h"
#include "extended_mpfr.h"
#include "mpfr_conversion.h"

namespace newtonroot {

struct Precision {
    mpfr_prec_t bits;
};

class Mpfr {
public:
    // Of the extended format's width unless told otherwise; the value is NaN until set.
    explicit Mpfr(Precision precision = {mpfr_extended::kPrecision}) {
        mpfr_init2(value_, precision.bits);
    }
    // Exactly x.
    explicit Mpfr(Extended x) : Mpfr() { ToMpfr(value_, x); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    ~Mpfr() { mpfr_clear(value_); }

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }
    operator mpfr_ptr() { return value_; }
    operator mpfr_srcptr() const { return value_; }

private:
    mpfr_t value_;
};

}  // namespace newtonroot
