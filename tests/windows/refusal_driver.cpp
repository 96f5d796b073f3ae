// The Windows window where the check of the arithmetic fails (core/arithmetic_check.h): started
// with NEWTONROOT_X87_PRECISION_BITS=53, which makes the check run at 53 bits, newtonroot.exe
// shows one message box with the error icon and the message, and no form; closed with OK, the
// box ends the program with status 1.
// Usage: refusal_driver NEWTONROOT.EXE
// windows.h goes first: the other headers need what it declares.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>
#include <vector>

#include "arithmetic_check.h"
#include "utf.h"
#include "win32_inspection.h"

namespace {

using win32_inspection::Check;
using win32_inspection::Children;
using win32_inspection::ClassOf;
using win32_inspection::WindowsOf;
using win32_inspection::WindowText;

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) {
        std::fprintf(stderr, "usage: refusal_driver NEWTONROOT.EXE\n");
        return 2;
    }
    const std::wstring program = argv[1];
    SetEnvironmentVariableW(L"NEWTONROOT_X87_PRECISION_BITS", L"53");
    PROCESS_INFORMATION process{};
    if (!win32_inspection::StartProgram(program, process)) {
        std::fprintf(stderr, "cannot start %s\n", Utf8(program).c_str());
        return 2;
    }

    HWND box = nullptr;
    std::vector<HWND> shown;
    for (int i = 0; i < 12000 && !box; ++i) {
        shown = WindowsOf(process.dwProcessId);
        for (HWND window : shown)
            if (ClassOf(window) == L"#32770") box = window;
        if (!box) Sleep(5);
    }
    Check(box != nullptr, "a message box comes up");
    if (!box) {
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    Check(shown.size() == 1,
          "the box is the program's only window: " + std::to_string(shown.size()) + " are shown");
    bool hasIcon = false;
    bool saysWhy = false;
    for (HWND child : Children(box)) {
        if (ClassOf(child) != L"Static") continue;
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) hasIcon = true;
        if (Utf8(WindowText(child)) == newtonroot::kInexactArithmeticMessage) saysWhy = true;
    }
    Check(hasIcon, "the box has an icon");
    Check(saysWhy, "the box says that this processor's arithmetic cannot give the results");

    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Check(WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0,
          "the program ends when the box is closed");
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    Check(status == 1, "the program's exit status is " + std::to_string(status));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    LocalFree(argv);
    return win32_inspection::ReportChecks();
}
