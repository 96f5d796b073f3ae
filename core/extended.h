// The number type of the whole computation: the 80-bit extended format (64-bit significand with
// an explicit integer bit, 15-bit exponent, subnormals), every operation rounded once, to
// nearest, ties to even.
//
// Three implementations give the same bits for every operation the core performs:
// - extended_x87.h: the hardware's `long double`, where that is the 80-bit format;
// - extended_software.h: a type of the program's own over 64-bit integers, for every other
//   target (64-bit or 128-bit `long double`), and wherever the build is told to use it;
// - extended_mpfr.h: a small value class over MPFR, the tests' yardstick, and the build's choice
//   where it is told so.
// The build picks one and says which through NEWTONROOT_EXTENDED_MPFR and
// NEWTONROOT_EXTENDED_SOFTWARE (0 or 1 each, at most one 1); the routines are written once
// against the names below, and code that must know whether the hardware type is in use asks
// NEWTONROOT_EXTENDED_X87.
//
// Besides construction from integers, + - * /, unary minus and the comparisons, each
// implementation provides these primitives:
//
//   Extended Abs(Extended x);
//   bool IsNan(Extended x);
//   bool IsInfinite(Extended x);
//
//   bool IsBelowNormalRange(Extended x);
//     True for zero and for subnormal values.
//
//   bool QuotientRoundsToZero(Extended num, Extended den);
//     True when num / den (both positive, den normal or subnormal) certainly rounds to zero: the
//     quotient is below 2^(ilogb num - ilogb den + 1), and anything at or below half the
//     smallest subnormal (2^-16446) rounds to zero, ties going to the even zero. Only a
//     numerator below 2^-63 can qualify, since den is below 2^16384; that cheap test comes
//     first.
//
//   std::optional<Extended> FromDecimalText(const std::string& canonical);
//     Converts "[-]ddd.ddde[-]ddd" (ASCII, '.' as the point, every part present) to the nearest
//     value, ties to even, subnormals kept. Empty when the value lies beyond the finite range.
//
//   Extended Power(Extended base, Extended exponent);
//     base raised to exponent, rounded once; no correct rounding promised (glibc's powl is
//     within an ulp). The reference takes it only where reciprocal_power.h does not serve (N = 1,
//     X zero or negative). Where the power has no value it gives what IEEE 754 gives by default: a
//     NaN for an invalid operation (a negative base with a fractional exponent), an infinity
//     for a division by zero or an overflow. Callers judge the value, never the floating-point
//     flags: some C libraries return the NaN without raising the invalid flag (MinGW-w64), and
//     glibc's powl raises the overflow flag for some finite results beyond 2^8192.
//
//   std::uint64_t SignificandOf(Extended x, int* exponent);
//     For a positive finite x (subnormals included): the integer s in [2^63, 2^64) with
//     x = s * 2^*exponent, exactly.
//
//   Extended FromSignificand(std::uint64_t significand, int exponent);
//     significand * 2^exponent, exactly, for a value in the format's normal range.
//
//   class Divisor;
//     A value prepared for many divisions by it, made from an Extended (implicitly) and giving
//     it back by Value(); a / divisor is a / divisor.Value(), bit for bit. The integer-based
//     type finds its significand's reciprocal once; the others need no preparation and take
//     PlainDivisor below.
//
//   void UseFullPrecisionInThisThread();
//     Makes the calling thread's arithmetic round as the format rounds. Every thread that
//     computes calls it before its first computation: a thread may start with the hardware
//     rounding to fewer bits (extended_x87.h says where).
#pragma once

#define NEWTONROOT_EXTENDED_X87 (!NEWTONROOT_EXTENDED_MPFR && !NEWTONROOT_EXTENDED_SOFTWARE)

namespace newtonroot {

// The Divisor of a type whose division needs no preparation: the value itself.
template <class Number>
class PlainDivisor {
public:
    PlainDivisor(const Number& value) : value_(value) {}
    const Number& Value() const { return value_; }
    friend Number operator/(const Number& a, const PlainDivisor& b) { return a / b.value_; }

private:
    Number value_;
};

}  // namespace newtonroot

#if !defined(NEWTONROOT_EXTENDED_MPFR) || !defined(NEWTONROOT_EXTENDED_SOFTWARE)
#error \
    "NEWTONROOT_EXTENDED_MPFR and _SOFTWARE are set by the build of newtonroot_core; link against that target"
#elif NEWTONROOT_EXTENDED_MPFR
#include "extended_mpfr.h"
namespace newtonroot {
namespace extended_implementation = mpfr_extended;
using Divisor = PlainDivisor<mpfr_extended::Extended>;
}  // namespace newtonroot
#elif NEWTONROOT_EXTENDED_SOFTWARE
#include "extended_software.h"
namespace newtonroot {
namespace extended_implementation = software_extended;
using software_extended::Divisor;
}  // namespace newtonroot
#else
#include "extended_x87.h"
namespace newtonroot {
namespace extended_implementation = x87;
using Divisor = PlainDivisor<x87::Extended>;
}  // namespace newtonroot
#endif

namespace newtonroot {
using extended_implementation::Abs;
using extended_implementation::Extended;
using extended_implementation::FromDecimalText;
using extended_implementation::FromSignificand;
using extended_implementation::IsBelowNormalRange;
using extended_implementation::IsInfinite;
using extended_implementation::IsNan;
using extended_implementation::Power;
using extended_implementation::QuotientRoundsToZero;
using extended_implementation::SignificandOf;
using extended_implementation::UseFullPrecisionInThisThread;
}  // namespace newtonroot
