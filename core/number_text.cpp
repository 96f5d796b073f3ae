#include "number_text.h"

#include <array>
#include <charconv>

#include "decimal_digits.h"

namespace newtonroot {

namespace {

constexpr int kSignificantDigits = 15;
// Fixed notation is used for decimal exponents in this range, scientific outside it.
constexpr int kLowestFixedExponent = -3;
constexpr int kHighestFixedExponent = 15;

using CutOffDigits = std::array<char, kSignificantDigits + 1>;

// Rounds 16 cut-off digits to 15 at the sixteenth (5 or more rounds up, so ties go up) and drops
// trailing zeros; returns how many digits are left. A carry out of the first digit gives "1" one
// decade higher.
std::size_t RoundToSignificant(CutOffDigits& digits, int& exponent) {
    std::size_t length = kSignificantDigits;
    if (digits[kSignificantDigits] >= '5') {
        while (length > 0 && digits[length - 1] == '9') --length;  // each 9 carries, becoming 0
        if (length == 0) {
            digits[0] = '1';
            ++exponent;
            return 1;
        }
        ++digits[length - 1];  // not 9 before: the last digit kept, and not 0
        return length;
    }
    while (digits[length - 1] == '0') --length;  // the first digit is not 0
    return length;
}

void AppendFixedNotation(std::string& text, std::string_view digits, int k,
                         std::string_view separator) {
    if (k <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-k), '0');
        text += digits;
        return;
    }
    const auto integerLength = static_cast<std::size_t>(k);
    if (digits.size() <= integerLength) {
        text += digits;
        text.append(integerLength - digits.size(), '0');
        return;
    }
    text += digits.substr(0, integerLength);
    text += separator;
    text += digits.substr(integerLength);
}

}  // namespace

void AppendNumberText(std::string& text, Extended value, std::string_view separator) {
    if (IsNan(value)) {
        text += "NAN";
        return;
    }
    if (IsInfinite(value)) {
        text += value < 0 ? "-INF" : "INF";
        return;
    }
    if (IsBelowNormalRange(value)) {
        text += '0';
        return;
    }

    CutOffDigits cutOff;
    int k = CutOffDecimalDigits(Abs(value), cutOff);
    const std::string_view digits(cutOff.data(), RoundToSignificant(cutOff, k));

    if (value < 0) text += '-';
    if (k >= kLowestFixedExponent && k <= kHighestFixedExponent) {
        AppendFixedNotation(text, digits, k, separator);
    } else {
        AppendScientificNotation(text, digits, k, separator, ZeroExponent::Written);
    }
}

std::string NumberText(Extended value, std::string_view separator) {
    std::string text;
    AppendNumberText(text, value, separator);
    return text;
}

void AppendCountText(std::string& text, std::int32_t count) {
    char digits[16];  // "-2147483648" at the most
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), count);
    text.append(std::begin(digits), end.ptr);
}

std::string CountText(std::int32_t count) {
    std::string text;
    AppendCountText(text, count);
    return text;
}

void AppendRootText(std::string& text, Extended root, Extended X, std::uint16_t N,
                    std::string_view separator) {
    const bool imaginary = N % 2 == 0 && X < 0;
    if (!imaginary) return AppendNumberText(text, root, separator);
    text += "i * ";
    AppendNumberText(text, Abs(root), separator);
}

void AppendScientificNotation(std::string& text, std::string_view digits, int k,
                              std::string_view separator, ZeroExponent zeroExponent) {
    text += digits.front();
    if (digits.size() > 1) {
        text += separator;
        text += digits.substr(1);
    }
    if (k == 1 && zeroExponent == ZeroExponent::Omitted) return;
    text += 'E';
    AppendCountText(text, k - 1);  // "-" only when negative, never "+"
}

std::string RoundTripText(Extended value, std::string_view separator) {
    if (value == 0) return "0";
    const DecimalDigits rounded = LeadingDecimalDigits(Abs(value), kRoundTripDigits);
    std::string text = value < 0 ? "-" : "";
    AppendScientificNotation(text, rounded.digits, rounded.exponent, separator,
                             ZeroExponent::Omitted);
    return text;
}

std::string RootText(Extended root, Extended X, std::uint16_t N, std::string_view separator) {
    std::string text;
    AppendRootText(text, root, X, N, separator);
    return text;
}

}  // namespace newtonroot
