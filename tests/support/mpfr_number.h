// An MPFR number that frees itself, for the tests' working values.
#pragma once

#include <mpfr.h>

namespace newtonroot::testing {

class MpfrNumber {
public:
    // 64 bits: the width of the extended format's significand.
    explicit MpfrNumber(mpfr_prec_t precision = 64) { mpfr_init2(value_, precision); }
    ~MpfrNumber() { mpfr_clear(value_); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }
    operator mpfr_ptr() { return value_; }

private:
    mpfr_t value_;
};

}  // namespace newtonroot::testing
