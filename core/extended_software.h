// Extended as a type of the program's own over 64-bit integers, for targets without the x87 unit:
// the 80-bit format and nothing more. A value is held in the format's own encoding (sign and
// 15-bit biased exponent in 16 bits, 64-bit significand with an explicit integer bit), so its
// bits compare directly with the hardware's. Every operation is rounded once, to nearest with
// ties to even; a result in the subnormal range is rounded once at its shorter precision, as the
// x87 unit does with its precision control at 64 bits; overflow gives an infinity, an invalid
// operation the x87's default NaN, and a NaN operand comes out as the x87 passes it on.
//
// The arithmetic works on the significands as 128-bit integers: a product is one 64x64->128
// multiplication; a quotient is found as in division by invariant integers (Moller and Granlund,
// 2011): the divisor's significand gets its reciprocal once, from a small table and a few
// integer products, and each quotient by it then takes two multiplications and at most two
// corrections, exactly; no 128-bit division is needed (there is no such instruction on 64-bit
// ARM, and the library's routine is slow). The iteration divides by the same estimate N times a
// step, so it prepares a Divisor once a step. No floating point of the host takes part.
//
// Values are only ever made in canonical encodings: from integers, from arithmetic, and from
// FromEncoding with an encoding the x87 itself produces (no pseudo-denormals, unnormals or
// pseudo-infinities, which the x87 rejects as invalid operands).
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "extended_format.h"

