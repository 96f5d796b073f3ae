// Runs the core over a fixed, generated list of inputs and prints, one line per result, the
// exact bits and texts it produces. The program is built once for each implementation of
// Extended; core_trace_comparison_test runs both builds and compares their outputs line by line.
//
// The inputs cover every kind: typical X for every N from 0 to 21, X over the whole range,
// subnormal X, the extremes of the range, runs that end on a repeated estimate, texts for the
// reading rule (ties between neighbours of the format included), values for the number text
// around its rounding digit, and whole evaluations with either decimal separator.
//
// Every line must match exactly, the power function's references included.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "evaluation.h"
#include "exact_yardstick.h"
#include "format_values.h"
#include "iterative_root.h"
#include "mpfr_bridge.h"
#include "number_text.h"
#include "read_number.h"
#include "reference.h"
#include "sized_down.h"

namespace newtonroot::testing {
namespace {

// 64-bit FNV-1a over the format's image of every value of every step, so that a run's whole
// course is compared and not only its end.
class TraceHash {
public:
    void Add(const Extended& value) {
        const std::optional<Encoding> encoding = EncodingOf(value);
        if (!encoding) {  // off the format's grid: cannot match a correct run
            Mix(0xffff'ffff'ffff'ffffULL);
            return;
        }
        Mix(encoding->signAndExponent);
        Mix(encoding->significand);
    }
    unsigned long long value() const { return hash_; }

private:
    void Mix(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (word >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ULL;
        }
    }
    unsigned long long hash_ = 0xcbf29ce484222325ULL;
};

const char* EndName(IterationEnd end) {
    switch (end) {
        case IterationEnd::Immediate:
            return "immediate";
        case IterationEnd::ThresholdReached:
            return "threshold";
        case IterationEnd::RepeatedEstimate:
            return "repeat";
    }
    return "?";
}

struct Tally {
    int roots = 0;
    int repeats = 0;
    int longCycles = 0;  // repeats whose cycle is longer than two: steps were reported past Count
    int subnormalX = 0;
    int maxCount = 0;
    int texts = 0;
    int evaluations = 0;
    int referenceFailures = 0;
};

Extended PrintRoot(std::uint16_t N, const Extended& X, Tally& tally) {
    std::int32_t count = 0;
    IterationEnd end = IterationEnd::Immediate;
    TraceHash trace;
    std::int32_t reported = 0;
    const Extended root = IterativeRootWatched(
        N, count, X,
        [&](const IterationStep& step) {
            reported = step.count;
            trace.Add(step.estimate);
            trace.Add(step.quotient);
            trace.Add(step.residual);
        },
        end);
    std::printf("root N=%u X=%s: count=%d end=%s root=%s text=%s number=%s trace=%016llx\n",
                static_cast<unsigned>(N), Bits(X).c_str(), count, EndName(end), Bits(root).c_str(),
                RootText(root, X, N, ".").c_str(), NumberText(root, ".").c_str(), trace.value());
    ++tally.roots;
    if (end == IterationEnd::RepeatedEstimate) ++tally.repeats;
    if (end == IterationEnd::RepeatedEstimate && reported > count) ++tally.longCycles;
    if (X != 0 && IsBelowNormalRange(X)) ++tally.subnormalX;
    if (count > tally.maxCount) tally.maxCount = count;
    return root;
}

void PrintReference(std::uint16_t N, const Extended& X, const Extended& root, Tally& tally) {
    const std::optional<Extended> reference = Reference(X, N);
    if (!reference) {
        ++tally.referenceFailures;
        std::printf("reference N=%u X=%s: failed\n", static_cast<unsigned>(N), Bits(X).c_str());
        return;
    }
    const Extended difference = Difference(root, *reference);
    std::printf("reference N=%u X=%s: %s %s %s\n", static_cast<unsigned>(N), Bits(X).c_str(),
                Bits(*reference).c_str(), NumberText(*reference, ".").c_str(),
                NumberText(difference, ".").c_str());
}

void PrintRead(const std::string& text, const std::string& separator, Tally& tally) {
    const std::optional<Extended> value = ReadNumber(text, separator);
    // Long texts are shown by their length and ends: the line stays readable.
    const std::string shown = text.size() <= 60
                                  ? text
                                  : text.substr(0, 30) + "...(" + std::to_string(text.size()) +
                                        ")..." + text.substr(text.size() - 20);
    std::printf("read \"%s\" sep \"%s\": %s%s%s\n", shown.c_str(), separator.c_str(),
                value ? Bits(*value).c_str() : "rejected", value ? " " : "",
                value ? NumberText(*value, separator).c_str() : "");
    ++tally.texts;
}

void PrintEvaluation(const std::string& text, std::uint16_t N, const std::string& separator,
                     Tally& tally) {
    ++tally.evaluations;
    const std::optional<ResultTexts> texts = Evaluate(text, N, separator);
    if (!texts) {
        std::printf("evaluate \"%s\" N=%u sep \"%s\": rejected\n", text.c_str(),
                    static_cast<unsigned>(N), separator.c_str());
        return;
    }
    std::printf("evaluate \"%s\" N=%u sep \"%s\": root=%s count=%s failed=%d\n", text.c_str(),
                static_cast<unsigned>(N), separator.c_str(), texts->root.c_str(),
                texts->count.c_str(), texts->referenceFailed ? 1 : 0);
    if (texts->referenceFailed) return;
    // The reference's bits lead the line, so that a difference in the texts can be traced to
    // the reference.
    const Extended reference = *Reference(*ReadNumber(text, separator), N);
    std::printf("reference of evaluate \"%s\" N=%u sep \"%s\": %s %s %s\n", text.c_str(),
                static_cast<unsigned>(N), separator.c_str(), Bits(reference).c_str(),
                texts->reference.c_str(), texts->difference.c_str());
}

// Decimal texts of typical size, in the shape the window accepts.
std::string TypicalText(FormatValues& values) {
    std::string text;
    const auto digits = values.Between(1, 12);
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + values.Between(0, 9));
    const auto point = static_cast<std::size_t>(values.Between(0, digits));
    text.insert(point, ".");
    if (values.Between(0, 3) == 0) text += "e" + std::to_string(values.Between(-8, 8));
    return text;
}

void TypicalRoots(FormatValues& values, Tally& tally) {
    std::vector<std::string> texts = {"0",    "1",   "2",    "3",     "4",
                                      "8",    "9",   "10",   "16",    "27",
                                      "32",   "64",  "81",   "100",   "125",
                                      "1000", "0.5", "0.25", "0.001", "1e-6",
                                      "1e6",  "2.5", "7",    "1e15",  "999999999999999"};
    while (texts.size() < 160) texts.push_back(TypicalText(values));
    for (std::uint16_t N = 0; N <= 21; ++N) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string text = (i % 5 == 4 ? "-" : "") + texts[i];
            const Extended X = *ReadNumber(text, ".");
            PrintReference(N, X, PrintRoot(N, X, tally), tally);
        }
    }
}

