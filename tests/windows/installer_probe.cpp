// Runs a program (the installer, mostly) and reports what its windows say, as a user would read
// them, for the shell tests to check:
//
//   installer_probe [--beside PROGRAM TITLE] status PROGRAM [ARGUMENT...]
//       runs PROGRAM and prints "status: N", its exit status;
//   installer_probe [--beside PROGRAM TITLE] texts TITLE PROGRAM [ARGUMENT...]
//       starts PROGRAM, waits for its window whose caption holds TITLE, prints the caption
//       ("title: ...") and the text of each visible control in it ("text: ..."), and ends it;
//   installer_probe [--beside PROGRAM TITLE] pages TITLE PROGRAM [ARGUMENT...]
//       the same, then presses the default button (Next, Install) page after page until the
//       program shows a message box, and prints the box's texts ("message: ...");
//   installer_probe [--beside PROGRAM TITLE] through TITLE PROGRAM [ARGUMENT...]
//       the same, pressing the default button (Next, Uninstall, Close) until the program ends,
//       and prints "status: N", its exit status.
//
// --beside first starts another program and waits for its window, as one the user left open,
// and says afterwards whether it still runs ("beside: running"). Every program it started is
// ended before it exits. Output is UTF-8. Exits with 1 when a window it waits for never comes.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>
#include <vector>

#include "utf.h"
#include "win32_inspection.h"

namespace {

using win32_inspection::Children;
using win32_inspection::WindowsOf;
using win32_inspection::WindowText;

PROCESS_INFORMATION Start(const std::vector<std::wstring>& command) {
    std::wstring line;
    // Quoted only when it has a blank: an installer takes its options (/S) unquoted alone.
    for (const std::wstring& part : command) {
        line += part.find(L' ') == std::wstring::npos ? part : L"\"" + part + L"\"";
        line += L' ';
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("cannot start %s\n", Utf8(command.front()).c_str());
    }
    return process;
}

void End(PROCESS_INFORMATION& process) {
    if (!process.hProcess) return;
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    process = {};
}

HWND WaitForWindow(DWORD processId, const std::wstring& title) {
    for (int i = 0; i < 1200; ++i) {
        for (HWND window : WindowsOf(processId)) {
            if (WindowText(window).find(title) != std::wstring::npos) return window;
        }
        Sleep(50);
    }
    std::printf("no window \"%s\" came\n", Utf8(title).c_str());
    return nullptr;
}

void PrintTexts(HWND window, const char* label) {
    std::printf("title: %s\n", Utf8(WindowText(window)).c_str());
    for (HWND child : Children(window)) {
        const std::wstring text = WindowText(child);
        if (IsWindowVisible(child) && !text.empty())
            std::printf("%s: %s\n", label, Utf8(text).c_str());
    }
    std::fflush(stdout);
}

// Presses the default button of each page until another window of the process (a message box)
// comes up, or the process ends; that window, or null.
HWND PressUntilMessage(HWND main, const PROCESS_INFORMATION& process) {
    for (int press = 0; press < 6; ++press) {
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(main, IDOK)));
        for (int i = 0; i < 100; ++i) {
            if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
            for (HWND window : WindowsOf(process.dwProcessId)) {
                if (window != main) return window;
            }
        }
    }
    return nullptr;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> args(argv + 1, argv + argc);
    LocalFree(argv);

    PROCESS_INFORMATION beside{};
    HWND besideWindow = nullptr;
    if (args.size() >= 3 && args[0] == L"--beside") {
        beside = Start({args[1]});
        besideWindow = WaitForWindow(beside.dwProcessId, args[2]);
        if (!besideWindow) {
            End(beside);
            return 1;
        }
        args.erase(args.begin(), args.begin() + 3);
    }
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: installer_probe [--beside PROGRAM TITLE] "
                     "(status PROGRAM | (texts|pages|through) TITLE PROGRAM) "
                     "[ARGUMENT...]\n");
        return 2;
    }
    int status = 0;
    const std::wstring mode = args[0];
    if (mode == L"status") {
        PROCESS_INFORMATION process = Start({args.begin() + 1, args.end()});
        WaitForSingleObject(process.hProcess, 120000);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        std::printf("status: %lu\n", code);
        End(process);
    } else if (args.size() >= 3 && (mode == L"texts" || mode == L"pages" || mode == L"through")) {
        PROCESS_INFORMATION process = Start({args.begin() + 2, args.end()});
        HWND main = WaitForWindow(process.dwProcessId, args[1]);
        if (main) {
            // The page is drawn after its window comes.
            Sleep(500);
            PrintTexts(main, "text");
            if (mode == L"pages") {
                if (HWND message = PressUntilMessage(main, process)) {
                    PrintTexts(message, "message");
                } else {
                    std::printf("no message came\n");
                    status = 1;
                }
            } else if (mode == L"through") {
                if (HWND message = PressUntilMessage(main, process)) {
                    PrintTexts(message, "message");
                    status = 1;
                }
                DWORD code = STILL_ACTIVE;
                GetExitCodeProcess(process.hProcess, &code);
                std::printf("status: %lu\n", code);
            }
        } else {
            status = 1;
        }
        End(process);
    } else {
        std::fprintf(stderr, "unknown mode\n");
        return 2;
    }
    if (beside.hProcess) {
        DWORD code = 0;
        GetExitCodeProcess(beside.hProcess, &code);
        std::printf("beside: %s\n",
                    code == STILL_ACTIVE && IsWindow(besideWindow) ? "running" : "gone");
        End(beside);
    }
    std::fflush(stdout);
    return status;
}
