// The 80-bit extended format, which every type of Extended holds (extended.h): its facts, stated
// once for the three of them. A value's encoding is a 64-bit significand with an explicit integer
// bit, then the sign and a 15-bit exponent biased by 16383; the biased exponents 0 (zero and
// subnormal values) and 0x7fff (infinities and NaNs) are special.
#pragma once

#include <concepts>
#include <limits>

namespace newtonroot::extended_format {

inline constexpr int kDigits = 64;  // the significand's bits, its integer bit included
inline constexpr int kBias = 16383;

// Every integer of up to 64 bits is exact in the 64-bit significand.
template <class T>
concept ExactInteger = std::integral<T> && !std::same_as<T, bool> && sizeof(T) <= 8;

// The format's constants in the convention of std::numeric_limits, where a normal value lies in
// [2^(e-1), 2^e) with e from min_exponent to max_exponent (MPFR's convention too): as
// numeric_limits<long double> gives them where that is the format. The types that are not long
// double take theirs from here.
struct Limits {
    static constexpr bool is_specialized = true;
    static constexpr int radix = 2;
    static constexpr int digits = kDigits;
    static constexpr int min_exponent = 2 - kBias;  // the smallest normal value is 2^-16382
    static constexpr int max_exponent = kBias + 1;  // the largest finite value lies below 2^16384
    static constexpr std::float_denorm_style has_denorm = std::denorm_present;
};

}  // namespace newtonroot::extended_format
