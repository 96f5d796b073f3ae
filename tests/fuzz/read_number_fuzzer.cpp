// Fuzzes the reading of X and the number text. The first input byte picks the decimal separator
// ("." , "," or the two-byte Arabic one); the rest is the text. Every outcome is checked against
// matchers written here from the rules, not from the code under test:
// - a text is accepted exactly when it has the accepted shape, its exponent digits obey the
//   500 rule, and its value does not overflow the extended range (MPFR decides the range);
// - an accepted value is the nearest extended value, subnormals kept (MPFR rounds it);
// - the number text of any accepted value has the shape of the general format, at most 15
//   significant digits, and reads back; read back, a normal value gives the same text again.
#include <mpfr.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "exact_yardstick.h"
#include "mpfr_bridge.h"
#include "number_text.h"
#include "read_number.h"

namespace {

using newtonroot::Extended;
using newtonroot::Mpfr;
using newtonroot::ToMpfr;
using newtonroot::testing::Bits;
using newtonroot::testing::FromMpfr;
using newtonroot::testing::RoundToExtendedFormat;

[[noreturn]] void Fail(const std::string& what, std::string_view text, std::string_view separator) {
    std::fprintf(stderr, "FINDING: %s\n  separator \"%.*s\", text (%zu bytes) \"%.*s\"\n",
                 what.c_str(), static_cast<int>(separator.size()), separator.data(), text.size(),
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

std::string Escaped(std::string_view literal) {
    std::string pattern;
    for (const char c : literal) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// The accepted shape and the shape of a number text, for one separator. Groups of `input`: 1 the
// sign, 2 the integer digits, 3 the fraction digits after them, 4 the fraction digits of a
// number that starts with the separator, 5 the exponent letter, 6 its sign, 7 its digits.
struct Shapes {
    explicit Shapes(std::string_view separator)
        : input("^ *([+-]?)(?:([0-9]+)(?:" + Escaped(separator) + "([0-9]*))?|" +
                Escaped(separator) + "([0-9]*))(?:([eE])([+-]?)([0-9]*))? *$"),
          output("^-?(?:0|0" + Escaped(separator) +
                 "0*[1-9](?:[0-9]*[1-9])?|[1-9][0-9]*(?:" + Escaped(separator) +
                 "[0-9]*[1-9])?|[1-9](?:" + Escaped(separator) + "[0-9]*[1-9])?E-?[1-9][0-9]*)$") {}
    std::regex input;
    std::regex output;
};

const Shapes& ShapesFor(int choice) {
    static const Shapes point("."), comma(","), arabic("\u066B");
    return choice == 0 ? point : choice == 1 ? comma : arabic;
}

// Exponent digits are taken while the value read so far is below 500, so all of them are taken
// exactly when the digits before the last one make a number below 500.
bool ExponentDigitsAllTaken(const std::string& digits) {
    if (digits.size() < 2) return true;
    const std::string before = digits.substr(0, digits.size() - 1);
    const std::size_t first = before.find_first_not_of('0');
    if (first == std::string::npos) return true;
    const std::string significant = before.substr(first);
    return significant.size() < 3 || (significant.size() == 3 && significant < "500");
}

// The value of the decimal number rounded as the 80-bit format rounds: 64 significant bits, the
// exponent range of the format, subnormals kept. Empty when it lies beyond the finite range.
std::optional<Extended> ExtendedFromDecimal(const std::string& decimal) {
    Mpfr value;
    char* end = nullptr;
    RoundToExtendedFormat(value, mpfr_strtofr(value, decimal.c_str(), &end, 10, MPFR_RNDN));
    if (*end != '\0') std::abort();  // the decimal text is built by this file
    if (mpfr_inf_p(value)) return std::nullopt;
    return FromMpfr(value);
}

int SignificantDigits(const std::string& numberText) {
    const std::size_t first = numberText.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    const std::size_t exponent = numberText.find('E');
    const std::string mantissa = numberText.substr(first, exponent - first);
    const std::size_t last = mantissa.find_last_of("123456789");
    int digits = 0;
    for (std::size_t i = 0; i <= last; ++i) digits += mantissa[i] >= '0' && mantissa[i] <= '9';
    return digits;
}

void CheckNumberText(Extended value, const Shapes& shapes, std::string_view separator,
                     std::string_view text) {
    const std::string shown = newtonroot::NumberText(value, separator);
    if (!std::regex_match(shown, shapes.output) || SignificantDigits(shown) > 15) {
        Fail("number text \"" + shown + "\" of " + Bits(value) + " is out of shape", text,
             separator);
    }
    if ((shown.front() == '-') != (value < 0 && shown != "0")) {
        Fail("number text \"" + shown + "\" has the wrong sign for " + Bits(value), text,
             separator);
    }
    const std::optional<Extended> again = newtonroot::ReadNumber(shown, separator);
    if (!again) Fail("number text \"" + shown + "\" does not read back", text, separator);
    // Read back, a 15-digit text lies far closer to the value read than half a unit of its last
    // digit, so the text comes out the same, unless the value read fell below the normal range.
    if (newtonroot::Abs(*again) >= std::numeric_limits<Extended>::min()) {
        const std::string shownAgain = newtonroot::NumberText(*again, separator);
        if (shownAgain != shown) {
            Fail("number text \"" + shown + "\" reads back as " + Bits(*again) +
                     ", whose text is \"" + shownAgain + "\"",
                 text, separator);
        }
    }
}

}  // namespace

// std::regex matches by recursion, about one frame per character, and overflows the stack
// somewhere between 16 and 64 KiB of text; longer texts are only read, not matched. scripts/fuzz
// keeps inputs far below this.
constexpr std::size_t kLongestMatchedText = 16 * 1024;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::string_view separators[] = {".", ",", "\u066B"};
    const int choice = data[0] % 3;
    const std::string_view separator = separators[choice];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Shapes& shapes = ShapesFor(choice);

    const std::optional<Extended> read = newtonroot::ReadNumber(text, separator);
    if (text.size() > kLongestMatchedText) return 0;

    std::smatch parts;
    const bool shaped =
        std::regex_match(text, parts, shapes.input) && ExponentDigitsAllTaken(parts[7].str());
    if (!shaped) {
        if (read) Fail("accepted a text out of shape, as " + Bits(*read), text, separator);
        return 0;
    }

    const std::string integerDigits = parts[2].matched ? parts[2].str() : "";
    const std::string fractionDigits = parts[2].matched ? parts[3].str() : parts[4].str();
    const std::string exponentDigits = parts[7].str();
    const std::string decimal = parts[1].str() + "0" + integerDigits + "." + fractionDigits + "e" +
                                parts[6].str() + (exponentDigits.empty() ? "0" : exponentDigits);
    const std::optional<Extended> expected = ExtendedFromDecimal(decimal);

    if (!expected) {
        if (read) Fail("accepted a value beyond the range, as " + Bits(*read), text, separator);
        return 0;
    }
    if (!read)
        Fail("rejected a text of the accepted shape, value " + Bits(*expected), text, separator);
    if (!(*read == *expected)) {
        Fail("read " + Bits(*read) + ", the nearest value is " + Bits(*expected), text, separator);
    }
    CheckNumberText(*read, shapes, separator, text);
    return 0;
}
