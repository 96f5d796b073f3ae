// newtonroot-cli N X: the four results of one computation as the window shows them.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace newtonroot::cli {

// Writes the four results under the window's captions, one per line, and then the message when
// the power function fails. Returns the exit status: 0, or 1 when X is not a number (then only
// `err` is written).
int PrintSingleResult(std::string_view xText, std::uint16_t N, std::string_view separator,
                      std::ostream& out, std::ostream& err);

}  // namespace newtonroot::cli