namespace newtonroot::software_extended {

// The format: the exponent bias, the largest biased exponent (infinities and NaNs), and the
// significand's integer bit.
inline constexpr int kBias = extended_format::kBias;
inline constexpr std::uint16_t kSpecialExponent = 0x7fff;
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// The leading bit's exponent (ilogb) of the smallest normal value: 2^-16382.
inline constexpr int kMinNormalLog = 1 - kBias;

using extended_format::ExactInteger;

class Extended;
class Divisor;

namespace detail {

using Wide = unsigned __int128;

// A finite nonzero magnitude as significand * 2^(log - 63), the significand's top bit set: log is
// the exponent of the leading bit, subnormal values included.
struct Normalized {
    std::uint64_t significand;
    int log;
};

inline int CountLeadingZeros(Wide x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace detail

class Extended {
public:
    constexpr Extended() noexcept = default;  // +0

    // Implicit, as for the hardware type: the core writes `Extended g = 1` and `1 - e / g`.
    template <ExactInteger Integer>
    constexpr Extended(Integer n) noexcept {
        if (n == 0) return;
        const bool negative = n < 0;
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        const int shift = std::countl_zero(magnitude);
        significand_ = magnitude << shift;
        signAndExponent_ =
            static_cast<std::uint16_t>((negative ? kSignBit : 0) + kBias + 63 - shift);
    }
    // A floating-point literal would bring the rounding of the host's own types, which is what
    // this class stands in for; values come from integers, text and arithmetic.
    Extended(float) = delete;
    Extended(double) = delete;
    Extended(long double) = delete;

    // The value of a canonical encoding of the format.
    static constexpr Extended FromEncoding(std::uint16_t signAndExponent,
                                           std::uint64_t significand) noexcept {
        Extended x;
        x.signAndExponent_ = signAndExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t SignAndExponent() const noexcept { return signAndExponent_; }
    constexpr std::uint64_t Significand() const noexcept { return significand_; }
    constexpr bool IsNegative() const noexcept { return (signAndExponent_ & kSignBit) != 0; }
    constexpr std::uint16_t BiasedExponent() const noexcept {
        return static_cast<std::uint16_t>(signAndExponent_ & ~kSignBit);
    }
    constexpr bool IsNan() const noexcept {
        return BiasedExponent() == kSpecialExponent && significand_ != kIntegerBit;
    }
    constexpr bool IsInfinite() const noexcept {
        return BiasedExponent() == kSpecialExponent && significand_ == kIntegerBit;
    }
    constexpr bool IsZero() const noexcept { return BiasedExponent() == 0 && significand_ == 0; }

    friend Extended operator+(Extended a, Extended b) noexcept { return Sum(a, b, false); }
    friend Extended operator-(Extended a, Extended b) noexcept { return Sum(a, b, true); }
    friend Extended operator*(Extended a, Extended b) noexcept;
    friend Extended operator/(Extended a, Extended b) noexcept;
    friend Extended operator/(Extended a, const Divisor& b) noexcept;

    // Flips the sign, of a NaN too, like the x87's fchs.
    friend constexpr Extended operator-(Extended a) noexcept {
        a.signAndExponent_ ^= kSignBit;
        return a;
    }

    // False where a NaN takes part; +0 equals -0.
    friend constexpr bool operator==(Extended a, Extended b) noexcept {
        if (a.IsNan() || b.IsNan()) return false;
        const detail::Wide ma = a.Magnitude();
        const detail::Wide mb = b.Magnitude();
        return ma == mb && (a.IsNegative() == b.IsNegative() || ma == 0);
    }
    friend constexpr bool operator!=(Extended a, Extended b) noexcept { return !(a == b); }
    friend constexpr bool operator<(Extended a, Extended b) noexcept {
        if (a.IsNan() || b.IsNan()) return false;
        const detail::Wide ma = a.Magnitude();
        const detail::Wide mb = b.Magnitude();
        if (a.IsNegative() != b.IsNegative()) return a.IsNegative() && (ma != 0 || mb != 0);
        return a.IsNegative() ? ma > mb : ma < mb;
    }
    friend constexpr bool operator>(Extended a, Extended b) noexcept { return b < a; }
    friend constexpr bool operator<=(Extended a, Extended b) noexcept { return a < b || a == b; }
    friend constexpr bool operator>=(Extended a, Extended b) noexcept { return b < a || a == b; }

    // The x87's default NaN ("real indefinite"), the result of an invalid operation.
    static constexpr Extended DefaultNan() noexcept {
        return FromEncoding(kSignBit | kSpecialExponent, kIntegerBit | kIntegerBit >> 1);
    }
    static constexpr Extended Infinity(bool negative) noexcept {
        return FromEncoding(
            static_cast<std::uint16_t>((negative ? kSignBit : 0) | kSpecialExponent), kIntegerBit);
    }
    static constexpr Extended Zero(bool negative) noexcept {
        return FromEncoding(negative ? kSignBit : 0, 0);
    }

    // A finite nonzero value's magnitude as a normalized significand and its leading bit's
    // exponent.
    constexpr detail::Normalized Normalize() const noexcept {
        const int biased = BiasedExponent();
        if (biased != 0) return {significand_, biased - kBias};
        const int shift = std::countl_zero(significand_);
        return {significand_ << shift, kMinNormalLog - shift};
    }

private:
    // For a canonical encoding, the order of (biased exponent, significand) is the order of
    // magnitudes.
    constexpr detail::Wide Magnitude() const noexcept {
        return detail::Wide{BiasedExponent()} << 64 | significand_;
    }

    // sign * wide * 2^(log - 127), wide's top bit set, rounded once to the format (see the
    // definition).
    static Extended Rounded(bool negative, detail::Wide wide, int log) noexcept;
    // The NaN the x87 gives where a or b is one.
    static Extended PassedOnNan(Extended a, Extended b) noexcept;
    static Extended Sum(Extended a, Extended b, bool subtract) noexcept;

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

inline Extended Extended::Rounded(bool negative, detail::Wide wide, int log) noexcept {
    const int biased = log + kBias;
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (biased >= 1) {
        auto significand = static_cast<std::uint64_t>(wide >> 64);
        const auto rest = static_cast<std::uint64_t>(wide);
        const std::uint64_t half = kIntegerBit;
        if (rest > half || (rest == half && (significand & 1) != 0)) {
            if (++significand == 0) return Rounded(negative, detail::Wide{1} << 127, log + 1);
        }
        if (biased >= kSpecialExponent) return Infinity(negative);
        return FromEncoding(static_cast<std::uint16_t>(sign | biased), significand);
    }
    // Below the normal range the grid is 2^-16445: the significand is wide shifted further right
    // by the distance below 2^-16382, and rounded once there.
    const int shift = 65 - biased;
    std::uint64_t significand = 0;
    if (shift < 128) {
        significand = static_cast<std::uint64_t>(wide >> shift);
        const detail::Wide rest = wide & ((detail::Wide{1} << shift) - 1);
        const detail::Wide half = detail::Wide{1} << (shift - 1);
        if (rest > half || (rest == half && (significand & 1) != 0)) ++significand;
    } else if (shift == 128 && wide != detail::Wide{1} << 127) {
        significand = 1;  // above half the smallest subnormal; exactly half goes to the even 0
    }
    // Rounding up onto 2^-16382 gives the smallest normal value, whose encoding this is.
    return FromEncoding(static_cast<std::uint16_t>(sign | (significand >> 63)), significand);
}

inline Extended Extended::PassedOnNan(Extended a, Extended b) noexcept {
    // The x87 passes on a NaN operand, made quiet; of two, a quiet one before a signalling one,
    // and else the one with the larger significand, the positive one of equal significands.
    constexpr std::uint64_t kQuietBit = kIntegerBit >> 1;
    Extended nan = a.IsNan() ? a : b;
    if (a.IsNan() && b.IsNan()) {
        const bool aQuiet = (a.significand_ & kQuietBit) != 0;
        const bool bQuiet = (b.significand_ & kQuietBit) != 0;
        if (aQuiet != bQuiet) {
            nan = aQuiet ? a : b;
        } else if (b.significand_ > a.significand_ ||
                   (b.significand_ == a.significand_ && !b.IsNegative())) {
            nan = b;
        }
    }
    nan.significand_ |= kQuietBit;
    return nan;
}

inline Extended Extended::Sum(Extended a, Extended b, bool subtract) noexcept {
    if (subtract) b.signAndExponent_ ^= kSignBit;
    if (a.BiasedExponent() == kSpecialExponent || b.BiasedExponent() == kSpecialExponent) {
        if (a.IsNan() || b.IsNan()) {
            if (subtract) b.signAndExponent_ ^= kSignBit;  // the NaN passed on keeps its sign
            return PassedOnNan(a, b);
        }
        if (a.IsInfinite() && b.IsInfinite() && a.IsNegative() != b.IsNegative()) {
            return DefaultNan();
        }
        return a.IsInfinite() ? a : b;
    }
    if (b.IsZero()) {
        // -0 + -0 is -0, +0 + -0 is +0; x + 0 is x.
        return a.IsZero() && a.IsNegative() != b.IsNegative() ? Zero(false) : a;
    }
    if (a.IsZero()) return b;

    // |a| >= |b| from here on; the sum takes a's sign unless it is zero.
    if (a.Magnitude() < b.Magnitude()) std::swap(a, b);
    const detail::Normalized na = a.Normalize();
    const detail::Normalized nb = b.Normalize();
    // Each significand sits at bits 126..63, with room for a carry above and 63 bits below for
    // b's alignment. Bits of b shifted out leave a 1 in the lowest place: the sum then lies
    // strictly between the same two neighbours of every rounding position, and (since a's lower
    // 63 bits are zero) is never itself a halfway point, so it rounds as the exact sum does.
    const detail::Wide wa = detail::Wide{na.significand} << 63;
    detail::Wide wb = detail::Wide{nb.significand} << 63;
    const int distance = na.log - nb.log;
    if (distance >= 127) {
        wb = 1;
    } else if (distance > 0) {
        const bool lost = (wb & ((detail::Wide{1} << distance) - 1)) != 0;
        wb = (wb >> distance) | detail::Wide{lost};
    }
    const detail::Wide sum = a.IsNegative() == b.IsNegative() ? wa + wb : wa - wb;
    if (sum == 0) return Zero(false);  // an exact cancellation gives +0 when rounding to nearest
    const int shift = detail::CountLeadingZeros(sum);
    return Rounded(a.IsNegative(), sum << shift, na.log + 1 - shift);
}

inline Extended operator*(Extended a, Extended b) noexcept {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.BiasedExponent() == kSpecialExponent || b.BiasedExponent() == kSpecialExponent) {
        if (a.IsNan() || b.IsNan()) return Extended::PassedOnNan(a, b);
        if (a.IsZero() || b.IsZero()) return Extended::DefaultNan();  // infinity times zero
        return Extended::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) return Extended::Zero(negative);
    const detail::Normalized na = a.Normalize();
    const detail::Normalized nb = b.Normalize();
    const detail::Wide product = detail::Wide{na.significand} * nb.significand;
    const int shift = detail::CountLeadingZeros(product);  // 0 or 1
    return Extended::Rounded(negative, product << shift, na.log + nb.log + 1 - shift);
}

namespace detail {

// The reciprocal of a significand d (top bit set) as division by invariant integers needs it:
// v = floor((2^128 - 1) / d) - 2^64, below 2^64. Algorithm 3 of the same paper: an 11-bit
// estimate from a table of 256 entries (by d's top 9 bits), two Newton steps in 64-bit
// integers and a last correction from the product with d give v exactly, without the 128-bit
// division (a library routine where the processor has none, as on 64-bit ARM).
inline constexpr auto kReciprocalEstimates = [] {
    std::array<std::uint16_t, 256> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<std::uint16_t>(((1u << 19) - 3 * (1u << 8)) / (256 + i));
    }
    return table;
}();
inline std::uint64_t ReciprocalOf(std::uint64_t d) noexcept {
    const std::uint64_t d0 = d & 1;
    const std::uint64_t d40 = (d >> 24) + 1;
    const std::uint64_t d63 = (d >> 1) + d0;  // d / 2 rounded up
    const std::uint64_t v0 = kReciprocalEstimates[(d >> 55) - 256];
    const std::uint64_t v1 = (v0 << 11) - (v0 * v0 * d40 >> 40) - 1;
    const std::uint64_t v2 = (v1 << 13) + (v1 * ((std::uint64_t{1} << 60) - v1 * d40) >> 47);
    const std::uint64_t e = ((v2 >> 1) & (0 - d0)) - v2 * d63;  // 2^96 - v2 d63 + (v2 / 2) d0
    const std::uint64_t v3 = (v2 << 31) + static_cast<std::uint64_t>(Wide{v2} * e >> 65);
    // v3 - floor((v3 + 2^64 + 1) d / 2^64), modulo 2^64.
    const Wide product = Wide{v3} * d;
    const std::uint64_t low = static_cast<std::uint64_t>(product) + d;
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 64) + d + (low < d ? 1 : 0);
    return v3 - high;
}

// floor((high * 2^64 + low) / d) and the remainder, for d with its top bit set, high < d (so
// the quotient is below 2^64) and v = ReciprocalOf(d): Algorithm 4 of Moller and Granlund,
// "Improved division by invariant integers" (IEEE Transactions on Computers, 2011). The first
// estimate of the quotient is at most one too large, and rarely one too small; the two
// comparisons make it exact. (v + 2^64) * high + low stays below 2^128, since
// high <= d - 1 and v + 2^64 <= (2^128 - 1) / d.
struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
};
inline Division DivideByReciprocal(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                   std::uint64_t v) noexcept {
    const Wide estimate = Wide{v} * high + (Wide{high} << 64 | low);
    std::uint64_t quotient = static_cast<std::uint64_t>(estimate >> 64) + 1;
    std::uint64_t remainder = low - quotient * d;  // modulo 2^64
    if (remainder > static_cast<std::uint64_t>(estimate)) {
        --quotient;
        remainder += d;
    }
    if (remainder >= d) {
        ++quotient;
        remainder -= d;
    }
    return {quotient, remainder};
}

}  // namespace detail

// A value prepared for many divisions by it: its significand's reciprocal is found once.
// Implicit, so that code written for any Extended may pass a value where a Divisor is asked for.
class Divisor {
public:
    Divisor(Extended value) noexcept : value_(value) {
        if (value.BiasedExponent() != kSpecialExponent && !value.IsZero()) {
            normalized_ = value.Normalize();
            reciprocal_ = detail::ReciprocalOf(normalized_.significand);
        }
    }
    Extended Value() const noexcept { return value_; }

