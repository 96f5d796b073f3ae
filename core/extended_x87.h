// Extended as the hardware's `long double`, where that is the 80-bit format of the x87 unit
// (GCC and Clang on x86 and x86-64, MinGW-w64 included). The build tries to compile this header to
// decide whether the hardware type can be used: the static_asserts below are that test.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "extended_format.h"

namespace newtonroot::x87 {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::is_iec559 && std::numeric_limits<Extended>::radix == 2,
              "Extended must be a binary IEEE-style format");
static_assert(std::numeric_limits<Extended>::digits == extended_format::Limits::digits,
              "Extended must have the 64-bit significand of the 80-bit format; this compiler's "
              "long double does not, and the step counts would differ");
static_assert(std::numeric_limits<Extended>::max_exponent ==
                      extended_format::Limits::max_exponent &&
                  std::numeric_limits<Extended>::min_exponent ==
                      extended_format::Limits::min_exponent,
              "Extended must have the 15-bit exponent range of the 80-bit format");
static_assert(std::numeric_limits<Extended>::has_denorm == std::denorm_present,
              "Extended must keep subnormal values");

inline Extended Abs(Extended x) { return std::fabs(x); }
inline bool IsNan(Extended x) { return std::isnan(x); }
inline bool IsInfinite(Extended x) { return std::isinf(x); }
inline bool IsBelowNormalRange(Extended x) {
    return std::fabs(x) < std::numeric_limits<Extended>::min();
}

// The format's fields, read and written directly: the 64-bit significand with its explicit
// integer bit in the first eight bytes (little-endian), then sign and 15-bit biased exponent.
// Exact, and cheaper than frexpl and ldexpl.
inline constexpr int kExponentBias = extended_format::kBias;

inline std::uint64_t SignificandOf(Extended x, int* exponent) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const int biased = signAndExponent & 0x7fff;
    // A subnormal (biased exponent 0) has the exponent of the smallest normal value.
    const int shift = std::countl_zero(significand);
    *exponent = (biased == 0 ? 1 : biased) - kExponentBias - 63 - shift;
    return significand << shift;
}

// For a result in the normal range only (the caller's promise).
inline Extended FromSignificand(std::uint64_t significand, int exponent) {
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    const auto signAndExponent = static_cast<std::uint16_t>(exponent - shift + 63 + kExponentBias);
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    Extended x;
    std::memcpy(&x, bytes, sizeof bytes);
    return x;
}

bool QuotientRoundsToZero(Extended num, Extended den);
std::optional<Extended> FromDecimalText(const std::string& canonical);

// Reading decimal text and the power function come from the C library where it does them well,
// and from MPFR where it does not; the build picks the source file (core/CMakeLists.txt):
// extended_x87_text_power_libc.cpp or extended_x87_text_power_mpfr.cpp.
Extended Power(Extended base, Extended exponent);

// Sets the calling thread's x87 unit to round to the 64-bit significand (precision control 11).
// A new thread does not always start there: on Windows, threads made by CreateThread, oneTBB's
// workers among them, start at 53 bits, and oneTBB hands its workers the caller's rounding mode
// but not its precision.
inline void UseFullPrecisionInThisThread() {
#if defined(__i386__) || defined(__x86_64__)
    std::uint16_t controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    constexpr std::uint16_t kPrecisionControl = 0x0300;  // bits 8-9; 00: 24 bits, 10: 53, 11: 64
    if ((controlWord & kPrecisionControl) == kPrecisionControl) return;
    controlWord = static_cast<std::uint16_t>(controlWord | kPrecisionControl);
    asm volatile("fldcw %0" : : "m"(controlWord));
#endif
}

}  // namespace newtonroot::x87
