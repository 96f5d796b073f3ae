// The programs that newtonroot-cli hands a command to: newtonroot-batch for --batch (oneTBB's
// pipeline) and newtonroot-plot for --plot (Qt's painting). Kept apart, their libraries are not
// loaded by the other commands, which so start in a few milliseconds.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace newtonroot::cli {

// Replaces this process with the helper program `name` (execv: the same process, standard
// streams and environment; no shell, no search of PATH), found at the same place relative to
// this program's own file in the build tree and in an installation, with `arguments` after its
// name. Returns only when that fails, having said why on `err`: the exit status 1.
// On Windows, which cannot replace a process, runs `name`.exe from this program's own folder on
// the same standard handles, waits for it and returns its exit status.
int RunHelperProgram(std::string_view name, const std::vector<std::string>& arguments,
                     std::ostream& err);

}  // namespace newtonroot::cli
