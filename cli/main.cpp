// newtonroot-cli: the window's computation from the command line, and views of the iteration.
// The batch and the plot are handed to programs of their own (helper_program.h).
#include <iostream>
#include <string>

#include "accuracy.h"
#include "decimal_separator.h"
#include "helper_program.h"
#include "options.h"
#include "single_result.h"
#include "trace.h"
#include "x_argument.h"

using namespace newtonroot::cli;

int main(int argc, char* argv[]) {
    const CommandLine commandLine = ParseCommandLine({argv + 1, argv + argc});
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
            // X is checked here, before Qt is loaded for nothing.
            if (!ReadXArgument(options.xText, separator, std::cerr)) return kUnreadableXStatus;
            return RunHelperProgram(
                "newtonroot-plot",
                {options.plotFile, std::to_string(options.N), options.xText, separator}, std::cerr);
        case Mode::Accuracy:
            return PrintAccuracy(options.xText, options.N, separator, std::cout, std::cerr);
        case Mode::Single:
            break;
    }
    return PrintSingleResult(options.xText, options.N, separator, std::cout, std::cerr);
}
