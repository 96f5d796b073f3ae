/*
 * The program's title is derived from its module's file name, and Run drives the windows. Run
 * shows the main form, then offers each message to its top-level window as dialog input before
 * dispatching it normally.
 */
#include "application.h"

#include <commctrl.h>
#include <windows.h>

#include "module_file.h"
#include "utf.h"

std::string TitleFromExecutablePath(const std::wstring& path) {
    std::wstring name = path.substr(
        path.find_last_of(L"\\/") == std::wstring::npos ? 0 : path.find_last_of(L"\\/") + 1);
    if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos) name.resize(dot);
    // Without this, size() - 1 below would wrap round for a name such as ".exe", which is empty
    // once cut at its dot.
    if (name.empty()) return {};
    CharUpperBuffW(name.data(), 1);
    CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
    return Utf8(name);
}

std::string ApplicationTitle() {
    return TitleFromExecutablePath(newtonroot::windows::ModuleFileName());
}

TApplication::TApplication(int& /*argc*/, char** /*argv*/) {}

void TApplication::Initialize() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
}

int TApplication::Run() {
    if (mainForm_) mainForm_->Show();
    MSG message{};
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab, the arrow keys and Enter move between and press the controls as in a dialog.
        const HWND form = GetAncestor(message.hwnd, GA_ROOT);
        // A message handled here has already been translated and dispatched, so it must skip the
        // calls below.
        if (form && IsDialogMessageW(form, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
