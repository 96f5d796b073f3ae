// The convergence chart of one run, written to an SVG or PNG file.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace newtonroot::cli {

// Runs the iteration for N and X and draws log10 of the residual against the step into `file`
// (its format by PlotFormatOf), titled with X and N, with the threshold and the end of the run
// marked. Needs no display: Qt's offscreen platform is used unless QT_QPA_PLATFORM names
// another. Returns the exit status: 0, or 1 when X is not a number or the file cannot be written
// (said on `err`).
int WritePlot(const std::string& file, std::string_view xText, std::uint16_t N,
              std::string_view separator, std::ostream& err);

}  // namespace newtonroot::cli
