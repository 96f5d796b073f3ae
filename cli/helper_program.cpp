#include "helper_program.h"

#include <optional>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace newtonroot::cli {

namespace {

constexpr int kHelperFailedStatus = 1;

}  // namespace

#if defined(_WIN32)

namespace {

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
    return text;
}

// One argument as CommandLineToArgvW and the C runtime read it back: quoted where it is empty
// or holds a blank or a quote; a quote escaped by a backslash, and the backslashes before a
// quote (or before the closing one) doubled.
void AppendQuoted(std::wstring& commandLine, const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        commandLine += argument;
        return;
    }
    commandLine += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        commandLine.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        commandLine += c;
    }
    commandLine.append(2 * backslashes, L'\\');
    commandLine += L'"';
}

// The folder of this program's own file, with its final backslash.
std::optional<std::wstring> OwnFolder() {
    std::wstring self(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0 || length == self.size()) return std::nullopt;
    self.resize(length);
    self.erase(self.find_last_of(L"\\/") + 1);
    return self;
}

// A standard handle that the helper can inherit, or null where there is none.
HANDLE Inheritable(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

}  // namespace

// Windows has no exec: the helper runs as a child on this program's standard handles (its
// console, pipes or files), and its exit status becomes this program's. The helper lies beside
// newtonroot-cli.exe.
int RunHelperProgram(std::string_view name, const std::vector<std::string>& arguments,
                     std::ostream& err) {
    const std::optional<std::wstring> folder = OwnFolder();
    if (!folder) {
        err << "newtonroot-cli: cannot find the program " << name
            << ": the path of newtonroot-cli.exe is not readable\n";
        return kHelperFailedStatus;
    }
    const std::wstring program = *folder + Wide(name) + L".exe";
    std::wstring commandLine;
    AppendQuoted(commandLine, program);
    for (const std::string& argument : arguments) {
        commandLine += L' ';
        AppendQuoted(commandLine, Wide(argument));
    }

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(STD_INPUT_HANDLE);
    startup.hStdOutput = Inheritable(STD_OUTPUT_HANDLE);
    startup.hStdError = Inheritable(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        err << "newtonroot-cli: cannot run the program " << name << ".exe beside newtonroot-cli.exe"
            << " (Windows error " << GetLastError() << ")\n";
        return kHelperFailedStatus;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = kHelperFailedStatus;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

#else

namespace {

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

#endif

}  // namespace newtonroot::cli
