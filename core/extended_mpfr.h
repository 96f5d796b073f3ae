// Extended as a small value class over MPFR, for targets whose `long double` is not the 80-bit
// format: 64 significand bits, the exponent range of the 80-bit format with its subnormals, and
// every result rounded once, to nearest with ties to even, as the x87 unit does. Each operation
// rounds to 64 bits inside the 80-bit exponent range and then passes MPFR's ternary value to
// mpfr_subnormalize, which rounds a result in the subnormal range to its shorter significand
// without a second rounding error.
//
// MPFR keeps its exponent range and its flags per thread (per process where it is built without
// thread support), and other code in the same program uses MPFR with settings of its own (the
// tests compute their references in far wider ranges). So nothing is set once for good: every
// operation that rounds either runs in the caller's range where that cannot change its result
// (+, -, *, / whose result lies in the normal range, the common case) or sets the 80-bit range
// for its own duration, and afterwards the caller's range and flags are back exactly as they
// were (see Arithmetic and FormatScope in extended_mpfr.cpp, and mpfr_scope.h). Values of this
// class always lie inside the 80-bit range, which any range MPFR offers contains, so they stay
// valid whatever range the surrounding code has set.
//
// The significand lives inside the object (MPFR's custom interface), so values are created,
// copied and destroyed without touching the heap.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#ifndef MPFR_USE_INTMAX_T
#define MPFR_USE_INTMAX_T 1  // for mpfr_set_sj and mpfr_set_uj
#endif
#include <mpfr.h>

#include "extended_format.h"

namespace newtonroot::mpfr_extended {

// The 80-bit format in MPFR's terms, where a value is 0.1b... * 2^e: 64 significand bits; the
// largest finite value lies below 2^16384; the smallest normal value 2^-16382 has e = -16381;
// the smallest subnormal 2^-16445 has e = -16444.
inline constexpr mpfr_prec_t kPrecision = extended_format::Limits::digits;
inline constexpr mpfr_exp_t kMaxExponent = extended_format::Limits::max_exponent;
inline constexpr mpfr_exp_t kMinNormalExponent = extended_format::Limits::min_exponent;
inline constexpr mpfr_exp_t kMinExponent = kMinNormalExponent - (kPrecision - 1);

using extended_format::ExactInteger;

class Extended {
public:
    Extended() noexcept { InitZero(); }

    // Implicit, as for the hardware type: the core writes `Extended g = 1` and `1 - e / g`.
    template <ExactInteger Integer>
    Extended(Integer n) noexcept {
        InitZero();
        if constexpr (std::is_signed_v<Integer>) {
            mpfr_set_sj(value_, static_cast<std::intmax_t>(n), MPFR_RNDN);
        } else {
            mpfr_set_uj(value_, static_cast<std::uintmax_t>(n), MPFR_RNDN);
        }
    }
    // A floating-point literal would bring the rounding of the host's own types, which is what
    // this class stands in for; values come from integers, text and arithmetic.
    Extended(float) = delete;
    Extended(double) = delete;
    Extended(long double) = delete;

    Extended(const Extended& other) noexcept { CopyFrom(other, 1); }
    Extended& operator=(const Extended& other) noexcept {
        if (this != &other) CopyFrom(other, 1);
        return *this;
    }
    ~Extended() = default;

    // Read access for conversions; the value has precision 64 and lies in the 80-bit range.
    mpfr_srcptr Get() const noexcept { return value_; }
    // Exactly x, which must be a value of the format: at most 64 significant bits, inside the
    // 80-bit range and on its subnormal grid.
    static Extended Exactly(mpfr_srcptr x) noexcept {
        Extended value;
        mpfr_set(value.value_, x, MPFR_RNDN);
        return value;
    }

    friend Extended operator+(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a, const Extended& b);
    friend Extended operator*(const Extended& a, const Extended& b);
    friend Extended operator/(const Extended& a, const Extended& b);

    friend Extended operator-(const Extended& a) noexcept {
        Extended negated;
        negated.CopyFrom(a, -1);
        return negated;
    }

    // The predicates set no flag, not even for NaN, and are false where a NaN takes part, like
    // the hardware's comparisons.
    friend bool operator==(const Extended& a, const Extended& b) noexcept {
        return mpfr_equal_p(a.value_, b.value_) != 0;
    }
    friend bool operator!=(const Extended& a, const Extended& b) noexcept { return !(a == b); }
    friend bool operator<(const Extended& a, const Extended& b) noexcept {
        return mpfr_less_p(a.value_, b.value_) != 0;
    }
    friend bool operator<=(const Extended& a, const Extended& b) noexcept {
        return mpfr_lessequal_p(a.value_, b.value_) != 0;
    }
    friend bool operator>(const Extended& a, const Extended& b) noexcept {
        return mpfr_greater_p(a.value_, b.value_) != 0;
    }
    friend bool operator>=(const Extended& a, const Extended& b) noexcept {
        return mpfr_greaterequal_p(a.value_, b.value_) != 0;
    }

private:
    static constexpr int kLimbCount = (kPrecision - 1) / GMP_NUMB_BITS + 1;

    void InitZero() noexcept {
        for (mp_limb_t& limb : limbs_) limb = 0;
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
    }
    // Copies sign (times `sign`), exponent and significand field by field: unlike mpfr_set and
    // mpfr_neg this raises no flag for a NaN. Moving is copying too: there is nothing to steal.
    void CopyFrom(const Extended& other, int sign) noexcept {
        for (int i = 0; i < kLimbCount; ++i) limbs_[i] = other.limbs_[i];
        mpfr_custom_init_set(value_, sign * mpfr_custom_get_kind(other.value_),
                             mpfr_custom_get_exp(other.value_), kPrecision, limbs_);
    }
    // The value `operation(result)` leaves in result, rounded as this class rounds: the
    // operation runs inside the 80-bit range and returns MPFR's ternary value, with which its
    // result is then rounded onto the subnormal grid.
    template <class Operation>
    static Extended Rounded(Operation operation);
    // The same for +, -, * and /, with a shortcut for the common case (see the definition).
    template <class Operation>
    static Extended Arithmetic(Operation operation);

    friend std::optional<Extended> FromDecimalText(const std::string& canonical);
    friend Extended Power(const Extended& base, const Extended& exponent);
    friend Extended FromSignificand(std::uint64_t significand, int exponent);

    mp_limb_t limbs_[kLimbCount];
    mpfr_t value_;
};

inline Extended Abs(const Extended& x) noexcept { return mpfr_signbit(x.Get()) ? -x : x; }
inline bool IsNan(const Extended& x) { return mpfr_nan_p(x.Get()) != 0; }
inline bool IsInfinite(const Extended& x) { return mpfr_inf_p(x.Get()) != 0; }

// True for zero and for subnormal values.
inline bool IsBelowNormalRange(const Extended& x) {
    return mpfr_zero_p(x.Get()) ||
           (mpfr_regular_p(x.Get()) && mpfr_get_exp(x.Get()) < kMinNormalExponent);
}

std::uint64_t SignificandOf(const Extended& x, int* exponent);
Extended FromSignificand(std::uint64_t significand, int exponent);

bool QuotientRoundsToZero(const Extended& num, const Extended& den);
std::optional<Extended> FromDecimalText(const std::string& canonical);
Extended Power(const Extended& base, const Extended& exponent);

// MPFR rounds by its own rules, whatever the thread's floating-point settings.
inline void UseFullPrecisionInThisThread() {}

}  // namespace newtonroot::mpfr_extended

template <>
struct std::numeric_limits<newtonroot::mpfr_extended::Extended>
    : newtonroot::extended_format::Limits {};
