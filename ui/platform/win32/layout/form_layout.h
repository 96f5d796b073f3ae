// A form's layout as plain data, for a platform layer that builds its windows from a description
// in code rather than from a designer's file.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace form_layout {

enum class ControlKind { Label, Edit, ComboBox, Button };

struct Control {
    ControlKind kind;
    std::string_view name;
    int left, top, width, height;  // in pixels at 96 pixels per inch, inside the client area
    std::string_view text;         // UTF-8; a combo box's text is its selected item's
};

struct Form {
    std::string_view caption;  // UTF-8
    int left, top;             // the outer top-left corner on the screen, in screen pixels
    int width, height;         // the outer size, frame included, at 96 pixels per inch
    int clientWidth, clientHeight;
    std::string_view fontFamily;
    int fontPoints;
    std::string_view icon;  // the name of the icon among the program's resources
    // In creation order. The controls that take the focus come in their tab order, and each
    // label comes just before the box it names: Windows names a box after the label created
    // before it, for screen readers.
    std::span<const Control> controls;
    std::span<const std::string_view> comboBoxItems;  // the first one is selected
};

// Each control's identifier in its window: its place among the form's controls after this first
// one. (1 and 2 are the identifiers of OK and Cancel, which a dialog's keyboard handling sends by
// itself.)
inline constexpr int kFirstControlId = 100;

constexpr int ControlId(const Form& form, std::string_view name) {
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        if (form.controls[i].name == name) return kFirstControlId + static_cast<int>(i);
    }
    return -1;
}

}  // namespace form_layout
