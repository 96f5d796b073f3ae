#include "round_trip_text.h"

namespace newtonroot::cli {

namespace {

// Rounds the exact value to kRoundTripDigits digits. The digit after them decides, except at 5,
// where a nonzero digit further on tells more than half from a tie.
LeadingDigits RoundedDigits(Extended positive) {
    LeadingDigits leading = LeadingDecimalDigits(positive, kRoundTripDigits + 1);
    const char next = leading.digits.back();
    leading.digits.pop_back();
    bool roundUp = next > '5';
    if (next == '5') {
        const bool lastIsOdd = (leading.digits.back() - '0') % 2 == 1;
        roundUp = !leading.restIsZero || lastIsOdd;
    }
    if (!roundUp) return leading;

    std::string& digits = leading.digits;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {  // 99...9 became 100...0, one decade higher
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++leading.exponent;
    } else {
        ++digits[i - 1];
    }
    return leading;
}

}  // namespace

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
    const LeadingDigits rounded = RoundedDigits(Abs(value));
    return ScientificText(value < 0, rounded.digits, rounded.exponent, separator);
}

}  // namespace newtonroot::cli
