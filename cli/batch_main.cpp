// newtonroot-batch: `newtonroot-cli --batch` in a program of its own, the only part of the
// command line that loads oneTBB. newtonroot-cli hands the batch over to it, in the same process,
// with the arguments SEPARATOR and JOBS (a number, or "all" for every core), both checked already.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string_view>

#include "batch.h"
#include "options.h"

int main(int argc, char* argv[]) {
    const std::string_view jobsText = argc == 3 ? argv[2] : "";
    const bool allCores = jobsText == "all";
    const std::optional<int> jobs = newtonroot::cli::ReadJobCount(jobsText);
    if (!allCores && !jobs) {
        std::cerr << "newtonroot-batch: runs for newtonroot-cli --batch, with the arguments "
                     "SEPARATOR JOBS\n";
        return newtonroot::cli::kUsageErrorStatus;
    }
    return newtonroot::cli::RunBatch(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, argv[1],
                                     allCores ? std::nullopt : jobs);
}
