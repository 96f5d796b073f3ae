#include "recorded_run.h"

namespace newtonroot::cli {

RecordedRun RecordRun(std::uint16_t N, Extended X) {
    RecordedRun run;
    run.root = IterativeRootWatched(
        N, run.count, X, [&run](const IterationStep& step) { run.steps.push_back(step); }, run.end);
    std::erase_if(run.steps, [&run](const IterationStep& step) { return step.count > run.count; });
    return run;
}

}  // namespace newtonroot::cli
