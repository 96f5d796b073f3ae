// newtonroot-cli: the window's computation from the command line, and views of the iteration.
// The batch and the plot are handed to programs of their own (helper_program.h).
#include <iostream>

#include "helper_program.h"
#include "run_command_line.h"

int main(int argc, char* argv[]) {
    using namespace newtonroot::cli;
    const int status =
        RunCommandLine({argv + 1, argv + argc}, std::cout, std::cerr, RunHelperProgram);
    return CheckOutputWritten(status, std::cout, std::cerr);
}
