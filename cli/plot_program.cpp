#include "plot_program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "commands.h"

extern char** environ;

namespace newtonroot::cli {

namespace {

constexpr int kPlotFailedStatus = 1;

// The path of newtonroot-plot: the running program's own file, with its name replaced by
// NEWTONROOT_PLOT_PROGRAM, the path from the folder of newtonroot-cli to newtonroot-plot, which
// the build lays out alike in the build tree and under the install prefix.
std::optional<std::string> PlotProgramPath() {
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0 || static_cast<std::size_t>(length) == self.size()) return std::nullopt;
    self.resize(static_cast<std::size_t>(length));
    self.erase(self.rfind('/') + 1);
    return self + NEWTONROOT_PLOT_PROGRAM;
}

// Runs `path` with `arguments` (no shell, no search of PATH), with this program's standard
// streams and environment, and waits for it. Returns 0 with the child's wait status in
// `status`, or the error number of what failed.
int RunAndWait(const std::string& path, const std::vector<std::string>& arguments, int& status) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (const int error = posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ);
        error != 0) {
        return error;
    }
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace

int RunPlotProgram(const std::string& file, std::string_view xText, std::uint16_t N,
                   std::string_view separator, std::ostream& err) {
    if (!ReadXArgument(xText, separator, err)) return kUnreadableXStatus;

    const std::optional<std::string> program = PlotProgramPath();
    if (!program) {
        err << "newtonroot-cli: cannot find the plot program: /proc/self/exe is not readable\n";
        return kPlotFailedStatus;
    }
    int status = 0;
    const int error = RunAndWait(
        *program, {*program, file, std::to_string(N), std::string(xText), std::string(separator)},
        status);
    if (error != 0) {
        err << "newtonroot-cli: cannot run the plot program \"" << *program
            << "\": " << std::strerror(error) << "\n";
        return kPlotFailedStatus;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    err << "newtonroot-cli: the plot program \"" << *program << "\" ended by signal "
        << WTERMSIG(status) << "\n";
    return kPlotFailedStatus;
}

}  // namespace newtonroot::cli
