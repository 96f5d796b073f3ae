// The leading decimal digits of an extended value. Every finite binary value has a finite
// decimal expansion; MPFR's conversion rounds it correctly in the direction asked for.
#pragma once

#include <span>
#include <string>

#include "extended.h"

namespace newtonroot {

struct DecimalDigits {
    std::string digits;  // exactly the requested number of characters '0'..'9', the first not '0'
    int exponent = 0;    // k with value = 0.d1d2d3... * 10^k
};

// The first `count` significant decimal digits (count at least 2) of a positive finite value,
// correctly rounded, a tie going to the even last digit; a carry out of the first digit ("99"
// rounding up to "10") raises the exponent. Leaves MPFR's exponent range and flags as they were.
DecimalDigits LeadingDecimalDigits(Extended positive, int count);

// The first significant digits cut off (the exact expansion rounded toward zero), written to
// `digits` (as many as it holds, at least 2), and the exponent k. Allocates nothing for up to 18
// digits of values within 54 decades of 10^count where MPFR's unsigned long has 64 bits (Linux,
// macOS), and within 26 where it has 32 (Windows): the number texts of the values a user meets,
// and of their differences.
int CutOffDecimalDigits(Extended positive, std::span<char> digits);

}  // namespace newtonroot
