// A top-level window built from its layout: the system's sizeable frame with system menu,
// minimise and maximise boxes, the button-face colour, the form's font and its controls, all
// scaled from 96 pixels per inch to the screen's density.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "controls.h"
#include "form_layout.h"

class TForm : public TObject {
public:
    TForm() = default;
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Creates the window and its controls, hidden.
    void Load(const form_layout::Form& layout);

    // The control of that name and class; null when there is none.
    template <class Control>
    Control* Find(std::string_view name) const {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) return dynamic_cast<Control*>(controls_[i].get());
        }
        return nullptr;
    }

    // Makes the handler of the receiver the control's event.
    template <class Control, class Receiver>
    void connect(Control* sender, TNotifyEvent Control::*event, Receiver* receiver,
                 void (Receiver::*handler)(TObject*)) {
        sender->*event = [receiver, handler](TObject* from) { (receiver->*handler)(from); };
    }

    HWND Handle() const { return handle_; }
    void Show();
    // Paints the whole form and its controls now, not when the loop next gets to it.
    void Repaint();

    // The form that ends the program when it is closed.
    void SetMain() { main_ = true; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(HWND control, WORD code);

    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    HWND focused_ = nullptr;  // the control that gets the focus back when the form is activated
    bool main_ = false;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::string_view> names_;
};