// X with exponents from the whole range, subnormal X, and the extremes. Runs near the ends of
// the range take up to 221 623 steps (the largest value at N = 21), so each degree gets a few
// fresh random values, the largest value and the smallest subnormal, and the other extremes go
// to every fourth degree. The runs on the largest value are most of the trace's time (some 80 s
// of the MPFR type's under the sanitizers): where the tests are sized down it goes to the
// degrees of NextDegree only, 21 among them.
void RangeRoots(FormatValues& values, Tally& tally) {
    const Extended largest = *ReadNumber("1.18973149535723176502e4932", ".");
    const Extended smallestSubnormal = *ReadNumber("3.6e-4951", ".");
    const std::vector<Extended> otherExtremes = {
        *ReadNumber("3.36210314311209350626e-4932", "."),  // the smallest normal value
        *ReadNumber("3.3621031431120935e-4932", "."),      // the largest subnormal
        *ReadNumber("1e4000", "."), *ReadNumber("1e-4000", ".")};
    Mpfr x;
    std::uint16_t nextWithLargest = 1;
    for (std::uint16_t N = 1; N <= 21; ++N) {
        std::vector<Extended> xs;
        if (N == nextWithLargest) {
            xs.push_back(largest);
            nextWithLargest = NextDegree(N, 21);
        }
        xs.push_back(-smallestSubnormal);
        if (N % 4 == 1) xs.insert(xs.end(), otherExtremes.begin(), otherExtremes.end());
        for (int i = 0; i < 2; ++i) {
            values.Anywhere(x, kLowestNormalExponent, kHighestExponent);
            xs.push_back(FromMpfr(x));
        }
        for (int i = 0; i < 4; ++i) {
            values.Anywhere(x, kLowestExponent, kLowestNormalExponent - 1);
            xs.push_back(FromMpfr(x));
        }
        for (const Extended& X : xs) PrintReference(N, X, PrintRoot(N, X, tally), tally);
    }
}

// Moderate X at the larger degrees, where runs end on repeated estimates.
void CyclingRoots(FormatValues& values, Tally& tally) {
    Mpfr x;
    for (int i = 0; i < 1500; ++i) {
        const auto N = static_cast<std::uint16_t>(values.Between(8, 21));
        values.Anywhere(x, -40, 40);
        PrintRoot(N, FromMpfr(x), tally);
    }
}

