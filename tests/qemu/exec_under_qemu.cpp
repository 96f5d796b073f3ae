// Preloaded into every arm64 program that the tests run under qemu-user (cmake/QemuEmulator.cmake).
// qemu-user runs one program; where that program starts another (newtonroot-cli hands the batch
// to newtonroot-batch with execv, the command line's tests start newtonroot-cli through QProcess),
// the machine's kernel is asked to run an arm64 file, which it can only do where binfmt_misc
// sends such files to qemu. A container has no binfmt_misc of its own, so this library makes
// each exec of an arm64 program an exec of qemu-aarch64 with that program: qemu's own
// environment variable QEMU_SET_ENV passes on to it and preloads this library
// into the new program too. LD_PRELOAD itself is left out of qemu's environment, where the
// machine's loader would try to load this arm64 library into qemu and complain.
//
// qemu-user 7.2 also refuses a clone() that asks for a pidfd (CLONE_PIDFD), with which Qt's
// QProcess starts its child: such a call is made without the flag, and the pidfd is then opened
// for the new process with pidfd_open, which qemu carries out.
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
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

// qemu-aarch64 -0 ARGV0 PATH ARG...: the program sees the name it was started under.
std::vector<char*> QemuArguments(const char* path, char* const argv[]) {
    std::vector<char*> arguments = {const_cast<char*>(NEWTONROOT_QEMU), const_cast<char*>("-0"),
                                    argv[0], const_cast<char*>(path)};
    for (char* const* argument = argv + 1; *argument; ++argument) arguments.push_back(*argument);
    arguments.push_back(nullptr);
    return arguments;
}

std::vector<char*> EnvironmentForQemu(char* const envp[]) {
    std::vector<char*> environment;
    for (char* const* variable = envp; *variable; ++variable)
        if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0) environment.push_back(*variable);
    environment.push_back(nullptr);
    return environment;
}

}  // namespace

extern "C" int execve(const char* path, char* const argv[], char* const envp[]) {
    if (!IsArm64Program(path)) return SystemExecve(path, argv, envp);
    return SystemExecve(NEWTONROOT_QEMU, QemuArguments(path, argv).data(),
                        EnvironmentForQemu(envp).data());
}

// posix_spawn reaches the kernel's execve inside the C library, past the function above.
extern "C" int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                           const posix_spawnattr_t* attributes, char* const argv[],
                           char* const envp[]) {
    using Spawn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*,
                          const posix_spawnattr_t*, char* const[], char* const[]);
    static const auto systemSpawn = reinterpret_cast<Spawn>(dlsym(RTLD_NEXT, "posix_spawn"));
    if (!IsArm64Program(path)) return systemSpawn(pid, path, actions, attributes, argv, envp);
    return systemSpawn(pid, NEWTONROOT_QEMU, actions, attributes, QemuArguments(path, argv).data(),
                       EnvironmentForQemu(envp).data());
}

extern "C" int execv(const char* path, char* const argv[]) { return execve(path, argv, environ); }

extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...) {
    va_list rest;
    va_start(rest, argument);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto systemClone = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    if ((flags & CLONE_PIDFD) == 0)
        return systemClone(function, stack, flags, argument, parentTid, tls, childTid);
    const int child =
        systemClone(function, stack, flags & ~CLONE_PIDFD, argument, parentTid, tls, childTid);
    if (child > 0 && parentTid != nullptr)
        *reinterpret_cast<int*>(parentTid) = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    return child;
}
