// One run of the iteration with its steps kept, for the trace and the plot.
#pragma once

#include <cstdint>
#include <vector>

#include "extended.h"
#include "iterative_root.h"

namespace newtonroot::cli {

struct RecordedRun {
    std::vector<IterationStep> steps;  // counts 1 to `count`, in order
    Extended root = 0;
    std::int32_t count = 0;
    IterationEnd end = IterationEnd::Immediate;
};

// Runs the same routine as the window, watching it: root and count are those of IterativeRoot
// bit for bit. Steps reported past the final count (where a cycle longer than two had to be
// walked before its first repeat was placed) are dropped, so the last step is the one the result
// is formed from.
RecordedRun RecordRun(std::uint16_t N, Extended X);

}  // namespace newtonroot::cli
