// What newtonroot-cli does with its arguments, apart from the process it runs in: the streams
// are passed in, so that the whole command line can also be driven from memory.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace newtonroot::cli {

// Runs the command that `arguments` (the program's name left out) ask for, writing results on
// `out` and messages on `err`. --batch and --plot replace the process with their helper program
// (helper_program.h) and return only when it cannot be started. Returns the exit status.
int RunCommandLine(const std::vector<std::string_view>& arguments, std::ostream& out,
                   std::ostream& err);

// Flushes `out` and, when some write to it failed, says so on `err` and returns 1; else returns
// `status`. The one check of the output for every command run in this process.
int CheckOutputWritten(int status, std::ostream& out, std::ostream& err);

}  // namespace newtonroot::cli
