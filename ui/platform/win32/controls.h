// The standard controls of a form, on the system's own EDIT, STATIC, BUTTON and COMBOBOX
// controls. Texts are UTF-8.
#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "form_layout.h"

// The sender of an event: the control it happened to.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A child window of a form. The form creates it and owns it.
class TControl : public TObject {
public:
    TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    HWND Handle() const { return handle_; }
    std::string Text() const;
    void SetText(std::string_view text);
    void Clear() { SetText({}); }

    // Creates the window from its layout, scaled from 96 pixels per inch to dpi.
    void Create(HWND parent, int id, const form_layout::Control& layout, HFONT font, int dpi);

    // A notification the control sent its form (WM_COMMAND's code).
    virtual void Notify(WORD /*code*/) {}

protected:
    virtual const wchar_t* ClassName() const = 0;
    virtual DWORD Style() const = 0;
    virtual DWORD ExtendedStyle() const { return 0; }
    // The window's size: the layout's, scaled to dpi, unless the control sizes itself.
    virtual SIZE Size(HWND parent, const form_layout::Control& layout, HFONT font, int dpi) const;
    // Called once the window exists, with its layout.
    virtual void Created(const form_layout::Control& /*layout*/, int /*dpi*/) {}

private:
    HWND handle_ = nullptr;
};

// A single-line edit box. It holds a text of any length; a pasted text of several lines keeps its
// first line, as a line edit takes a line.
class TEdit : public TControl {
protected:
    const wchar_t* ClassName() const override { return L"EDIT"; }
    DWORD Style() const override;
    DWORD ExtendedStyle() const override { return WS_EX_CLIENTEDGE; }
    void Created(const form_layout::Control& layout, int dpi) override;
};

// A caption that sizes itself to its text.
class TLabel : public TControl {
protected:
    const wchar_t* ClassName() const override { return L"STATIC"; }
    DWORD Style() const override;
    SIZE Size(HWND parent, const form_layout::Control& layout, HFONT font, int dpi) const override;
};

// A push button. A click (mouse, Space, Enter while it has the focus, or BM_CLICK) calls OnClick.
class TButton : public TControl {
public:
    TNotifyEvent OnClick;
    void Notify(WORD code) override;

protected:
    const wchar_t* ClassName() const override { return L"BUTTON"; }
    DWORD Style() const override;
};

// A drop-down list with an editable text part. Choosing an item from the list selects it; a
// typed text that equals an item selects that item, any other text leaves none selected.
class TComboBox : public TControl {
public:
    // Puts the items in the list and sizes the drop-down list to show up to eight of them.
    void SetItems(std::span<const std::string_view> items);
    void SetItemIndex(int index);
    // The position of the selected item, -1 when none is selected.
    int ItemIndex() const;
    void Notify(WORD code) override;

protected:
    const wchar_t* ClassName() const override { return L"COMBOBOX"; }
    DWORD Style() const override;

private:
    void SelectTypedItem();
};
