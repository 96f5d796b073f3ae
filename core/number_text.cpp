#include "number_text.h"

#include "decimal_digits.h"

namespace newtonroot {

namespace {

constexpr int kSignificantDigits = 15;
// Fixed notation is used for decimal exponents in this range, scientific outside it.
constexpr int kLowestFixedExponent = -3;
constexpr int kHighestFixedExponent = 15;

// Rounds 16 cut-off digits to 15 at the sixteenth (5 or more rounds up, so ties go up) and drops
// trailing zeros. A carry out of the first digit gives "1" one decade higher.
void RoundToSignificant(DecimalDigits& leading) {
    const bool roundUp = leading.digits[kSignificantDigits] >= '5';
    leading.digits.resize(kSignificantDigits);
    if (roundUp) {
        int i = kSignificantDigits - 1;
        while (i >= 0 && leading.digits[static_cast<std::size_t>(i)] == '9') {
            leading.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            leading.digits.insert(leading.digits.begin(), '1');
            ++leading.exponent;
        } else {
            ++leading.digits[static_cast<std::size_t>(i)];
        }
    }
    leading.digits.erase(leading.digits.find_last_not_of('0') + 1);
}

std::string FixedNotation(const DecimalDigits& leading, std::string_view separator) {
    const std::string& digits = leading.digits;
    const int k = leading.exponent;
    std::string text;
    if (k <= 0) {
        text = "0";
        text += separator;
        text.append(static_cast<std::size_t>(-k), '0');
        text += digits;
        return text;
    }
    const auto integerLength = static_cast<std::size_t>(k);
    if (digits.size() <= integerLength) {
        text = digits;
        text.append(integerLength - digits.size(), '0');
        return text;
    }
    text = digits.substr(0, integerLength);
    text += separator;
    text += digits.substr(integerLength);
    return text;
}

std::string ScientificNotation(const DecimalDigits& leading, std::string_view separator) {
    std::string text(1, leading.digits.front());
    if (leading.digits.size() > 1) {
        text += separator;
        text += leading.digits.substr(1);
    }
    text += 'E';
    text += std::to_string(leading.exponent - 1);  // "-" only when negative, never "+"
    return text;
}

}  // namespace

std::string NumberText(Extended value, std::string_view separator) {
    if (IsNan(value)) return "NAN";
    if (IsInfinite(value)) return value < 0 ? "-INF" : "INF";
    if (IsBelowNormalRange(value)) return "0";

    DecimalDigits leading =
        LeadingDecimalDigits(Abs(value), kSignificantDigits + 1, DigitRounding::TowardZero);
    RoundToSignificant(leading);

    const bool fixed =
        leading.exponent >= kLowestFixedExponent && leading.exponent <= kHighestFixedExponent;
    std::string text = value < 0 ? "-" : "";
    text += fixed ? FixedNotation(leading, separator) : ScientificNotation(leading, separator);
    return text;
}

std::string CountText(std::int32_t count) { return std::to_string(count); }

std::string RootText(Extended root, Extended X, std::uint16_t N, std::string_view separator) {
    const bool imaginary = N % 2 == 0 && X < 0;
    if (!imaginary) return NumberText(root, separator);
    return "i * " + NumberText(Abs(root), separator);
}

}  // namespace newtonroot
