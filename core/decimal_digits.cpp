#include "decimal_digits.h"

#include <gmp.h>

#include <algorithm>
#include <cstdlib>

#include "mpfr_conversion.h"

namespace newtonroot {

namespace {

// MPFR's widest exponent range, which holds every value of the format, subnormals included,
// for the lifetime of the object; the caller's range and flags are back afterwards.
class WidestRange {
public:
    WidestRange() noexcept
        : callerMin_(mpfr_get_emin()),
          callerMax_(mpfr_get_emax()),
          callerFlags_(mpfr_flags_save()) {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    ~WidestRange() {
        mpfr_set_emin(callerMin_);
        mpfr_set_emax(callerMax_);
        mpfr_flags_restore(callerFlags_, MPFR_FLAGS_ALL);
    }
    WidestRange(const WidestRange&) = delete;
    WidestRange& operator=(const WidestRange&) = delete;

private:
    mpfr_exp_t callerMin_;
    mpfr_exp_t callerMax_;
    mpfr_flags_t callerFlags_;
};

// An integer of GMP's that releases itself.
class Integer {
public:
    Integer() { mpz_init(value_); }
    ~Integer() { mpz_clear(value_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    operator mpz_ptr() { return value_; }

private:
    mpz_t value_;
};

// A value m * 2^q, with m a 64-bit integer, has the decimal digits of the integer m * 2^q for
// q >= 0, and of m * 5^-q for q < 0 (m * 2^q = m * 5^-q / 10^-q). For |q| up to this bound that
// integer has at most 174 digits, and GMP writes them all out in a few hundred nanoseconds,
// faster than MPFR's conversion finds the leading ones (measured: 156 against 839 ns at
// q = -61); beyond it, the integer grows to thousands of digits and MPFR's conversion, whose
// cost hardly depends on the exponent, is the faster by far.
constexpr mpfr_exp_t kShortIntegerExponent = 160;

DecimalDigits CutOffDigitsOfInteger(mpfr_srcptr value, int count) {
    Integer integer;
    const mpfr_exp_t q = mpfr_get_z_2exp(integer, value);
    if (q >= 0) {
        mpz_mul_2exp(integer, integer, static_cast<mp_bitcnt_t>(q));
    } else {
        Integer power;
        mpz_ui_pow_ui(power, 5, static_cast<unsigned long>(-q));
        mpz_mul(integer, integer, power);
    }
    DecimalDigits leading;
    leading.digits.resize(mpz_sizeinbase(integer, 10) + 2);  // room for a sign and the zero
    mpz_get_str(leading.digits.data(), 10, integer);
    leading.digits.resize(leading.digits.find('\0'));  // sizeinbase may count one digit too many
    leading.exponent = static_cast<int>(leading.digits.size() +
                                        static_cast<std::size_t>(std::min<mpfr_exp_t>(q, 0)));
    leading.digits.resize(static_cast<std::size_t>(count), '0');
    return leading;
}

DecimalDigits ConvertedDigits(mpfr_srcptr value, int count, DigitRounding rounding) {
    DecimalDigits leading;
    const auto digitCount = static_cast<std::size_t>(count);
    leading.digits.resize(digitCount + 2);  // room for a sign and the terminating zero
    mpfr_exp_t exponent = 0;
    mpfr_get_str(leading.digits.data(), &exponent, 10, digitCount, value,
                 rounding == DigitRounding::TowardZero ? MPFR_RNDZ : MPFR_RNDN);
    leading.digits.resize(digitCount);
    leading.exponent = static_cast<int>(exponent);
    return leading;
}

}  // namespace

DecimalDigits LeadingDecimalDigits(Extended positive, int count, DigitRounding rounding) {
    const WidestRange range;
    MPFR_DECL_INIT(value, 64);  // the 64 significand bits hold every value of the format
    ToMpfr(value, positive);
    const mpfr_exp_t q = mpfr_get_exp(value) - 64;
    if (rounding == DigitRounding::TowardZero && std::abs(q) <= kShortIntegerExponent) {
        return CutOffDigitsOfInteger(value, count);
    }
    return ConvertedDigits(value, count, rounding);
}

}  // namespace newtonroot
