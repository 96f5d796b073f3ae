// The leading decimal digits of a value, as every implementation of Extended delivers them.
#pragma once

#include <string>

namespace newtonroot {

struct LeadingDigits {
    std::string digits;  // exactly the requested number of characters '0'..'9', the first not '0'
    int exponent = 0;    // k with value = 0.d1d2d3... * 10^k
    bool restIsZero = false;  // every digit after these is 0: they are the whole expansion
};

}  // namespace newtonroot
