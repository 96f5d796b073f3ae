// The texts in which numbers are shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace newtonroot {

// The general format with 15 significant digits: the exact decimal value rounded at the
// sixteenth significant digit (5 or more rounds up), trailing zeros dropped; fixed notation for
// decimal exponents k (value = 0.d1d2... * 10^k) from -3 to 15, else d.dddE[-]x. Zero and
// subnormal values give "0", never "-0".
std::string NumberText(Extended value, std::string_view separator);

// The step count in plain decimal.
std::string CountText(std::int32_t count);

// The number text of the root, except for a negative X with an even degree: "i * " and the
// number text of the root's magnitude.
std::string RootText(Extended root, Extended X, std::uint16_t N, std::string_view separator);

// The same texts appended to `text`, which allocates only when it has to grow: a text reused
// from line to line, as in the batch, does not.
void AppendNumberText(std::string& text, Extended value, std::string_view separator);
void AppendCountText(std::string& text, std::int32_t count);
void AppendRootText(std::string& text, Extended root, Extended X, std::uint16_t N,
                    std::string_view separator);

// Whether scientific notation writes a decimal exponent of zero: the number text writes "E0",
// the command line's 21-digit texts leave it out.
enum class ZeroExponent { Written, Omitted };

// "d<separator>ddd...E[-]x" appended to `text`, from the significant digits d1d2... (at least
// one) and the decimal exponent k with value 0.d1d2... * 10^k; the sign is the caller's. The
// reading rule of X accepts it.
void AppendScientificNotation(std::string& text, std::string_view digits, int k,
                              std::string_view separator, ZeroExponent zeroExponent);

// Significant digits that identify every extended value: with correct rounding, d digits read
// back to the same value when 10^(d-1) > 2^64, the significand's width, and 10^20 > 2^64.
inline constexpr int kRoundTripDigits = 21;

// The value with kRoundTripDigits significant digits, correctly rounded (ties to even), in
// scientific notation without "E0", a "-" before a negative value; zero gives "0". ReadNumber
// gives the value back bit for bit, subnormals included.
std::string RoundTripText(Extended value, std::string_view separator);

}  // namespace newtonroot