// Texts for the reading rule: random shapes, values across the range, and the exact decimal
// midpoints between neighbours of the format with the numbers just below and above them.
void ReadingTexts(FormatValues& values, Tally& tally) {
    const char* fixed[] = {"",
                           " ",
                           "-",
                           "+",
                           ".",
                           "-.",
                           "1E",
                           "1e+",
                           "1e-",
                           " 12 ",
                           "1e3",
                           "1E+3",
                           "2,5",
                           "2.5",
                           "1,5e2",
                           "INF",
                           "NAN",
                           "1e499",
                           "1e500",
                           "1e4933",
                           "1e-4951",
                           "1e-4952",
                           "0.00000",
                           "-0",
                           "\t1",
                           "1 000",
                           "1e0000000005",
                           "1.18973149535723176502e4932",
                           "1.18973149535723176503e4932",
                           "1.1897314953572317651e4932"};
    for (const char* text : fixed) {
        PrintRead(text, ".", tally);
        PrintRead(text, ",", tally);
    }
    for (int i = 0; i < 1500; ++i) {
        std::string text = TypicalText(values);
        const std::string exponent = std::to_string(values.Between(-4960, 4940));
        if (i % 3 == 0) text += "e" + exponent;
        if (values.Coin()) text = "-" + text;
        PrintRead(text, ".", tally);
    }
    Mpfr low;
    Mpfr half(Precision{80});
    Mpfr midpoint(Precision{80});
    for (int i = 0; i < 300; ++i) {
        const int e = i % 3 == 0 ? static_cast<int>(values.Between(kLowestExponent, -16383))
                                 : static_cast<int>(values.Between(-16382, kHighestExponent));
        values.WithExponent(low, e, false);
        mpfr_set_ui_2exp(half, 1, std::max(e - 63, kLowestExponent) - 1, MPFR_RNDN);
        mpfr_add(midpoint, low, half, MPFR_RNDN);  // exact
        mpfr_exp_t exponent = 0;
        // 12000 digits hold every midpoint exactly.
        char* digits = mpfr_get_str(nullptr, &exponent, 10, 12'000, midpoint, MPFR_RNDN);
        std::string exact = digits;
        mpfr_free_str(digits);
        exact.erase(exact.find_last_not_of('0') + 1);
        std::string below = exact;
        --below.back();  // the last digit of an exact expansion is not 0
        const std::string scale = "e" + std::to_string(exponent);
        PrintRead("0." + exact + scale, ".", tally);
        PrintRead("0." + below + scale, ".", tally);
        PrintRead("0." + exact + "1" + scale, ".", tally);
    }
}

// Number texts of values over the whole range, and of values whose sixteenth significant digit
// decides the rounding: d.ddddddddddddddd5 and its neighbours.
void NumberTexts(FormatValues& values, Tally& tally) {
    Mpfr x;
    for (int i = 0; i < 1500; ++i) {
        values.Anywhere(x, i % 2 == 0 ? kLowestExponent : -60, i % 2 == 0 ? kHighestExponent : 60);
        const Extended value = FromMpfr(x);
        std::printf("number %s: %s %s\n", Bits(value).c_str(), NumberText(value, ".").c_str(),
                    NumberText(value, ",").c_str());
        ++tally.texts;
    }
    for (int i = 0; i < 500; ++i) {
        std::string text = std::to_string(values.Between(1, 9)) + ".";
        for (int d = 0; d < 14; ++d) text += static_cast<char>('0' + values.Between(0, 9));
        text += "5e" + std::to_string(values.Between(-4000, 4000));
        const Extended value = *ReadNumber(text, ".");
        std::printf("number %s (%s): %s\n", Bits(value).c_str(), text.c_str(),
                    NumberText(value, ".").c_str());
        ++tally.texts;
    }
}

void Evaluations(FormatValues& values, Tally& tally) {
    const char* fixed[] = {"27", "-27",    "-4",      "-16",     "0",       "-0",
                           "2",  "1000",   " 12 ",    "1e3",     "abc",     "",
                           "-",  "1e4000", "-1e4000", "1e-4940", "-1e-4940"};
    for (std::uint16_t N = 1; N <= 21; ++N) {
        for (const char* text : fixed) PrintEvaluation(text, N, ".", tally);
        PrintEvaluation("2,5", N, ",", tally);
        PrintEvaluation("2.5", N, ",", tally);
        PrintEvaluation("-0,001", N, ",", tally);
        for (int i = 0; i < 12; ++i) {
            std::string text = TypicalText(values);
            if (values.Coin()) text = "-" + text;
            PrintEvaluation(text, N, ".", tally);
        }
    }
}

}  // namespace
}  // namespace newtonroot::testing

int main() {
    using namespace newtonroot::testing;
    FormatValues values(0x5eed'0201);
    Tally tally;
    std::printf("threshold %s\n", Bits(newtonroot::kResidualThreshold).c_str());
    TypicalRoots(values, tally);
    RangeRoots(values, tally);
    CyclingRoots(values, tally);
    ReadingTexts(values, tally);
    NumberTexts(values, tally);
    Evaluations(values, tally);
    std::printf(
        "tally roots=%d repeats=%d longCycles=%d subnormalX=%d maxCount=%d texts=%d "
        "evaluations=%d referenceFailures=%d\n",
        tally.roots, tally.repeats, tally.longCycles, tally.subnormalX, tally.maxCount, tally.texts,
        tally.evaluations, tally.referenceFailures);
    return 0;
}
