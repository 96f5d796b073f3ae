#include "round_trip_text.h"

#include "decimal_digits.h"

namespace newtonroot::cli {

std::string ScientificText(bool negative, std::string_view digits, int exponent,
                           std::string_view separator) {
    std::string text = negative ? "-" : "";
    text += digits.front();
    if (digits.size() > 1) {
        text += separator;
        text += digits.substr(1);
    }
    if (exponent != 1) {
        text += 'E';
        text += std::to_string(exponent - 1);
    }
    return text;
}

std::string RoundTripText(Extended value, std::string_view separator) {
    if (value == 0) return "0";
    const DecimalDigits rounded =
        LeadingDecimalDigits(Abs(value), kRoundTripDigits, DigitRounding::ToNearestEven);
    return ScientificText(value < 0, rounded.digits, rounded.exponent, separator);
}

}  // namespace newtonroot::cli
