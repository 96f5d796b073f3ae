// Evaluate: the four texts the window shows for one X text and one degree.
#include "evaluation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "window_cases.h"

namespace newtonroot {
namespace {

// A difference that shows only rounding: the window's cases' matcher for it.
constexpr std::string_view kTiny = "tiny";
// A difference that depends on the last bits of the power function alone.
constexpr std::string_view kUnchecked = "unchecked";

struct EvaluateCase {
    std::string_view x;
    std::uint16_t N;
    std::string_view separator;
    std::string_view root;
    std::string_view count;
    std::string_view reference;   // empty when the reference fails
    std::string_view difference;  // or kTiny, kUnchecked
    const char* why;
};

// What the window shows for every case of its table (tests/support/window_cases.tsv), under
// either decimal separator, comes from Evaluate: the four texts, or four empty boxes for an X
// that is no number, and the message where the reference fails.
TEST(Evaluate, GivesTheWindowsCases) {
    for (const std::string separator : {".", ","}) {
        for (const window_cases::Case& c : window_cases::Cases(separator, 999'998)) {
            SCOPED_TRACE(c.name + " (separator \"" + separator + "\")");
            const std::optional<ResultTexts> texts = Evaluate(c.x, c.N(), separator);
            const std::string shown[] = {texts ? texts->root : "", texts ? texts->count : "",
                                         texts ? texts->reference : "",
                                         texts ? texts->difference : ""};
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_TRUE(window_cases::Shows(shown[i], c.expected[i]))
                    << "text " << i << " is \"" << shown[i] << "\", expected /" << c.expected[i]
                    << "/";
            }
            EXPECT_EQ(texts && texts->referenceFailed, c.message);
        }
    }
}

// Cases of the core beyond the window's: other separators, blanks, signs and the exponent 1.
TEST(Evaluate, MoreCases) {
    const EvaluateCase cases[] = {
        {"2", 2, ".", "1.4142135623731", "5", "1.4142135623731", kTiny, ""},
        {"1000", 3, ".", "10", "15", "10", kTiny, ""},
        {"  27 ", 3, ",", "3", "9", "3", kTiny, ""},
        {"-6,25", 2, ",", "i * 2,5", "6", "", "", ""},
        {"-0", 21, ".", "0", "0", "0", "0", ""},
        {",", 3, ",", "0", "0", "0", "0", "a lone separator"},
        {"1E3000", 1, ".", "0", "0", "1E3000", "-1E3000", "the exponent 1 also for huge X"},
        {"2\u066b25", 2, "\u066b", "1\u066b5", "5", "1\u066b5", kTiny, "a separator of two bytes"},
        {"1.18E4932", 21, ".", "7.25380388706337E234", "221623", "7.25380388706337E234", kUnchecked,
         "a run ended by a repeated estimate"},
    };
    for (const EvaluateCase& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.x) + "\", N = " + std::to_string(c.N) + ", separator \"" +
                     std::string(c.separator) + "\"" +
                     (c.why[0] != '\0' ? std::string(": ") + c.why : ""));
        const std::optional<ResultTexts> texts = Evaluate(c.x, c.N, c.separator);
        ASSERT_TRUE(texts.has_value());
        EXPECT_EQ(texts->root, c.root);
        EXPECT_EQ(texts->count, c.count);
        EXPECT_EQ(texts->reference, c.reference);
        EXPECT_EQ(texts->referenceFailed, c.reference.empty());
        if (c.difference == kTiny) {
            const std::string separator(c.separator);
            EXPECT_TRUE(window_cases::Shows(texts->difference,
                                            window_cases::Matcher(std::string(kTiny), separator)))
                << texts->difference;
        } else if (c.difference != kUnchecked) {
            EXPECT_EQ(texts->difference, c.difference);
        }
    }
}

TEST(Evaluate, TextsThatAreNoNumberGiveNothing) {
    const struct {
        std::string_view x;
        std::string_view separator;
        const char* why;
    } cases[] = {
        {"abc", ".", "letters"},
        {"", ".", "empty"},
        {"2.5", ",", "the point under a comma locale"},
        {"2,5", ".", "the comma under a point locale"},
        {"2,5", "\u066b", ""},
        {"-", ".", ""},
        {"1E5000", ".", ""},
        {"1E4999", ".", "beyond the range"},
    };
    for (const auto& c : cases) {
        for (const std::uint16_t N :
             {std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{3}, std::uint16_t{21}}) {
            EXPECT_FALSE(Evaluate(c.x, N, c.separator).has_value())
                << "\"" << c.x << "\", N = " << N << ": " << c.why;
        }
    }
}

}  // namespace
}  // namespace newtonroot
