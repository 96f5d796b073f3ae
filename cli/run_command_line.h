// What newtonroot-cli does with its arguments, apart from the process it runs in: the streams
// are passed in, so that the whole command line can also be driven from memory.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace newtonroot::cli {

// How a helper program is run: its name and its arguments after the name, and the stream for a
// message when it cannot be started. Returns what RunHelperProgram (helper_program.h) returns.
using HelperRunner = std::function<int(
    std::string_view name, const std::vector<std::string>& arguments, std::ostream& err)>;

// Runs the command that `arguments` (the program's name left out) ask for, writing results on
// `out` and messages on `err`. --batch and --plot go to their helper program through
// `runHelper`; the program passes RunHelperProgram, which replaces the process and returns only
// when the helper cannot be started. Returns the exit status.
int RunCommandLine(const std::vector<std::string_view>& arguments, std::ostream& out,
                   std::ostream& err, const HelperRunner& runHelper);

// Flushes `out` and, when some write to it failed, says so on `err` and returns 1; else returns
// `status`. The one check of the output for every command run in this process.
int CheckOutputWritten(int status, std::ostream& out, std::ostream& err);

}  // namespace newtonroot::cli
