// newtonroot-cli: the window's computation from the command line, and views of the iteration.
#include <unistd.h>

#include <iostream>
#include <string>

#include "batch.h"
#include "commands.h"
#include "decimal_separator.h"
#include "options.h"
#include "plot_program.h"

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
            return RunBatch(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, separator, options.jobs);
        case Mode::Trace:
            return PrintTrace(options.xText, options.N, separator, std::cout, std::cerr);
        case Mode::Plot:
            return RunPlotProgram(options.plotFile, options.xText, options.N, separator, std::cerr);
        case Mode::Accuracy:
            return PrintAccuracy(options.xText, options.N, separator, std::cout, std::cerr);
        case Mode::Single:
            break;
    }
    return PrintSingleResult(options.xText, options.N, separator, std::cout, std::cerr);
}
