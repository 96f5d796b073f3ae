// Fuzzes the arguments of newtonroot-cli through RunCommandLine, with the output and the
// messages written to memory and the helper programs replaced by a recorder. The input, cut at
// its NUL bytes, is the argument vector; each argument lies in a heap block of exactly its own
// size, so that AddressSanitizer stops any read past its end. What the arguments ask for is
// worked out here from the rules of the command line:
// - options are the words beginning with "--" (a value inline after "=" or in the next
//   argument) and "-h", until "--"; every other argument is positional;
// - an unknown option, a missing or bad value, two commands at once, --jobs without --batch, or
//   positional arguments other than N (1 to 21) and X, is a usage error: status 2, the message
//   and the synopsis on the error stream, nothing on the output;
// - --help or -h anywhere before the first error shows the help text, status 0;
// - --batch hands its separator and number of jobs to newtonroot-batch, --plot its file, N, X
//   and separator to newtonroot-plot (after checking X), and returns the helper's status;
// - otherwise an X that is no number is told with status 1 and no output; a number gives the
//   four results under their captions (or the trace, or the accuracy view), status 0, no
//   message.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "decimal_separator.h"
#include "evaluation.h"
#include "iterative_root.h"
#include "options.h"
#include "read_number.h"
#include "run_command_line.h"

namespace {

using newtonroot::cli::HelpText;

// The status the recorder returns for a helper program, as the helper's own would come back.
constexpr int kHelperStatus = 42;
// Traces longer than this many steps are left out: one line per step makes them slow.
constexpr std::int32_t kLongestTrace = 5000;

std::string g_arguments;  // the arguments, for the report of a finding

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n  arguments:%s\n", what.c_str(), g_arguments.c_str());
    std::abort();
}

enum class Command { Usage, Help, Single, Batch, Trace, Plot, Accuracy };

struct Expected {
    Command command = Command::Single;
    std::optional<std::string> separator;
    std::optional<std::string> jobs;
    std::string plotFile;
    std::string N;
    std::string X;
};

// Plain decimal digits worth `lowest` to `highest`, leading zeros allowed.
bool IsIntegerIn(std::string_view text, unsigned lowest, unsigned highest) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string_view::npos) return lowest == 0;
    const std::string_view digits = text.substr(first);
    if (digits.size() > 9) return false;
    unsigned value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value >= lowest && value <= highest;
}

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    text.remove_prefix(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != ending[i]) return false;
    }
    return true;
}

Expected Interpret(const std::vector<std::string_view>& arguments) {
    Expected expected;
    const auto usage = [&expected] {
        expected.command = Command::Usage;
        return expected;
    };
    bool help = false;
    bool optionsEnded = false;
    std::optional<Command> command;
    std::vector<std::string_view> positional;
    const auto setCommand = [&](Command c) {
        if (help) return true;
        if (command) return false;
        command = c;
        return true;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !(argument.starts_with("--") || argument == "-h")) {
            positional.push_back(argument);
            continue;
        }
        if (argument == "-h") {
            help = true;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) value = argument.substr(equals + 1);
        const auto takeValue = [&]() -> bool {
            if (value) return true;
            if (i + 1 >= arguments.size()) return false;
            value = arguments[++i];
            return true;
        };
        if (name == "--help" || name == "--batch" || name == "--trace" || name == "--accuracy") {
            if (name == "--help") {
                help = true;
            } else if (!setCommand(name == "--batch"   ? Command::Batch
                                   : name == "--trace" ? Command::Trace
                                                       : Command::Accuracy)) {
                return usage();
            }
            if (value) return usage();  // these take no value
        } else if (name == "--plot") {
            if (!takeValue()) return usage();
            if (!EndsWithNoCase(*value, ".svg") && !EndsWithNoCase(*value, ".png")) return usage();
            if (!setCommand(Command::Plot)) return usage();
            expected.plotFile = *value;
        } else if (name == "--jobs") {
            if (!takeValue() || !IsIntegerIn(*value, 1, 1024)) return usage();
            expected.jobs = std::to_string(std::stoi(std::string(*value)));
        } else if (name == "--separator") {
            if (!takeValue() || value->empty()) return usage();
            expected.separator = *value;
        } else {
            return usage();
        }
    }
    if (help) {
        expected.command = Command::Help;
        return expected;
    }
    expected.command = command.value_or(Command::Single);
    if (expected.jobs && expected.command != Command::Batch) return usage();
    if (expected.command == Command::Batch) {
        if (!positional.empty()) return usage();
        return expected;
    }
    if (positional.size() != 2 || !IsIntegerIn(positional[0], 1, 21)) return usage();
    expected.N = std::to_string(std::stoi(std::string(positional[0])));
    expected.X = positional[1];
    return expected;
}

struct HelperCall {
    std::string name;
    std::vector<std::string> arguments;
};

void ExpectEqual(const std::string& what, const std::string& got, const std::string& expected) {
    if (got != expected) Fail(what + ":\n" + got + "\nexpected:\n" + expected);
}

