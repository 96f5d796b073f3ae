// The number texts of the program (NumberText) as a person would write them, formed from MPFR's
// exact decimal digits: the model that the core's tests and the computation's fuzzer hold
// NumberText to.
#pragma once

#include <mpfr.h>

#include <string>
#include <string_view>

#include "extended.h"
#include "mpfr_number.h"

namespace newtonroot::testing {

// The general format with 15 significant digits, from the exact value `x` (a value of the 80-bit
// format): its first 16 decimal digits cut off (MPFR truncates exactly), rounded up when the 16th
// is 5 or more, trailing zeros gone; fixed notation for 1e-4 <= |x| < 1e15 (after rounding),
// else d.dddE[-]x. Zero and the subnormal values, below the smallest normal, are "0".
inline std::string ModelNumberText(mpfr_srcptr x, std::string_view separator) {
    if (mpfr_zero_p(x) || mpfr_get_exp(x) < mpfr_extended::kMinNormalExponent) return "0";
    mpfr_exp_t k = 0;  // |x| = 0.d1d2... * 10^k
    char* cut = mpfr_get_str(nullptr, &k, 10, 16, x, MPFR_RNDZ);
    std::string digits(cut + (cut[0] == '-'));
    mpfr_free_str(cut);
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++k;
        } else {
            ++digits[i - 1];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = mpfr_sgn(x) < 0 ? "-" : "";
    const auto n = static_cast<mpfr_exp_t>(digits.size());
    if (k <= 0 && k >= -3) {
        text +=
            "0" + std::string(separator) + std::string(static_cast<std::size_t>(-k), '0') + digits;
    } else if (k > 0 && k <= 15) {
        if (n <= k) {
            text += digits + std::string(static_cast<std::size_t>(k - n), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(k)) + std::string(separator) +
                    digits.substr(static_cast<std::size_t>(k));
        }
    } else {
        text += digits.substr(0, 1);
        if (n > 1) text += std::string(separator) + digits.substr(1);
        text += "E" + std::to_string(k - 1);
    }
    return text;
}

}  // namespace newtonroot::testing
