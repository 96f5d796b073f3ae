// MPFR keeps its exponent range and its flags per thread, and code of the program's own uses
// them with settings of its own (the MPFR-based Extended works in the 80-bit format's range; the
// tests compute their references in far wider ones). A scope sets what it needs and leaves the
// code around it exactly as it was.
#pragma once

#include <mpfr.h>

namespace newtonroot {

// For its lifetime, MPFR works in the range given (SetRange changes it) with all flags clear;
// afterwards the caller's range and flags are back exactly as they were.
class MpfrScope {
public:
    MpfrScope(mpfr_exp_t emin, mpfr_exp_t emax) noexcept
        : callerMin_(mpfr_get_emin()),
          callerMax_(mpfr_get_emax()),
          callerFlags_(mpfr_flags_save()) {
        SetRange(emin, emax);
        mpfr_clear_flags();
    }
    ~MpfrScope() {
        mpfr_set_emin(callerMin_);
        mpfr_set_emax(callerMax_);
        mpfr_flags_restore(callerFlags_, MPFR_FLAGS_ALL);
    }
    MpfrScope(const MpfrScope&) = delete;
    MpfrScope& operator=(const MpfrScope&) = delete;

    void SetRange(mpfr_exp_t emin, mpfr_exp_t emax) noexcept {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }

private:
    mpfr_exp_t callerMin_;
    mpfr_exp_t callerMax_;
    mpfr_flags_t callerFlags_;
};

}  // namespace newtonroot
