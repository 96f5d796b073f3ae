// newtonroot-cli --trace N X: the iteration step by step.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace newtonroot::cli {

// Writes a header line, then per update step its number, the estimate g, the quotient e and the
// residual t, tab-separated, each value with enough digits to read back to the same extended
// value; then "result" with the root (same digits) and the window's root text, "count" with the
// step count, and "end" with how the run ended. Returns the exit status: 0, or 1 when X is not a
// number.
int PrintTrace(std::string_view xText, std::uint16_t N, std::string_view separator,
               std::ostream& out, std::ostream& err);

}  // namespace newtonroot::cli
