// MPFR as the exact yardstick of the tests (the MPFR number and its scope come from the core):
// correct rounding into the 80-bit format, random Extended values over the
// whole range, and distances in units in the last place. Extended values are reached only
// through mpfr_bridge.h, so everything here holds for every implementation of the type.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <random>
#include <string>

#include "extended.h"
#include "mpfr_bridge.h"
#include "mpfr_number.h"
#include "mpfr_scope.h"

namespace newtonroot::testing {

// The 80-bit format's fields: the biased exponent of 2^0, and the largest biased exponent of a
// finite value (32767 holds infinities and NaNs). Values of MPFR exponent below
// mpfr_extended::kMinNormalExponent are subnormal and keep fewer than 64 bits
// (mpfr_subnormalize).
inline constexpr int kExtendedExponentBias = 16383;
inline constexpr int kLargestBiasedExponent = 32766;

// Completes a correctly rounded MPFR operation at precision 64, done in MPFR's wide default
// range, whose ternary value is `inexact`: overflows and underflows as the 80-bit format does
// and rounds once more to the fewer bits of a subnormal, without double rounding.
inline void RoundToExtendedFormat(mpfr_ptr x, int inexact) {
    const MpfrScope range(mpfr_extended::kMinExponent, mpfr_extended::kMaxExponent);
    inexact = mpfr_check_range(x, inexact, MPFR_RNDN);
    mpfr_subnormalize(x, inexact, MPFR_RNDN);
}

// The Extended value with the given fields of the 80-bit format: sign, biased exponent (0 for
// zero and subnormals, up to 32766) and the 63 bits after the explicit integer bit, which is 1
// exactly when the biased exponent is not 0.
inline Extended ExtendedFromFields(bool negative, int biasedExponent, std::uint64_t fraction) {
    fraction &= ~(std::uint64_t{1} << 63);
    const std::uint64_t significand =
        biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 63);
    const int scale = (biasedExponent == 0 ? 1 : biasedExponent) - kExtendedExponentBias - 63;
    Mpfr x;
    mpfr_set_uj(x, significand, MPFR_RNDN);  // exact: 64 bits
    mpfr_mul_2si(x, x, scale, MPFR_RNDN);    // exact: MPFR's own range is far wider
    if (negative) mpfr_neg(x, x, MPFR_RNDN);
    return FromMpfr(x);
}

inline Extended LargestFinite() {
    return ExtendedFromFields(false, kLargestBiasedExponent, ~std::uint64_t{0});
}
inline Extended SmallestNormal() { return ExtendedFromFields(false, 1, 0); }
inline Extended SmallestSubnormal() { return ExtendedFromFields(false, 0, 1); }
inline Extended LargestSubnormal() { return ExtendedFromFields(false, 0, ~std::uint64_t{0}); }

// Sources of random finite values over the whole range, both signs.
class RandomExtended {
public:
    explicit RandomExtended(std::uint64_t seed) : engine_(seed) {}

    std::mt19937_64& engine() { return engine_; }

    // Every bit pattern of a finite value equally likely: the biased exponent is uniform, so a
    // 32767th of the values are zero or subnormal.
    Extended Bits() {
        const bool negative = (engine_() & 1) != 0;
        const int biasedExponent =
            std::uniform_int_distribution<int>(0, kLargestBiasedExponent)(engine_);
        return ExtendedFromFields(negative, biasedExponent, engine_());
    }

    // A positive normal value with a uniformly random biased exponent within [low, high].
    Extended PositiveNormal(int lowBiasedExponent, int highBiasedExponent) {
        const int biasedExponent =
            std::uniform_int_distribution<int>(lowBiasedExponent, highBiasedExponent)(engine_);
        return ExtendedFromFields(false, biasedExponent, engine_());
    }

    // 2^u rounded to the format, u uniform over the whole range from the smallest subnormal to
    // the largest finite value, random sign: log-uniform magnitudes, subnormals included.
    Extended LogUniform() {
        Mpfr exponent(Precision{128});
        const double u = std::uniform_real_distribution<double>(-16445.0, 16384.0)(engine_);
        mpfr_set_d(exponent, u, MPFR_RNDN);
        Mpfr x;
        RoundToExtendedFormat(x, mpfr_exp2(x, exponent, MPFR_RNDN));
        if ((engine_() & 1) != 0) mpfr_neg(x, x, MPFR_RNDN);
        return FromMpfr(x);
    }

private:
    std::mt19937_64 engine_;
};

// The neighbours of a normal value in the format (the next value towards +infinity or
// -infinity), for values whose neighbours are normal too: MPFR steps at 64 bits, which is
// wrong on the grid of the subnormals.
inline Extended NextAbove(Extended x) {
    Mpfr m(x);
    mpfr_nextabove(m);
    return FromMpfr(m);
}
inline Extended NextBelow(Extended x) {
    Mpfr m(x);
    mpfr_nextbelow(m);
    return FromMpfr(m);
}

// |x - exact| in units of the last place of `exact`, a normal value at precision 64.
inline double UlpDistance(Extended x, mpfr_srcptr exact) {
    Mpfr difference(Precision{256});
    mpfr_sub(difference, Mpfr(x), exact, MPFR_RNDN);  // exact: both have 64 bits, close by
    mpfr_abs(difference, difference, MPFR_RNDN);
    mpfr_mul_2si(difference, difference, -(mpfr_get_exp(exact) - 64), MPFR_RNDN);
    return mpfr_get_d(difference, MPFR_RNDU);
}

// The value's exact bits and MPFR's decimal view of it, for failure messages.
inline std::string Describe(mpfr_srcptr x) {
    char* text = nullptr;
    mpfr_asprintf(&text, "%Ra (%.25Rg)", x, x);
    std::string described = text;
    mpfr_free_str(text);
    return described;
}

}  // namespace newtonroot::testing
