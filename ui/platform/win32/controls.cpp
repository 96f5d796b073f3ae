#include "controls.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "utf.h"

namespace {

int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

}  // namespace

std::string TControl::Text() const {
    const int length = GetWindowTextLengthW(handle_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return Utf8(text);
}

void TControl::SetText(std::string_view text) { SetWindowTextW(handle_, Utf16(text).c_str()); }

void TControl::Create(HWND parent, int id, const form_layout::Control& layout, HFONT font,
                      int dpi) {
    const SIZE size = Size(parent, layout, font, dpi);
    handle_ = CreateWindowExW(
        ExtendedStyle(), ClassName(), Utf16(layout.text).c_str(), WS_CHILD | WS_VISIBLE | Style(),
        Scaled(layout.left, dpi), Scaled(layout.top, dpi), size.cx, size.cy, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    Created(layout, dpi);
}

SIZE TControl::Size(HWND /*parent*/, const form_layout::Control& layout, HFONT /*font*/,
                    int dpi) const {
    return {Scaled(layout.width, dpi), Scaled(layout.height, dpi)};
}

// Edit boxes

namespace {

// A paste into a single-line box keeps the clipboard's first line: the rest of a copied
// multi-line text would otherwise run on in the box with the line breaks dropped or shown as
// boxes, and read as one number it never was.
LRESULT CALLBACK PasteFirstLine(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR /*id*/, DWORD_PTR /*data*/) {
    if (message != WM_PASTE) return DefSubclassProc(edit, message, wParam, lParam);
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(edit)) return 0;
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    text.resize(text.find_first_of(L"\r\n") == std::wstring::npos ? text.size()
                                                                  : text.find_first_of(L"\r\n"));
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return 0;
}

}  // namespace

DWORD TEdit::Style() const { return WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT; }

void TEdit::Created(const form_layout::Control& /*layout*/, int /*dpi*/) {
    // The default limit is 32,767 characters; a pasted number cut short there would silently be
    // another number.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(Handle(), PasteFirstLine, 0, 0);
}

// Labels

// One line, never wrapped: a caption a little wider than measured would otherwise break inside
// its last word and lose the rest below the label's height.
DWORD TLabel::Style() const { return SS_LEFTNOWORDWRAP | SS_NOPREFIX; }

SIZE TLabel::Size(HWND parent, const form_layout::Control& layout, HFONT font, int /*dpi*/) const {
    // One blank more than the caption: Wine draws some texts a few pixels wider than it measures
    // them (docs/performance.md), and the last letter would be cut off.
    const std::wstring caption = Utf16(layout.text) + L" ";
    HDC dc = GetDC(parent);
    const HGDIOBJ previous = SelectObject(dc, font);
    // Measured as the control draws it, font fallback for letters the font lacks included.
    RECT text{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(parent, dc);
    return {text.right - text.left, text.bottom - text.top};
}

// Buttons

DWORD TButton::Style() const { return WS_TABSTOP | BS_PUSHBUTTON; }

void TButton::Notify(WORD code) {
    if (code == BN_CLICKED && OnClick) OnClick(this);
}

// Combo boxes

namespace {

// The list drops down with this many items in view.
constexpr std::size_t kDropDownCount = 8;

}  // namespace

DWORD TComboBox::Style() const { return WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL; }

void TComboBox::SetItems(std::span<const std::string_view> items) {
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    for (std::string_view item : items) {
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf16(item).c_str()));
    }
    // The common controls' version 6 drop the list down with as many items as their minimum
    // visible count (30 unless set), whatever the window's height; the older ones by the height.
    SendMessageW(Handle(), CB_SETMINVISIBLE, kDropDownCount, 0);
    // A drop-down combo box's window height is that of its dropped list.
    RECT box{};
    GetWindowRect(Handle(), &box);
    const auto itemHeight = static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
    const auto shown = static_cast<int>(std::min(items.size(), kDropDownCount));
    const auto editHeight =
        static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    SetWindowPos(Handle(), nullptr, 0, 0, box.right - box.left, editHeight + 8 + shown * itemHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TComboBox::SetItemIndex(int index) {
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TComboBox::ItemIndex() const {
    return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::Notify(WORD code) {
    if (code == CBN_EDITCHANGE) SelectTypedItem();
}

void TComboBox::SelectTypedItem() {
    const std::wstring typed = Utf16(Text());
    // CB_FINDSTRINGEXACT ignores case; the items are digits.
    auto index =
        static_cast<int>(SendMessageW(Handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(typed.c_str())));
    if (index == CB_ERR) index = -1;
    if (index == ItemIndex()) return;
    // Selecting sets the edit part's text (clearing it for none) and selects all of it; the typed
    // text and its caret stay as the user left them.
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SetWindowTextW(Handle(), typed.c_str());
    SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(start, end));
}
