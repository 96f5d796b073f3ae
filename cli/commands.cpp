#include "commands.h"

#include <mpfr.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "decimal_digits.h"
#include "evaluation.h"
#include "mpfr_conversion.h"
#include "number_text.h"
#include "read_number.h"
#include "reference.h"

namespace newtonroot::cli {

// --- The X argument ----------------------------------------------------------------------------

void ReportUnreadableX(std::string_view text, std::string_view separator, std::ostream& err) {
    err << "newtonroot-cli: X is not a number: \"" << text << "\" (the decimal separator is \""
        << separator << "\")\n";
}

std::optional<Extended> ReadXArgument(std::string_view text, std::string_view separator,
                                      std::ostream& err) {
    const std::optional<Extended> X = ReadNumber(text, separator);
    if (!X) ReportUnreadableX(text, separator, err);
    return X;
}

// --- One computation ---------------------------------------------------------------------------

namespace {
struct Caption {
    std::string_view text;
    std::string ResultTexts::*value;
};

// The window's captions of its four results, top to bottom.
constexpr Caption kCaptions[] = {
    {"Velk3_mu ( X )", &ResultTexts::root},
    {"Количество иттераций", &ResultTexts::count},
    {"Math.Power(X,1/3)", &ResultTexts::reference},
    {"AbsError", &ResultTexts::difference},
};

// Characters, not bytes: the captions are UTF-8 and partly Cyrillic.
std::size_t DisplayWidth(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

int PrintSingleResult(std::string_view xText, std::uint16_t N, std::string_view separator,
                      std::ostream& out, std::ostream& err) {
    const std::optional<ResultTexts> texts = Evaluate(xText, N, separator);
    if (!texts) {
        ReportUnreadableX(xText, separator, err);
        return kUnreadableXStatus;
    }

    std::size_t captionWidth = 0;
    for (const Caption& caption : kCaptions) {
        captionWidth = std::max(captionWidth, DisplayWidth(caption.text));
    }
    for (const Caption& caption : kCaptions) {
        const std::string& value = (*texts).*caption.value;
        out << caption.text;
        if (!value.empty()) {
            out << std::string(captionWidth - DisplayWidth(caption.text) + 2, ' ') << value;
        }
        out << '\n';
    }
    if (texts->referenceFailed) out << kPowerFailureMessage << '\n';
    return 0;
}

// --- The trace ---------------------------------------------------------------------------------

namespace {

std::string_view EndText(IterationEnd end) {
    switch (end) {
        case IterationEnd::Immediate:
            return "no iteration (X is 0 or N is 1)";
        case IterationEnd::ThresholdReached:
            return "threshold 1e-18 reached";
        case IterationEnd::RepeatedEstimate:
            return "repeated estimate";
    }
    return "";
}

}  // namespace

int PrintTrace(std::string_view xText, std::uint16_t N, std::string_view separator,
               std::ostream& out, std::ostream& err) {
    const std::optional<Extended> X = ReadXArgument(xText, separator, err);
    if (!X) return kUnreadableXStatus;

    const RecordedRun run = RecordRun(N, *X);
    out << "step\tg\te\tt\n";
    for (const IterationStep& step : run.steps) {
        out << step.count << '\t' << RoundTripText(step.estimate, separator) << '\t'
            << RoundTripText(step.quotient, separator) << '\t'
            << RoundTripText(step.residual, separator) << '\n';
    }
    out << "result\t" << RoundTripText(run.root, separator) << '\t'
        << RootText(run.root, *X, N, separator) << '\n'
        << "count\t" << CountText(run.count) << '\n'
        << "end\t" << EndText(run.end) << '\n';
    return 0;
}

// --- The accuracy ------------------------------------------------------------------------------

namespace {
// Far beyond the 64 bits of the extended format: the real root rounded to 256 bits is off by
// less than 2^-192 ulp, which no printed figure can show.
constexpr mpfr_prec_t kRootPrecision = 256;
// Wide enough that the difference of a 64-bit value and the 256-bit root is exact.
constexpr mpfr_prec_t kDifferencePrecision = 2 * kRootPrecision;

constexpr int kLabelWidth = 16;
// The longest text of an extended value: "-d.<20 digits>E-4951".
constexpr int kValueWidth = 29;
constexpr int kErrorWidth = 14;

// An MPFR number that releases itself.
class Real {
public:
    explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Real() { mpfr_clear(value_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

// Exact: an extended value has 64 significant bits.
void SetExtended(Real& out, Extended x) { ToMpfr(out.get(), x); }

// log2 of the spacing of extended values around `root`: 2^(E-64) in the binade
// [2^(E-1), 2^E), and the fixed subnormal spacing 2^-16445 below the normal range.
mpfr_exp_t UlpExponent(const Real& root) {
    constexpr int kDigits = std::numeric_limits<Extended>::digits;
    constexpr mpfr_exp_t kLowestExponent = std::numeric_limits<Extended>::min_exponent;
    const mpfr_exp_t exponent =
        mpfr_zero_p(root.get()) ? kLowestExponent : mpfr_get_exp(root.get());
    return std::max(exponent, kLowestExponent) - kDigits;
}

// (value - root) in ulps of the extended format at the root.
void ErrorInUlps(Real& error, Extended value, const Real& root) {
    Real exactValue(kDifferencePrecision);
    SetExtended(exactValue, value);
    mpfr_sub(error.get(), exactValue.get(), root.get(), MPFR_RNDN);
    mpfr_mul_2si(error.get(), error.get(), -UlpExponent(root), MPFR_RNDN);
}

std::string UlpText(const Real& ulps, std::string_view separator) {
    const double value = mpfr_get_d(ulps.get(), MPFR_RNDN);
    char buffer[64];
    const auto [end, problem] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text = mpfr_sgn(ulps.get()) > 0 ? "+" : "";
    text.append(buffer, problem == std::errc{} ? end : buffer);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    text += " ulp";
    return text;
}

// The real root with as many digits as the extended values beside it.
std::string RealRootText(const Real& root, std::string_view separator) {
    if (mpfr_zero_p(root.get())) return "0";
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, kRoundTripDigits, root.get(), MPFR_RNDN);
    const std::string_view all(digits);
    const bool negative = all.starts_with('-');
    std::string text = ScientificText(negative, all.substr(negative ? 1 : 0),
                                      static_cast<int>(exponent), separator);
    mpfr_free_str(digits);
    return text;
}

void Row(std::ostream& out, std::string_view label, std::string_view value,
         std::string_view error = {}) {
    out << label << std::string(kLabelWidth - label.size(), ' ') << value;
    if (!error.empty()) {
        const std::size_t used = value.size() + error.size();
        const std::size_t width = kValueWidth + kErrorWidth;
        out << std::string(used < width ? width - used : 1, ' ') << error;
    }
    out << '\n';
}

}  // namespace

int PrintAccuracy(std::string_view xText, std::uint16_t N, std::string_view separator,
                  std::ostream& out, std::ostream& err) {
    const std::optional<Extended> X = ReadXArgument(xText, separator, err);
    if (!X) return kUnreadableXStatus;

    std::int32_t count = 0;
    const Extended root = IterativeRoot(N, count, *X);
    const std::optional<Extended> reference = Reference(*X, N);

    const std::string iterationText = RoundTripText(root, separator);
    std::string referenceFailure = "cannot be computed: ";
    referenceFailure += kPowerFailureMessage;

    if (*X < 0 && N % 2 == 0) {
        Row(out, "real root", "none: X is negative and N is even");
        Row(out, "iteration", iterationText + ", shown as " + RootText(root, *X, N, separator));
        Row(out, "power function",
            reference ? RoundTripText(*reference, separator) : referenceFailure);
        Row(out, "verdict", "no real root to compare with");
        return 0;
    }

    Real exactX(std::numeric_limits<Extended>::digits);
    SetExtended(exactX, *X);
    Real realRoot(kRootPrecision);
    mpfr_rootn_ui(realRoot.get(), exactX.get(), N, MPFR_RNDN);

    Real iterationError(kDifferencePrecision);
    ErrorInUlps(iterationError, root, realRoot);
    Row(out, "real root", RealRootText(realRoot, separator));
    Row(out, "iteration", iterationText, UlpText(iterationError, separator));
    if (!reference) {
        Row(out, "power function", referenceFailure);
        Row(out, "verdict", "only the iteration gives a value");
        return 0;
    }
    Real referenceError(kDifferencePrecision);
    ErrorInUlps(referenceError, *reference, realRoot);
    Row(out, "power function", RoundTripText(*reference, separator),
        UlpText(referenceError, separator));
    const int comparison = mpfr_cmpabs(iterationError.get(), referenceError.get());
    Row(out, "verdict",
        comparison < 0   ? "the iteration is nearer the real root"
        : comparison > 0 ? "the power function is nearer the real root"
                         : "both are equally near the real root");
    return 0;
}

// --- Runs and texts that the trace, the accuracy and the plot share ----------------------------

RecordedRun RecordRun(std::uint16_t N, Extended X) {
    RecordedRun run;
    run.root = IterativeRootWatched(
        N, run.count, X, [&run](const IterationStep& step) { run.steps.push_back(step); }, run.end);
    std::erase_if(run.steps, [&run](const IterationStep& step) { return step.count > run.count; });
    return run;
}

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
