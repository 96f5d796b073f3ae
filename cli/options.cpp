#include "options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <string>

#include "error_line.h"
#include "exit_status.h"
#include "iterative_root.h"
#include "messages.h"
#include "newtonroot_version.h"
#include "result_captions.h"

namespace newtonroot::cli {

namespace {

// The help text names the degrees in words.
static_assert(kLowestDegree == 1 && kHighestDegree == 21);

// The help text opens with the synopsis, which a usage error repeats. "{threshold}" stands for
// the threshold's text (iterative_root.h), "{caption 0}" to "{caption 3}" for the window's
// captions of the four results in a column as wide as the widest and three blanks
// (result_captions.h), "{no caption}" for that column's blanks under a caption, and "{message}"
// for the message of a failing power function (messages.h).
constexpr std::string_view kHelpTemplate =
    "Usage: newtonroot-cli [--separator S] N X\n"
    "       newtonroot-cli [--separator S] --batch [--jobs N]\n"
    "       newtonroot-cli [--separator S] --trace N X\n"
    "       newtonroot-cli [--separator S] --plot FILE N X\n"
    "       newtonroot-cli [--separator S] --accuracy N X\n"
    "       newtonroot-cli --help\n"
    "       newtonroot-cli --version\n"
    "\n"
    "Computes the real N-th root of X by Newton's iteration in 80-bit extended precision,\n"
    "counts the update steps, and shows the result beside the power function's value\n"
    "X^(1/N) and the difference of the two, with the same texts as the window.\n"
    "\n"
    "  N X            One computation. N is the degree, 1 to 21 (1 stands for no degree\n"
    "                 selected in the window and gives 0 with 0 steps). X is a decimal\n"
    "                 number such as 27, -27, 2,5 or 1E-3, written with the decimal\n"
    "                 separator. Prints the four results under the window's captions:\n"
    "                   {caption 0}the root\n"
    "                   {caption 1}the number of update steps\n"
    "                   {caption 2}the power function's value X^(1/N),\n"
    "                   {no caption}correctly rounded, the same on every\n"
    "                   {no caption}platform\n"
    "                   {caption 3}root minus power\n"
    "                 and the message \"{message}\" when the power function\n"
    "                 fails (any negative X with N of 2 or more).\n"
    "  --batch        Reads lines \"X<TAB>N\" from standard input (X is everything before\n"
    "                 the last tab, blanks included) and writes for each one line of five\n"
    "                 tab-separated fields: root, step count, power, difference, message\n"
    "                 (\"{message}\" or empty). An X that is no number gives\n"
    "                 five empty fields. A line without a tab, or with an N that is not an\n"
    "                 integer from 1 to 21, is reported on standard error with its line\n"
    "                 number and gives no output line; the other lines are processed.\n"
    "                 Blank lines (empty, or a lone CR) give nothing, and a UTF-8\n"
    "                 byte-order mark at the start of the input is skipped.\n"
    "  --jobs N       With --batch: computes on N processor cores at a time, 1 to 1024\n"
    "                 (default: every core the program may use). The output is the same\n"
    "                 for every N, in the order of the input.\n"
    "  --trace        Shows the iteration for N and X step by step: a header line, then\n"
    "                 per update step its number, the estimate g, the quotient e (X divided\n"
    "                 N-1 times by g) and the residual t = |1 - e/g|, tab-separated, each\n"
    "                 with 21 significant digits, which read back to the same 80-bit value;\n"
    "                 then the lines \"result\" (the root with 21 digits, and as the window\n"
    "                 shows it), \"count\" and \"end\" (threshold {threshold} reached, or a "
    "repeated\n"
    "                 estimate: an update that reproduced an earlier one, after which the\n"
    "                 iteration could never converge).\n"
    "  --plot FILE    Draws log10 of the residual against the step into FILE, an SVG or\n"
    "                 PNG picture by its extension (.svg or .png), titled with X and N, with\n"
    "                 the threshold and the end of the run marked. Runs of more than 100\n"
    "                 steps get a logarithmic step axis and a second panel with their\n"
    "                 last 30 steps. Needs no display.\n"
    "  --accuracy     Compares the iterative root and the power function's value with the\n"
    "                 real N-th root, computed with MPFR to 256 bits: each error is given in\n"
    "                 units in the last place (ulp) of the 80-bit format, and a verdict\n"
    "                 says which is nearer. A negative X with an even N has no real root.\n"
    "  --separator S  The decimal separator for reading X and writing numbers (any UTF-8\n"
    "                 text). Without it, the separator of the regional settings is used\n"
    "                 (LC_ALL, LC_NUMERIC, LANG; for example \",\" under ru_RU.UTF-8).\n"
    "  -h, --help     Shows this text.\n"
    "  --version      Shows the version of the program.\n"
    "  --             Ends the options; every later argument is N or X.\n"
    "\n"
    "Options may stand anywhere; an argument that does not begin with \"--\", other than\n"
    "-h, is N or X, so a negative X needs no quoting: newtonroot-cli 3 -27\n"
    "\n"
    "Only one of --batch, --trace, --plot and --accuracy can be given; each combines\n"
    "with --separator. Examples:\n"
    "  newtonroot-cli 3 27\n"
    "  printf '27\\t3\\n-4\\t2\\n' | newtonroot-cli --batch\n"
    "  newtonroot-cli --trace 3 27\n"
    "  newtonroot-cli --plot convergence.svg 21 1.18973149535723176502E4932\n"
    "  newtonroot-cli --accuracy 3 1E4000\n"
    "\n"
    "Exit status: 0 done; 1 X is not a number, --batch met a malformed line or could\n"
    "not read its input, the output or the plot file could not be written; 2 wrong\n"
    "use of the options or arguments.\n";

constexpr std::string_view kSynopsis = kHelpTemplate.substr(0, kHelpTemplate.find("\n\n") + 1);
static_assert(kSynopsis.find('{') == std::string_view::npos, "the synopsis is used as it stands");

void ReplaceAll(std::string& text, std::string_view place, std::string_view by) {
    for (std::size_t at = text.find(place); at != std::string::npos;
         at = text.find(place, at + by.size())) {
        text.replace(at, place.size(), by);
    }
}

std::string FilledHelp() {
    std::string help(kHelpTemplate);
    ReplaceAll(help, "{threshold}", ResidualThresholdText());
    ReplaceAll(help, "{message}", kPowerFailureMessage);
    const std::size_t column = ResultCaptionWidth() + 3;
    for (std::size_t i = 0; i < kResultCaptions.size(); ++i) {
        std::string caption(kResultCaptions[i]);
        caption.append(column - DisplayWidth(caption), ' ');
        ReplaceAll(help, "{caption " + std::to_string(i) + "}", caption);
    }
    ReplaceAll(help, "{no caption}", std::string(column, ' '));
    return help;
}

// Plain decimal digits only (no sign, no blanks) whose value lies from `lowest` to `highest`.
std::optional<unsigned> ReadInteger(std::string_view text, unsigned lowest, unsigned highest) {
    const bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (!digitsOnly) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kShortHelp = "-h";

class Parser {
public:
    explicit Parser(const std::vector<std::string_view>& arguments) : arguments_(arguments) {}

    CommandLine Parse() {
        for (next_ = 0; next_ < arguments_.size() && result_.error.empty();) {
            const std::string_view argument = arguments_[next_++];
            if (optionsEnded_ || !IsOption(argument)) {
                positional_.push_back(argument);
            } else if (argument == kShortHelp) {
                if (!StandsForTheCommand()) result_.options.mode = Mode::Help;
            } else if (argument == kEndOfOptions) {
                optionsEnded_ = true;
            } else {
                TakeOption(argument);
            }
        }
        if (result_.error.empty() && !StandsForTheCommand()) TakePositional();
        if (result_.error.empty() && result_.options.jobs && result_.options.mode != Mode::Batch &&
            !StandsForTheCommand()) {
            Fail({"'--jobs' goes with '--batch' only"});
        }
        return result_;
    }

private:
    // --help or --version was given: the other arguments are only checked for their form.
    bool StandsForTheCommand() const {
        return result_.options.mode == Mode::Help || result_.options.mode == Mode::Version;
    }

    // "-h" is no number, so it cannot stand for a negative X.
    static bool IsOption(std::string_view argument) {
        return argument.starts_with("--") || argument == kShortHelp;
    }

    void TakeOption(std::string_view argument) {
        // "--name=value" is the same as "--name value".
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const std::optional<std::string_view> inlineValue =
            equals == std::string_view::npos ? std::nullopt
                                             : std::optional(argument.substr(equals + 1));
        if (name == "--help" || name == "--version") {
            if (!StandsForTheCommand()) {
                result_.options.mode = name == "--help" ? Mode::Help : Mode::Version;
            }
        } else if (name == "--batch") {
            SetMode(Mode::Batch, name);
        } else if (name == "--trace") {
            SetMode(Mode::Trace, name);
        } else if (name == "--accuracy") {
            SetMode(Mode::Accuracy, name);
        } else if (name == "--plot") {
            const std::optional<std::string_view> file = TakeValue(name, inlineValue);
            if (!file) return;
            if (!PlotFormatOf(*file)) {
                return Fail({"the plot file must end in .svg or .png, not '", *file, "'"});
            }
            SetMode(Mode::Plot, name);
            result_.options.plotFile = *file;
            return;
        } else if (name == "--jobs") {
            const std::optional<std::string_view> value = TakeValue(name, inlineValue);
            if (!value) return;
            const std::optional<int> jobs = ReadJobCount(*value);
            if (!jobs) {
                const std::string most = std::to_string(kMostJobs);
                return Fail({"the number of jobs must be an integer from 1 to ", most, ", not \"",
                             *value, "\""});
            }
            result_.options.jobs = *jobs;
            return;
        } else if (name == "--separator") {
            const std::optional<std::string_view> value = TakeValue(name, inlineValue);
            if (!value) return;
            if (value->empty()) return Fail({"the decimal separator must not be empty"});
            result_.options.separator = std::string(*value);
            return;
        } else {
            return Fail({"unknown option '", argument, "'"});
        }
        if (inlineValue && result_.error.empty()) {
            Fail({"option '", name, "' takes no value"});
        }
    }

    std::optional<std::string_view> TakeValue(std::string_view name,
                                              std::optional<std::string_view> inlineValue) {
        if (inlineValue) return inlineValue;
        if (next_ >= arguments_.size()) {
            Fail({"option '", name, "' needs a value"});
            return std::nullopt;
        }
        return arguments_[next_++];
    }

    void SetMode(Mode mode, std::string_view name) {
        if (StandsForTheCommand()) return;
        if (result_.options.mode != Mode::Single) {
            return Fail({"'", name, "' cannot be combined with '", modeOption_, "'"});
        }
        result_.options.mode = mode;
        modeOption_ = name;
    }

    void TakePositional() {
        Options& options = result_.options;
        if (options.mode == Mode::Batch) {
            if (!positional_.empty()) Fail({"--batch reads X and N from standard input only"});
            return;
        }
        if (positional_.size() != 2) return Fail({"expected the degree N and the number X"});
        const std::optional<std::uint16_t> N = ReadDegree(positional_[0]);
        if (!N) {
            return Fail({"the degree N ", NotADegree(positional_[0])});
        }
        options.N = *N;
        options.xText = positional_[1];
    }

    // Appending the parts, rather than adding "text" + std::string, also spares GCC 12 at -O3 a
    // false -Wrestrict alarm inside std::string.
    void Fail(std::initializer_list<std::string_view> parts) {
        for (const std::string_view part : parts) result_.error += part;
    }

    const std::vector<std::string_view>& arguments_;
    std::size_t next_ = 0;
    bool optionsEnded_ = false;
    std::string modeOption_;
    std::vector<std::string_view> positional_;
    CommandLine result_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
    return Parser(arguments).Parse();
}

std::optional<std::uint16_t> ReadDegree(std::string_view text) {
    const std::optional<unsigned> degree = ReadInteger(text, kLowestDegree, kHighestDegree);
    if (!degree) return std::nullopt;
    return static_cast<std::uint16_t>(*degree);
}

std::string NotADegree(std::string_view text) {
    std::string problem = "must be an integer from ";
    problem += std::to_string(kLowestDegree);
    problem += " to ";
    problem += std::to_string(kHighestDegree);
    problem += ", not \"";
    problem += text;
    problem += '"';
    return problem;
}

std::optional<int> ReadJobCount(std::string_view text) {
    const std::optional<unsigned> jobs = ReadInteger(text, 1, kMostJobs);
    if (!jobs) return std::nullopt;
    return static_cast<int>(*jobs);
}

std::optional<PlotFormat> PlotFormatOf(std::string_view file) {
    if (EndsWithNoCase(file, ".svg")) return PlotFormat::Svg;
    if (EndsWithNoCase(file, ".png")) return PlotFormat::Png;
    return std::nullopt;
}

std::string_view HelpText() {
    static const std::string help = FilledHelp();
    return help;
}

std::string VersionText() {
    std::string text = "newtonroot-cli (newtonroot) ";
    text += kVersion;
    text +=
        "\nThis is free software under the MIT licence: you may change and pass it on.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

int ReportUsageError(std::string_view error, std::ostream& err) {
    ReportError(err, {error});
    err << kSynopsis << "Try 'newtonroot-cli --help' for more.\n";
    return kUsageErrorStatus;
}

}  // namespace newtonroot::cli
