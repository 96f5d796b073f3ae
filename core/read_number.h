// Reading the text of X as a number.
#pragma once

#include <optional>
#include <string_view>

#include "extended.h"

namespace newtonroot {

// Accepts exactly: blanks (spaces only), an optional sign, digits with an optional decimal
// separator where either digit run may be empty, and both where the separator is there (a lone
// separator reads as 0), an optional exponent (E or e, an optional sign, digits while the
// exponent read so far is below 500; none at all means 0), blanks, the end. The value is the
// nearest Extended, ties to even; beyond the finite range the text is rejected, below it the
// value becomes subnormal or zero. `separator` is UTF-8 and may be longer than one byte.
std::optional<Extended> ReadNumber(std::string_view text, std::string_view separator);

}  // namespace newtonroot
