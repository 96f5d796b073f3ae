// Preloaded into every arm64 program that the tests run under qemu-user (cmake/QemuEmulator.cmake).
// qemu-user runs one program; where that program starts another (newtonroot-cli hands the batch
// to newtonroot-batch with execv, the command line's tests start newtonroot-cli through QProcess),
// the machine's kernel is asked to run an arm64 file, which it can only do where binfmt_misc
// sends such files to qemu. A container has no binfmt_misc of its own, so this library makes
// each exec of an arm64 program an exec of qemu-aarch64 with that program: qemu's own
// environment variable QEMU_SET_ENV passes on to it and preloads this library
// into the new program too. LD_PRELOAD itself is left out of qemu's environment, where the
// machine's loader would try to load this arm64 library into qemu and complain.
#include <elf.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern "C" char** environ;

namespace {

bool IsArm64Program(const char* path) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    Elf64_Ehdr header{};
    const ssize_t read_bytes = read(file, &header, sizeof header);
    close(file);
    return read_bytes == static_cast<ssize_t>(sizeof header) &&
           std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_machine == EM_AARCH64;
}

// The real execve, which the C library's other exec functions do not reach through this one.
int SystemExecve(const char* path, char* const argv[], char* const envp[]) {
    return static_cast<int>(syscall(SYS_execve, path, argv, envp));
}

}  // namespace

extern "C" int execve(const char* path, char* const argv[], char* const envp[]) {
    if (!IsArm64Program(path)) return SystemExecve(path, argv, envp);
    // qemu-aarch64 -0 ARGV0 PATH ARG...: the program sees the name it was started under.
    std::vector<char*> qemuArguments = {const_cast<char*>(NEWTONROOT_QEMU), const_cast<char*>("-0"),
                                        argv[0], const_cast<char*>(path)};
    for (char* const* argument = argv + 1; *argument; ++argument)
        qemuArguments.push_back(*argument);
    qemuArguments.push_back(nullptr);
    std::vector<char*> environment;
    for (char* const* variable = envp; *variable; ++variable)
        if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0) environment.push_back(*variable);
    environment.push_back(nullptr);
    return SystemExecve(NEWTONROOT_QEMU, qemuArguments.data(), environment.data());
}

extern "C" int execv(const char* path, char* const argv[]) { return execve(path, argv, environ); }
