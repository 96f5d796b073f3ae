// The programs that newtonroot-cli hands a command to: newtonroot-batch for --batch (oneTBB's
// pipeline) and newtonroot-plot for --plot (Qt's painting). Kept apart, their libraries are not
// loaded by the other commands, which so start sooner (docs/performance.md).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace newtonroot::cli {

// Runs the helper program `name`, found at the same place relative to this program's own file
// in the build tree and in an installation, with `arguments` after its name; no shell, no search
// of PATH. On POSIX systems it replaces this process (execv: the same process, standard streams
// and environment) and this returns only when that fails. On Windows, which cannot replace a
// process, the helper runs with this program's standard streams and environment, and this waits
// for it and returns its exit status. Returns 1 when the helper cannot be run, having said why
// on `err`.
int RunHelperProgram(std::string_view name, const std::vector<std::string>& arguments,
                     std::ostream& err);

}  // namespace newtonroot::cli
