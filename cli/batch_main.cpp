// newtonroot-batch: `newtonroot-cli --batch` in a program of its own, the only part of the
// command line that loads oneTBB. newtonroot-cli hands the batch over to it, in the same process,
// with the arguments SEPARATOR and JOBS (a number, or "all" for every core), both checked already.
#include <unistd.h>

#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>

#include "batch.h"

int main(int argc, char* argv[]) {
    const std::string_view jobsText = argc == 3 ? argv[2] : "";
    int jobs = 0;
    const bool allCores = jobsText == "all";
    const auto [end, error] =
        std::from_chars(jobsText.data(), jobsText.data() + jobsText.size(), jobs);
    if (!allCores &&
        (error != std::errc{} || end != jobsText.data() + jobsText.size() || jobs < 1)) {
        std::cerr << "newtonroot-batch: runs for newtonroot-cli --batch, with the arguments "
                     "SEPARATOR JOBS\n";
        return 2;
    }
    return newtonroot::cli::RunBatch(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, argv[1],
                                     allCores ? std::nullopt : std::optional<int>(jobs));
}
