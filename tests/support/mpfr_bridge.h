// Exact conversions between Extended and MPFR (ToMpfr comes from the core's mpfr_conversion.h),
// and the exact bits of a value for failure messages. The tests reach
// Extended's values only through these, so that they hold for every implementation of the type.
//
// Each function exists for every implementation (the hardware's long double, the MPFR-based
// class and the integer-based one), so that a test can also set them side by side; the ones that
// make an Extended take the type as a template argument, which defaults to the Extended of the
// build.
#pragma once

#ifndef MPFR_USE_INTMAX_T
#define MPFR_USE_INTMAX_T 1  // for mpfr_get_uj
#endif
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "extended.h"
#include "extended_mpfr.h"
#include "mpfr_conversion.h"
#include "mpfr_number.h"
#include "mpfr_scope.h"

namespace newtonroot::testing {

// 2^k, 0 <= k <= 16383, exactly, by squaring.
template <class T>
T PowerOfTwo(int k) {
    T power = 1;
    T square = 2;
    for (;;) {
        if (k % 2 != 0) power = power * square;
        k /= 2;
        if (k == 0) return power;
        square = square * square;
    }
}

// The MPFR-based Extended holding `x`, which lies on the 80-bit format's grid at precision 64,
// formed by that type's own arithmetic: the 64-bit integer significand m scaled by 2^s. Every
// intermediate value is x times a power of two on the way, on the grid too, so no step rounds.
template <class T>
T ExactlyAs(mpfr_srcptr x) {
    if (mpfr_nan_p(x)) return T(0) / T(0);
    const bool negative = mpfr_signbit(x) != 0;
    if (mpfr_inf_p(x)) return T(negative ? -1 : 1) / T(0);
    if (mpfr_zero_p(x)) return negative ? -T(0) : T(0);
    const mpfr_exp_t s = mpfr_get_exp(x) - mpfr_extended::kPrecision;
    MPFR_DECL_INIT(m, mpfr_extended::kPrecision);
    mpfr_mul_2si(m, x, -s, MPFR_RNDN);  // exact: only the exponent changes
    mpfr_abs(m, m, MPFR_RNDN);
    T value(static_cast<std::uint64_t>(mpfr_get_uj(m, MPFR_RNDN)));
    if (s > 0) {
        value = value * PowerOfTwo<T>(static_cast<int>(s));
    } else {
        const int half = static_cast<int>(-s / 2);  // 2^16508 itself lies beyond the range
        value = value / PowerOfTwo<T>(half) / PowerOfTwo<T>(static_cast<int>(-s) - half);
    }
    return negative ? -value : value;
}

// The Extended nearest to any MPFR number (of any precision, valid in MPFR's widest exponent
// range): MPFR rounds it once to 64 bits, onto the subnormal grid below the normal range, and to
// an infinity beyond the largest finite value; the caller's MPFR range and flags stay as they
// were. The type is a template argument, which defaults to the Extended of the build.
template <class T = Extended>
T FromMpfr(mpfr_srcptr in) {
    MPFR_DECL_INIT(rounded, mpfr_extended::kPrecision);
    {
        MpfrScope scope(mpfr_get_emin_min(), mpfr_get_emax_max());
        int ternary = mpfr_set(rounded, in, MPFR_RNDN);
        scope.SetRange(mpfr_extended::kMinExponent, mpfr_extended::kMaxExponent);
        ternary = mpfr_check_range(rounded, ternary, MPFR_RNDN);
        mpfr_subnormalize(rounded, ternary, MPFR_RNDN);
    }
    if constexpr (std::is_same_v<T, long double>) {
        return mpfr_get_ld(rounded, MPFR_RNDN);  // exact: the value is on the format's grid
    } else {
        return ExactlyAs<T>(rounded);
    }
}

// A literal of the test, exactly as the compiler rounded it. Where long double is not the 80-bit
// format, use only literals that every format holds exactly (such as 27 or 0.5), or FromDecimal.
template <class T = Extended>
T FromLongDouble(long double x) {
    if constexpr (std::is_same_v<T, long double>) {
        return x;
    } else {
        Mpfr wide(Precision{std::numeric_limits<long double>::digits});
        mpfr_set_ld(wide, x, MPFR_RNDN);
        return FromMpfr<T>(wide);
    }
}

// FromLongDouble, short for the tables of literals.
inline Extended L(long double x) { return FromLongDouble(x); }

// The Extended nearest to a decimal number written without a decimal point ("1e-18"), for
// values in the normal range: MPFR rounds it once to the 64-bit significand.
template <class T = Extended>
T FromDecimal(const char* text) {
    mpfr_t x;
    mpfr_init2(x, mpfr_extended::kPrecision);
    mpfr_set_str(x, text, 10, MPFR_RNDN);
    const T value = FromMpfr<T>(x);
    mpfr_clear(x);
    return value;
}

// "%La" text of the value: every bit, for failure messages.
inline std::string Bits(long double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

// The 80-bit format's image of a value: the sign with the 15-bit biased exponent, and the
// 64-bit significand with its explicit integer bit (0 for subnormals). Empty for an MPFR number
// that lies off the format's grid, which no correct Extended ever does.
struct Encoding {
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;
    friend bool operator==(const Encoding&, const Encoding&) = default;
};

inline std::optional<Encoding> EncodingOf(mpfr_srcptr value) {
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    const std::uint16_t sign = mpfr_signbit(value) ? std::uint16_t{0x8000} : std::uint16_t{0};
    if (mpfr_nan_p(value)) return Encoding{0x7fff, kIntegerBit | (kIntegerBit >> 1)};
    if (mpfr_inf_p(value)) return Encoding{static_cast<std::uint16_t>(sign | 0x7fff), kIntegerBit};
    if (mpfr_zero_p(value)) return Encoding{sign, 0};
    if (mpfr_get_exp(value) > mpfr_extended::kMaxExponent) return std::nullopt;

    // value = 0.1b... * 2^e in MPFR's terms; |value| = m * 2^(max(e, e of 2^-16382) - 64).
    const mpfr_exp_t e = std::max(mpfr_get_exp(value), mpfr_extended::kMinNormalExponent);
    MPFR_DECL_INIT(m, mpfr_extended::kPrecision);
    mpfr_mul_2si(m, value, 64 - e, MPFR_RNDN);  // exact: only the exponent changes
    mpfr_abs(m, m, MPFR_RNDN);
    if (!mpfr_integer_p(m)) return std::nullopt;
    const bool normal = mpfr_get_exp(value) >= mpfr_extended::kMinNormalExponent;
    const auto biased = static_cast<std::uint16_t>(normal ? e - 1 + 16383 : 0);
    return Encoding{static_cast<std::uint16_t>(sign | biased),
                    static_cast<std::uint64_t>(mpfr_get_uj(m, MPFR_RNDN))};
}
inline std::optional<Encoding> EncodingOf(long double x) {
    // Where long double is the x87's own format, the first ten bytes of a value other than a NaN
    // are its image itself (little-endian: the significand, then the sign and exponent), read
    // directly: the traces take this for every value of every step, and the way through MPFR
    // costs more than the step. A NaN takes that way, which gives every NaN one image.
    using Limits = std::numeric_limits<long double>;
    if constexpr (Limits::digits == 64 && Limits::max_exponent == 16384 &&
                  std::endian::native == std::endian::little) {
        if (x == x) {
            Encoding encoding;
            std::memcpy(&encoding.significand, &x, sizeof encoding.significand);
            std::memcpy(&encoding.signAndExponent,
                        reinterpret_cast<const unsigned char*>(&x) + sizeof encoding.significand,
                        sizeof encoding.signAndExponent);
            return encoding;
        }
    }
    MPFR_DECL_INIT(value, Limits::digits);
    mpfr_set_ld(value, x, MPFR_RNDN);
    return EncodingOf(value);
}
inline std::optional<Encoding> EncodingOf(const mpfr_extended::Extended& x) {
    return EncodingOf(x.Get());
}
#if defined(__SIZEOF_INT128__)
inline std::optional<Encoding> EncodingOf(software_extended::Extended x) {
    return Encoding{x.SignAndExponent(), x.Significand()};
}
#endif

// The same text as glibc's "%La" gives for the same value of the 80-bit format, so that outputs
// of the two implementations can be compared line by line: the 64-bit significand as the format
// stores it (integer bit included) as one hex digit, then a point and the other fifteen with
// trailing zeros dropped, then the binary exponent of that first digit's lowest bit (-16385 for
// subnormals, whose integer bit is 0).
inline std::string BitsOfEncoding(Encoding encoding) {
    const std::string sign = encoding.signAndExponent & 0x8000 ? "-" : "";
    const int biased = encoding.signAndExponent & 0x7fff;
    const std::uint64_t significand = encoding.significand;
    if (biased == 0x7fff && significand != std::uint64_t{1} << 63) return "nan";
    if (biased == 0x7fff) return sign + "inf";
    if (biased == 0 && significand == 0) return sign + "0x0p+0";

    char fraction[20];
    std::snprintf(fraction, sizeof fraction, "%015llx",
                  static_cast<unsigned long long>(significand & 0x0fff'ffff'ffff'ffffULL));
    std::string rest = fraction;
    rest.erase(rest.find_last_not_of('0') + 1);
    char text[64];
    std::snprintf(text, sizeof text, "0x%llx%s%sp%+d",
                  static_cast<unsigned long long>(significand >> 60), rest.empty() ? "" : ".",
                  rest.c_str(), (biased == 0 ? 1 : biased) - 16383 - 3);
    return sign + text;
}
inline std::string Bits(const mpfr_extended::Extended& x) {
    const std::optional<Encoding> encoding = EncodingOf(x);
    if (!encoding) {  // shown in full so that the fault is visible
        char exact[128];
        mpfr_snprintf(exact, sizeof exact, "%Ra", x.Get());
        return std::string("off the format's grid: ") + exact;
    }
    return BitsOfEncoding(*encoding);  // MPFR's single NaN has no meaningful sign: "nan"
}
#if defined(__SIZEOF_INT128__)
inline std::string Bits(software_extended::Extended x) { return BitsOfEncoding(*EncodingOf(x)); }
#endif

}  // namespace newtonroot::testing
