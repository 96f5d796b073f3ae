// The commands of newtonroot-cli that work on one X: its four results as the window shows them,
// the iteration step by step, and the accuracy against the real root; and what they share with
// the plot: the X argument, a run with its steps kept, and texts that read back exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "extended.h"
#include "iterative_root.h"

namespace newtonroot::cli {

// The exit status when X is not a number.
inline constexpr int kUnreadableXStatus = 1;

// Says on `err` that `text` is not a number under `separator`.
void ReportUnreadableX(std::string_view text, std::string_view separator, std::ostream& err);

// X read as the window reads it; when it is no number, says so on `err`.
std::optional<Extended> ReadXArgument(std::string_view text, std::string_view separator,
                                      std::ostream& err);

// Writes the four results under the window's captions, one per line, and then the message when
// the power function fails. Returns the exit status: 0, or 1 when X is not a number (then only
// `err` is written).
int PrintSingleResult(std::string_view xText, std::uint16_t N, std::string_view separator,
                      std::ostream& out, std::ostream& err);

// Writes a header line, then per update step its number, the estimate g, the quotient e and the
// residual t, tab-separated, each value with enough digits to read back to the same extended
// value; then "result" with the root (same digits) and the window's root text, "count" with the
// step count, and "end" with how the run ended. Returns the exit status: 0, or 1 when X is not a
// number.
int PrintTrace(std::string_view xText, std::uint16_t N, std::string_view separator,
               std::ostream& out, std::ostream& err);

// Writes the real N-th root of X (correctly rounded from a 256-bit computation), the iterative
// root and the power function's value with their errors in units in the last place of the
// extended format, and which of the two is nearer. A negative X with an even N has no real
// root, and the power function fails for every negative X: both are said instead. Returns the
// exit status: 0, or 1 when X is not a number.
int PrintAccuracy(std::string_view xText, std::uint16_t N, std::string_view separator,
                  std::ostream& out, std::ostream& err);

struct RecordedRun {
    std::vector<IterationStep> steps;  // counts 1 to `count`, in order
    Extended root = 0;
    std::int32_t count = 0;
    IterationEnd end = IterationEnd::Immediate;
};

// Runs the same routine as the window, watching it: root and count are those of IterativeRoot
// bit for bit. Steps reported past the final count (where a cycle longer than two had to be
// walked before its first repeat was placed) are dropped, so the last step is the one the result
// is formed from.
RecordedRun RecordRun(std::uint16_t N, Extended X);

// Significant digits that identify every extended value: with correct rounding, d digits read
// back to the same value when 10^(d-1) > 2^64, the significand's width, and 10^20 > 2^64.
inline constexpr int kRoundTripDigits = 21;

// "[-]d<separator>ddd...E[-]x" from the significant digits d1d2... and the decimal exponent k
// with value 0.d1d2... * 10^k; "E0" is left out. The reading rule of X accepts it.
std::string ScientificText(bool negative, std::string_view digits, int exponent,
                           std::string_view separator);

// The value with kRoundTripDigits significant digits, correctly rounded (ties to even), in the
// form above; zero gives "0". ReadNumber gives the value back bit for bit, subnormals included.
std::string RoundTripText(Extended value, std::string_view separator);

}  // namespace newtonroot::cli
