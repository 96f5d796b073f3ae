#include "helper_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace newtonroot::cli {

namespace {

constexpr int kHelperFailedStatus = 1;

// The folder of the helper programs: the running program's own folder followed by
// NEWTONROOT_HELPER_DIR, the path from the folder of newtonroot-cli to them, which the build lays
// out alike in the build tree and under the install prefix.
std::optional<std::string> HelperFolder() {
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0 || static_cast<std::size_t>(length) == self.size()) return std::nullopt;
    self.resize(static_cast<std::size_t>(length));
    self.erase(self.rfind('/') + 1);
    return self + NEWTONROOT_HELPER_DIR;
}

}  // namespace

int RunHelperProgram(std::string_view name, const std::vector<std::string>& arguments,
                     std::ostream& err) {
    const std::optional<std::string> folder = HelperFolder();
    if (!folder) {
        err << "newtonroot-cli: cannot find the program " << name
            << ": /proc/self/exe is not readable\n";
        return kHelperFailedStatus;
    }
    const std::string program = *folder + "/" + std::string(name);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    err << "newtonroot-cli: cannot run the program \"" << program << "\": " << std::strerror(errno)
        << "\n";
    return kHelperFailedStatus;
}

}  // namespace newtonroot::cli
