// newtonroot-cli --plot: the chart is drawn by the program newtonroot-plot, which is installed
// beside newtonroot-cli and is the only part of the command line that loads Qt.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace newtonroot::cli {

// Checks X (said on `err` when it is no number), then runs newtonroot-plot, found at the same
// place relative to this program's own file in the build tree and in an installation, with
// FILE N X SEPARATOR, and waits for it. Returns the exit status: newtonroot-plot's own (0, or 1
// when the file cannot be written), or 1 when X is not a number or the program cannot be run.
int RunPlotProgram(const std::string& file, std::string_view xText, std::uint16_t N,
                   std::string_view separator, std::ostream& err);

}  // namespace newtonroot::cli
