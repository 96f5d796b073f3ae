// newtonroot-cli: the window's computation from the command line, and views of the iteration.
// The batch and the plot are handed to programs of their own (helper_program.h).
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "decimal_separator.h"
#include "helper_program.h"
#include "options.h"
#include "standard_streams.h"

using namespace newtonroot::cli;

#if !NEWTONROOT_DRAWS_PLOTS
// --plot in a build without the plot's drawing: the command cannot be done.
constexpr int kNoPlotsStatus = 1;
#endif

int main(int argc, char* argv[]) {
    PrepareStandardStreams();
    const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    const CommandLine commandLine =
        ParseCommandLine(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    if (!commandLine.error.empty()) return ReportUsageError(commandLine.error, std::cerr);
    const Options& options = commandLine.options;
    const std::string separator = options.separator.value_or(newtonroot::SystemDecimalSeparator());

    switch (options.mode) {
        case Mode::Help:
            std::cout << HelpText();
            return 0;
        case Mode::Batch:
            return RunHelperProgram(
                "newtonroot-batch",
                {separator, options.jobs ? std::to_string(*options.jobs) : "all"}, std::cerr);
        case Mode::Trace:
            return PrintTrace(options.xText, options.N, separator, std::cout, std::cerr);
        case Mode::Plot:
#if NEWTONROOT_DRAWS_PLOTS
            // X is checked here, before Qt is loaded for nothing.
            if (!ReadXArgument(options.xText, separator, std::cerr)) return kUnreadableXStatus;
            return RunHelperProgram(
                "newtonroot-plot",
                {options.plotFile, std::to_string(options.N), options.xText, separator}, std::cerr);
#else
            std::cerr << "newtonroot-cli: this build draws no plots (--plot needs Qt, which it "
                         "is built without)\n";
            return kNoPlotsStatus;
#endif
        case Mode::Accuracy:
            return PrintAccuracy(options.xText, options.N, separator, std::cout, std::cerr);
        case Mode::Single:
            break;
    }
    return PrintSingleResult(options.xText, options.N, separator, std::cout, std::cerr);
}