// The four results under their captions, the values lined up two blanks after the longest
// caption (20 characters), and the message when the power function failed.
std::string SingleResult(const newtonroot::ResultTexts& texts) {
    const struct {
        std::string_view caption;
        std::size_t width;
        const std::string& value;
    } lines[] = {{"Velk3_mu ( X )", 14, texts.root},
                 {"Количество иттераций", 20, texts.count},
                 {"Math.Power(X,1/3)", 17, texts.reference},
                 {"AbsError", 8, texts.difference}};
    std::string out;
    for (const auto& line : lines) {
        out += line.caption;
        if (!line.value.empty()) out += std::string(22 - line.width, ' ') + line.value;
        out += '\n';
    }
    if (texts.referenceFailed) out += std::string(newtonroot::kPowerFailureMessage) + "\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each argument in a block of its own, of exactly its size: no terminating NUL to lean on.
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<std::string_view> arguments;
    g_arguments.clear();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start <= input.size() && arguments.size() < 16;) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        const std::size_t length = end - start;
        blocks.push_back(std::make_unique<char[]>(length));
        std::copy(input.begin() + static_cast<std::ptrdiff_t>(start),
                  input.begin() + static_cast<std::ptrdiff_t>(end), blocks.back().get());
        arguments.emplace_back(blocks.back().get(), length);
        g_arguments += " \"" + std::string(input.substr(start, length)) + "\"";
        start = end + 1;
    }
    if (size == 0) arguments.clear();

    const Expected expected = Interpret(arguments);
    const std::string separator = expected.separator.value_or(newtonroot::SystemDecimalSeparator());
    std::optional<newtonroot::Extended> X;
    if (expected.command != Command::Usage && expected.command != Command::Help &&
        expected.command != Command::Batch) {
        X = newtonroot::ReadNumber(expected.X, separator);
    }
    if (expected.command == Command::Trace && X) {
        std::int32_t count = 0;
        newtonroot::IterativeRoot(static_cast<std::uint16_t>(std::stoi(expected.N)), count, *X);
        if (count > kLongestTrace) return 0;
    }

    std::ostringstream out, err;
    std::vector<HelperCall> calls;
    const int status = newtonroot::cli::RunCommandLine(
        arguments, out, err,
        [&calls](std::string_view name, const std::vector<std::string>& helperArguments,
                 std::ostream&) {
            calls.push_back({std::string(name), helperArguments});
            return kHelperStatus;
        });

    const std::string statusText = std::to_string(status);
    const auto expectStatus = [&](int wanted) {
        if (status != wanted) {
            Fail("status " + statusText + ", expected " + std::to_string(wanted) + "; messages:\n" +
                 err.str());
        }
    };
    const auto expectHelper = [&](const std::string& name, const std::vector<std::string>& args) {
        if (calls.size() != 1 || calls[0].name != name || calls[0].arguments != args) {
            Fail("the helper " + name + " was not called once with the expected arguments");
        }
        expectStatus(kHelperStatus);
        ExpectEqual("output", out.str(), "");
        ExpectEqual("messages", err.str(), "");
    };
    if (expected.command != Command::Batch && expected.command != Command::Plot && !calls.empty()) {
        Fail("a helper program was called: " + calls[0].name);
    }
    const std::string unreadable = "newtonroot-cli: X is not a number: \"" + expected.X +
                                   "\" (the decimal separator is \"" + separator + "\")\n";

    switch (expected.command) {
        case Command::Usage: {
            expectStatus(2);
            ExpectEqual("output of a usage error", out.str(), "");
            const std::string message = err.str();
            const std::string_view synopsis = HelpText().substr(0, HelpText().find("\n\n") + 1);
            const std::string tail =
                "\n" + std::string(synopsis) + "Try 'newtonroot-cli --help' for more.\n";
            if (!message.starts_with("newtonroot-cli: ") || !message.ends_with(tail) ||
                message.size() == std::string_view("newtonroot-cli: ").size() + tail.size()) {
                Fail("usage error said as:\n" + message);
            }
            break;
        }
        case Command::Help:
            expectStatus(0);
            ExpectEqual("help", out.str(), std::string(HelpText()));
            ExpectEqual("messages of the help", err.str(), "");
            break;
        case Command::Batch:
            expectHelper("newtonroot-batch", {separator, expected.jobs.value_or("all")});
            break;
        case Command::Plot:
            if (!X) {
                expectStatus(1);
                if (!calls.empty()) Fail("the plot was started for an X that is no number");
                ExpectEqual("messages", err.str(), unreadable);
                break;
            }
            expectHelper("newtonroot-plot", {expected.plotFile, expected.N, expected.X, separator});
            break;
        case Command::Single:
        case Command::Trace:
        case Command::Accuracy:
            if (!X) {
                expectStatus(1);
                ExpectEqual("output for an X that is no number", out.str(), "");
                ExpectEqual("messages", err.str(), unreadable);
                break;
            }
            expectStatus(0);
            ExpectEqual("messages", err.str(), "");
            if (expected.command == Command::Single) {
                const std::optional<newtonroot::ResultTexts> texts = newtonroot::Evaluate(
                    expected.X, static_cast<std::uint16_t>(std::stoi(expected.N)), separator);
                ExpectEqual("results", out.str(), SingleResult(*texts));
            } else if (out.str().empty() || !out.str().ends_with('\n')) {
                Fail("the trace or accuracy view is empty or unfinished:\n" + out.str());
            }
            break;
    }
    return 0;
}
