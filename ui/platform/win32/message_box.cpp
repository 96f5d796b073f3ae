#include "message_box.h"

#include <windows.h>

#include "application.h"
#include "utf.h"

namespace {

// Windows centres a message box over its owner; this one goes to the middle of the screen's
// work area, moved when it is activated, before it is first drawn.
HHOOK centringHook = nullptr;

LRESULT CALLBACK CentreOnScreen(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
        RECT frame{};
        GetWindowRect(box, &frame);
        const RECT& work = monitor.rcWork;
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(box, nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        UnhookWindowsHookEx(centringHook);
        centringHook = nullptr;
        return 0;
    }
    return CallNextHookEx(centringHook, code, wParam, lParam);
}

void ShowModalBox(UINT icon, std::string_view text) {
    // Owned by the active form, which stays disabled until the box is closed.
    centringHook = SetWindowsHookExW(WH_CBT, CentreOnScreen, nullptr, GetCurrentThreadId());
    MessageBoxW(GetActiveWindow(), Utf16(text).c_str(), Utf16(ApplicationTitle()).c_str(),
                MB_OK | icon);
    if (centringHook) {
        UnhookWindowsHookEx(centringHook);
        centringHook = nullptr;
    }
}

}  // namespace

void ShowMessage(std::string_view text) { ShowModalBox(0, text); }

void ShowErrorMessage(std::string_view text) { ShowModalBox(MB_ICONERROR, text); }