    friend Extended operator/(Extended a, const Divisor& b) noexcept;

private:
    Extended value_;
    detail::Normalized normalized_{};  // of a finite nonzero value
    std::uint64_t reciprocal_ = 0;     // of normalized_.significand
};

inline Extended operator/(Extended a, const Divisor& divisor) noexcept {
    const Extended b = divisor.value_;
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.BiasedExponent() == kSpecialExponent || b.BiasedExponent() == kSpecialExponent) {
        if (a.IsNan() || b.IsNan()) return Extended::PassedOnNan(a, b);
        if (a.IsInfinite() && b.IsInfinite()) return Extended::DefaultNan();
        return a.IsInfinite() ? Extended::Infinity(negative) : Extended::Zero(negative);
    }
    if (b.IsZero()) return a.IsZero() ? Extended::DefaultNan() : Extended::Infinity(negative);
    if (a.IsZero()) return Extended::Zero(negative);
    const detail::Normalized na = a.Normalize();
    const detail::Normalized nb = divisor.normalized_;
    // The quotient of the significands scaled into [2^63, 2^64): by 2^63 where a's is the larger,
    // so that the dividend's upper half stays below the divisor.
    const int scale = na.significand >= nb.significand ? 63 : 64;
    const detail::Wide dividend = detail::Wide{na.significand} << scale;
    const detail::Division division = detail::DivideByReciprocal(
        static_cast<std::uint64_t>(dividend >> 64), static_cast<std::uint64_t>(dividend),
        nb.significand, divisor.reciprocal_);
    // Below the quotient's 64 bits: the half bit, and a 1 in the lowest place where anything
    // else remains, which is all that rounding at any position needs.
    const std::uint64_t r = division.remainder;
    const bool atLeastHalf = r >= nb.significand - r;
    const bool beyondHalf = r != 0 && r != nb.significand - r;
    const detail::Wide wide = detail::Wide{division.quotient} << 64 |
                              detail::Wide{atLeastHalf} << 63 | detail::Wide{beyondHalf};
    return Extended::Rounded(negative, wide, na.log - nb.log - scale + 63);
}

