// newtonroot-cli --accuracy N X: the iterative root and the power function's value against the
// real root.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace newtonroot::cli {

// Writes the real N-th root of X (correctly rounded from a 256-bit computation), the iterative
// root and the power function's value with their errors in units in the last place of the
// extended format, and which of the two is nearer. A negative X with an even N has no real
// root, and the power function fails for every negative X: both are said instead. Returns the
// exit status: 0, or 1 when X is not a number.
int PrintAccuracy(std::string_view xText, std::uint16_t N, std::string_view separator,
                  std::ostream& out, std::ostream& err);

}  // namespace newtonroot::cli
