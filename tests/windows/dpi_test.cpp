// The window at a screen density other than 96 pixels per inch, inside the program's own process
// (where its icons and fonts can be read): its size, each control's place and size and the font
// follow the density; the icons have the sizes the density asks for; and nothing is cut off:
// the button's caption fits the button, the degree list opens with its items in full, each edit
// box is as tall as its text, every control lies inside the client area. Each label's text extent
// is set against the gap to the control beside it, and printed as a table row.
//
//   dpi_test EXPECTED-DPI
//
// The density comes from the prefix's registry (dpi_test.sh sets it); EXPECTED-DPI makes sure it
// took. Exits with the number of failed checks.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Unit1.h"
#include "Unit1_layout.h"
#include "win32_inspection.h"

namespace {

using form_layout::ControlKind;
using win32_inspection::Check;
using win32_inspection::IconSize;
using win32_inspection::ScreenDpi;
using win32_inspection::WindowText;

int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

std::string Size(SIZE size) { return std::to_string(size.cx) + " x " + std::to_string(size.cy); }

// The control's rectangle in its form's client area.
RECT RectInForm(HWND control, HWND form) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A text's extent, and the font's line height, in the control's own font.
struct TextMeasure {
    SIZE extent;
    int lineHeight;
};

TextMeasure Measure(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TextMeasure measure{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &measure.extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    measure.lineHeight = metrics.tmHeight;
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return measure;
}

HWND ControlOf(HWND form, const form_layout::Control& control) {
    return GetDlgItem(form, form_layout::ControlId(unit1::kForm1, control.name));
}

// The control that stands nearest to the right of a label on its line, in the layout: the one
// the label's text must end before.
const form_layout::Control* RightNeighbour(const form_layout::Control& label) {
    const form_layout::Control* nearest = nullptr;
    for (const form_layout::Control& other : unit1::kControls) {
        const bool sameLine =
            other.top < label.top + label.height && label.top < other.top + other.height;
        if (&other == &label || !sameLine || other.left <= label.left) continue;
        if (!nearest || other.left < nearest->left) nearest = &other;
    }
    return nearest;
}

void CheckFormAndFont(HWND form, int dpi) {
    const form_layout::Form& layout = unit1::kForm1;
    RECT frame{}, client{};
    GetWindowRect(form, &frame);
    GetClientRect(form, &client);
    const SIZE outer{frame.right - frame.left, frame.bottom - frame.top};
    Check(outer.cx == Scaled(layout.width, dpi) && outer.cy == Scaled(layout.height, dpi),
          "the form's outer size is " + Size(outer));
    std::printf("     client area %ld x %ld (the layout's %d x %d scaled: %d x %d)\n", client.right,
                client.bottom, layout.clientWidth, layout.clientHeight,
                Scaled(layout.clientWidth, dpi), Scaled(layout.clientHeight, dpi));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(form, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    GetObjectW(font, sizeof logFont, &logFont);
    Check(logFont.lfHeight == -MulDiv(layout.fontPoints, dpi, 72),
          "the font is " + std::to_string(-logFont.lfHeight) + " pixels high, " +
              std::to_string(layout.fontPoints) + " points at this density");
}

void CheckIcons(HWND form) {
    const SIZE big = IconSize(reinterpret_cast<HICON>(SendMessageW(form, WM_GETICON, ICON_BIG, 0)));
    const SIZE small =
        IconSize(reinterpret_cast<HICON>(SendMessageW(form, WM_GETICON, ICON_SMALL, 0)));
    const SIZE bigAsked{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    const SIZE smallAsked{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    Check(big.cx == bigAsked.cx && big.cy == bigAsked.cy,
          "the task switcher's icon is " + Size(big) + ", the system asks " + Size(bigAsked));
    Check(small.cx == smallAsked.cx && small.cy == smallAsked.cy,
          "the title bar's icon is " + Size(small) + ", the system asks " + Size(smallAsked));
}

// Every control at its scaled place and, but for the labels (sized to their text) and the combo
// box (whose window holds its dropped list), of its scaled size, inside the client area.
void CheckPlaces(HWND form, int dpi) {
    RECT client{};
    GetClientRect(form, &client);
    for (const form_layout::Control& control : unit1::kControls) {
        HWND child = ControlOf(form, control);
        const std::string name(control.name);
        const RECT rect = RectInForm(child, form);
        Check(rect.left == Scaled(control.left, dpi) && rect.top == Scaled(control.top, dpi),
              name + " stands at " + std::to_string(rect.left) + "," + std::to_string(rect.top));
        if (control.kind != ControlKind::Label && control.kind != ControlKind::ComboBox) {
            const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
            Check(size.cx == Scaled(control.width, dpi) && size.cy == Scaled(control.height, dpi),
                  name + " is " + Size(size));
        }
        // A combo box's window is its closed box; the dropped list is a window of its own.
        const RECT standing = rect;
        Check(standing.right <= client.right && standing.bottom <= client.bottom,
              name + " ends inside the client area, at " + std::to_string(standing.right) + "," +
                  std::to_string(standing.bottom));
        if (control.kind == ControlKind::Edit) {
            RECT inside{};
            GetClientRect(child, &inside);
            const int lineHeight = Measure(child, L"0").lineHeight;
            Check(lineHeight <= inside.bottom,
                  name + "'s text line, " + std::to_string(lineHeight) +
                      " pixels, fits its inside of " + std::to_string(inside.bottom));
        }
    }
}

void CheckButton(HWND form) {
    for (const form_layout::Control& control : unit1::kControls) {
        if (control.kind != ControlKind::Button) continue;
        HWND button = ControlOf(form, control);
        RECT inside{};
        GetClientRect(button, &inside);
        // Inside the button's raised edge.
        const SIZE room{inside.right - 2 * GetSystemMetrics(SM_CXEDGE),
                        inside.bottom - 2 * GetSystemMetrics(SM_CYEDGE)};
        const TextMeasure caption = Measure(button, WindowText(button));
        Check(caption.extent.cx <= room.cx && caption.lineHeight <= room.cy,
              std::string(control.name) + "'s caption, " + Size(caption.extent) +
                  ", fits inside its edge, " + Size(room));
    }
}

// The list drops down with its items whole: as high as the items it shows, as wide as the
// widest, and all of it on the screen.
void CheckDegreeList(HWND form) {
    for (const form_layout::Control& control : unit1::kControls) {
        if (control.kind != ControlKind::ComboBox) continue;
        HWND box = ControlOf(form, control);
        const std::string name(control.name);
        SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(box, &info);
        RECT list{}, shown{};
        GetClientRect(info.hwndList, &list);
        GetWindowRect(info.hwndList, &shown);
        const int itemHeight = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0));
        const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
        const int visible = static_cast<int>(SendMessageW(box, CB_GETMINVISIBLE, 0, 0));
        const int rows = std::min(count, visible);
        Check(IsWindowVisible(info.hwndList) != FALSE, name + "'s list drops down");
        Check(list.bottom >= rows * itemHeight, name + "'s list is " + std::to_string(list.bottom) +
                                                    " pixels high for " + std::to_string(rows) +
                                                    " items of " + std::to_string(itemHeight));
        const int lineHeight = Measure(info.hwndList, L"0").lineHeight;
        Check(itemHeight >= lineHeight, name + "'s items are " + std::to_string(itemHeight) +
                                            " pixels high for a line of " +
                                            std::to_string(lineHeight));
        int widest = 0;
        for (const std::string_view item : unit1::kDegreeItems) {
            widest = std::max<int>(
                widest, Measure(info.hwndList, std::wstring(item.begin(), item.end())).extent.cx);
        }
        Check(widest <= list.right, name + "'s widest item, " + std::to_string(widest) +
                                        " pixels, fits the list's " + std::to_string(list.right));
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        Check(shown.bottom <= screen.bottom && shown.top >= screen.top,
              name + "'s list lies on the screen, from " + std::to_string(shown.top) + " to " +
                  std::to_string(shown.bottom));
        SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

// Each label's text against the gap from its left edge to the control beside it. A text wider
// than the gap runs under that control. The table row says so; the check holds the program's
// own part: the gap is the layout's, scaled, and the label's window is as wide as its text.
void LabelTable(HWND form, int dpi) {
    std::printf("| dpi | label | text extent | gap to %s | fits |\n", "neighbour");
    for (const form_layout::Control& control : unit1::kControls) {
        if (control.kind != ControlKind::Label) continue;
        const form_layout::Control* neighbour = RightNeighbour(control);
        if (!neighbour) continue;
        HWND label = ControlOf(form, control);
        const RECT own = RectInForm(label, form);
        const RECT next = RectInForm(ControlOf(form, *neighbour), form);
        const TextMeasure text = Measure(label, WindowText(label));
        const int gap = next.left - own.left;
        std::printf("| %d | %s → %s | %ld | %d | %s |\n", dpi, std::string(control.name).c_str(),
                    std::string(neighbour->name).c_str(), text.extent.cx, gap,
                    text.extent.cx <= gap ? "yes" : "no");
        Check(gap == Scaled(neighbour->left, dpi) - Scaled(control.left, dpi),
              std::string(control.name) + "'s gap to " + std::string(neighbour->name) +
                  " is the layout's, scaled");
        Check(own.right - own.left >= text.extent.cx && own.bottom - own.top >= text.lineHeight,
              std::string(control.name) + "'s window, " +
                  Size({own.right - own.left, own.bottom - own.top}) + ", holds its text");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dpi_test EXPECTED-DPI\n");
        return 2;
    }
    const int dpi = ScreenDpi();
    Check(dpi == std::atoi(argv[1]), "the screen has " + std::to_string(dpi) + " pixels per inch");
    // The process declares itself aware of the density (its manifest) and sees it undivided.
    HDC screen = GetDC(nullptr);
    Check(GetDeviceCaps(screen, LOGPIXELSX) == dpi, "the same density across");
    ReleaseDC(nullptr, screen);

    TForm1 form;
    form.Show();
    HWND handle = form.Handle();
    CheckFormAndFont(handle, dpi);
    CheckIcons(handle);
    CheckPlaces(handle, dpi);
    CheckButton(handle);
    CheckDegreeList(handle);
    LabelTable(handle, dpi);
    return win32_inspection::ReportChecks();
}
