#include "form.h"

#include <exception>

#include "message_box.h"
#include "utf.h"

namespace {

constexpr wchar_t kWindowClass[] = L"NewtonrootForm";

// An image of the program's icon at one of the system's icon sizes, which grow with the screen's
// density (24 and 48 pixels at 150 %). Not shared: a shared icon is the first size loaded of
// that name, whatever size is asked for later.
HICON ProgramIcon(const wchar_t* name, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

void RegisterFormClass(WNDPROC windowProc, const wchar_t* icon) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, kWindowClass, &existing)) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ProgramIcon(icon, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = ProgramIcon(icon, SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
}

// The density of the screen in pixels per inch; the layout is made at 96.
int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

std::unique_ptr<TControl> MakeControl(form_layout::ControlKind kind) {
    switch (kind) {
        case form_layout::ControlKind::Label:
            return std::make_unique<TLabel>();
        case form_layout::ControlKind::Edit:
            return std::make_unique<TEdit>();
        case form_layout::ControlKind::ComboBox:
            return std::make_unique<TComboBox>();
        case form_layout::ControlKind::Button:
            return std::make_unique<TButton>();
    }
    return nullptr;
}

}  // namespace

TForm::~TForm() {
    if (handle_) DestroyWindow(handle_);
    if (font_) DeleteObject(font_);
}

void TForm::Load(const form_layout::Form& layout) {
    const std::wstring icon = Utf16(layout.icon);
    RegisterFormClass(&TForm::WindowProc, icon.c_str());
    const int dpi = ScreenDpi();
    // The form's position is in screen pixels; only sizes follow the density.
    handle_ = CreateWindowExW(0, kWindowClass, Utf16(layout.caption).c_str(), WS_OVERLAPPEDWINDOW,
                              layout.left, layout.top, MulDiv(layout.width, dpi, 96),
                              MulDiv(layout.height, dpi, 96), nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    font_ =
        CreateFontW(-MulDiv(layout.fontPoints, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, Utf16(layout.fontFamily).c_str());
    // The class's icons serve the window; set on the window too, other programs (task switchers,
    // screen readers) can ask it for them.
    SendMessageW(handle_, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(ProgramIcon(icon.c_str(), SM_CXICON, SM_CYICON)));
    SendMessageW(handle_, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(ProgramIcon(icon.c_str(), SM_CXSMICON, SM_CYSMICON)));

    int id = form_layout::kFirstControlId;
    for (const form_layout::Control& control : layout.controls) {
        std::unique_ptr<TControl> made = MakeControl(control.kind);
        made->Create(handle_, id++, control, font_, dpi);
        if (auto* comboBox = dynamic_cast<TComboBox*>(made.get())) {
            comboBox->SetItems(layout.comboBoxItems);
            comboBox->SetItemIndex(0);
        }
        if (!focused_ && (GetWindowLongW(made->Handle(), GWL_STYLE) & WS_TABSTOP)) {
            focused_ = made->Handle();
        }
        names_.push_back(control.name);
        controls_.push_back(std::move(made));
    }
}

void TForm::Show() {
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
}

void TForm::Repaint() {
    RedrawWindow(handle_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until Load has made the window its form's, the system's default handling serves.
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form) return DefWindowProcW(window, message, wParam, lParam);
    return form->Receive(message, wParam, lParam);
}

LRESULT TForm::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam) Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case WM_ACTIVATE:
            // The focus leaves with the form and comes back to the same control.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND focus = GetFocus(); focus && IsChild(handle_, focus)) focused_ = focus;
            } else if (focused_) {
                SetFocus(focused_);
            }
            return 0;
        case WM_SETFOCUS:
            if (focused_) SetFocus(focused_);
            return 0;
        case WM_GETFONT:  // a plain window keeps no font of its own
            return reinterpret_cast<LRESULT>(font_);
        case WM_DESTROY:
            if (main_) PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            // The window's own icons were loaded for it alone.
            const auto big =
                reinterpret_cast<HICON>(SendMessageW(handle_, WM_GETICON, ICON_BIG, 0));
            const auto small =
                reinterpret_cast<HICON>(SendMessageW(handle_, WM_GETICON, ICON_SMALL, 0));
            const LRESULT result = DefWindowProcW(handle_, message, wParam, lParam);
            if (big) DestroyIcon(big);
            if (small) DestroyIcon(small);
            SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
            handle_ = nullptr;
            return result;
        }
        default:
            return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

void TForm::Command(HWND control, WORD code) {
    const auto index = GetDlgCtrlID(control) - form_layout::kFirstControlId;
    if (index < 0 || static_cast<std::size_t>(index) >= controls_.size()) return;
    // An error that escapes an event handler is shown with its text, and the loop goes on.
    try {
        controls_[static_cast<std::size_t>(index)]->Notify(code);
    } catch (const std::exception& error) {
        ShowErrorMessage(error.what());
    } catch (...) {
        ShowErrorMessage("Unknown error");
    }
}