inline Extended operator/(Extended a, Extended b) noexcept { return a / Divisor(b); }

inline Extended Abs(Extended x) noexcept {
    return Extended::FromEncoding(x.BiasedExponent(), x.Significand());
}
inline bool IsNan(Extended x) noexcept { return x.IsNan(); }
inline bool IsInfinite(Extended x) noexcept { return x.IsInfinite(); }
// True for zero and for subnormal values.
inline bool IsBelowNormalRange(Extended x) noexcept { return x.BiasedExponent() == 0; }

// As the x87 type's: num < 2^-63, and then ilogb num - ilogb den + 1 <= -16446 (den finite and
// nonzero).
inline bool QuotientRoundsToZero(Extended num, Extended den) noexcept {
    if (num.IsNan()) return false;
    if (num.IsZero()) return true;
    if (!num.IsNegative() && (num.IsInfinite() || num.Normalize().log >= -63)) return false;
    constexpr int kHalfSmallestSubnormalLog = -16446;
    return num.Normalize().log - den.Normalize().log + 1 <= kHalfSmallestSubnormalLog;
}

// Reading decimal text goes through MPFR: it is not on any hot path.
std::optional<Extended> FromDecimalText(const std::string& canonical);

// The power function, for what the reference does not take to reciprocal_power.h (N = 1, X zero
// or negative): the MPFR type's, on the same values.
Extended Power(Extended base, Extended exponent);

// The parts of a positive finite value (subnormals included): x = significand * 2^*exponent, the
// significand's top bit set; exact.
inline std::uint64_t SignificandOf(Extended x, int* exponent) noexcept {
    const detail::Normalized parts = x.Normalize();
    *exponent = parts.log - 63;
    return parts.significand;
}

// significand * 2^exponent, exactly, for a nonzero value in the format's normal range (the
// caller's promise).
inline Extended FromSignificand(std::uint64_t significand, int exponent) noexcept {
    const int shift = std::countl_zero(significand);
    return Extended::FromEncoding(static_cast<std::uint16_t>(exponent - shift + 63 + kBias),
                                  significand << shift);
}

// Integer arithmetic rounds by this type's own rules, whatever the thread's floating-point
// settings.
inline void UseFullPrecisionInThisThread() {}

}  // namespace newtonroot::software_extended

template <>
struct std::numeric_limits<newtonroot::software_extended::Extended>
    : newtonroot::extended_format::Limits {};
