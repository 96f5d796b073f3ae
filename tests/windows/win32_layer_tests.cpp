// The Win32 platform layer inside the program's own process, where the window's fonts, icons and
// clipboard can be seen: what the driver, from another process, cannot see.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "Unit1.h"
#include "Unit1_layout.h"
#include "application.h"
#include "utf.h"
#include "win32_inspection.h"

namespace {

using win32_inspection::IconSize;
using win32_inspection::ScreenDpi;

class Win32Window : public testing::Test {
protected:
    Win32Window() : form_(std::make_unique<TForm1>()) {}
    TForm1& Form() { return *form_; }

private:
    std::unique_ptr<TForm1> form_;
};

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

}  // namespace

TEST_F(Win32Window, FormAndEveryControlAreInMsSansSerifOfEightPoints) {
    std::vector<HWND> windows{Form().Handle()};
    for (const form_layout::Control& control : unit1::kControls) {
        windows.push_back(
            GetDlgItem(Form().Handle(), form_layout::ControlId(unit1::kForm1, control.name)));
    }
    for (HWND window : windows) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW logFont{};
        ASSERT_EQ(GetObjectW(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
        EXPECT_EQ(std::wstring(logFont.lfFaceName), L"MS Sans Serif");
        EXPECT_EQ(logFont.lfHeight, -MulDiv(8, ScreenDpi(), 72));
        EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
        EXPECT_FALSE(logFont.lfItalic || logFont.lfUnderline || logFont.lfStrikeOut);
        EXPECT_EQ(logFont.lfCharSet, DEFAULT_CHARSET);
    }
}

TEST_F(Win32Window, WindowCarriesItsIconInBothSizes) {
    const SIZE big =
        IconSize(reinterpret_cast<HICON>(SendMessageW(Form().Handle(), WM_GETICON, ICON_BIG, 0)));
    const SIZE small =
        IconSize(reinterpret_cast<HICON>(SendMessageW(Form().Handle(), WM_GETICON, ICON_SMALL, 0)));
    EXPECT_EQ(big.cx, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(big.cy, GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(small.cx, GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(small.cy, GetSystemMetrics(SM_CYSMICON));
}

TEST_F(Win32Window, CaptionsEndBeforeTheBoxesTheyName) {
    // Each label comes just before the control it names.
    for (std::size_t i = 0; i + 1 < unit1::kControls.size(); ++i) {
        if (unit1::kControls[i].kind != form_layout::ControlKind::Label) continue;
        HWND label =
            GetDlgItem(Form().Handle(), form_layout::kFirstControlId + static_cast<int>(i));
        HWND box =
            GetDlgItem(Form().Handle(), form_layout::kFirstControlId + static_cast<int>(i) + 1);
        RECT caption{}, named{};
        GetWindowRect(label, &caption);
        GetWindowRect(box, &named);
        EXPECT_GE(named.left - caption.right, 3) << unit1::kControls[i].name;
        EXPECT_GT(caption.right - caption.left, 0) << unit1::kControls[i].name;
    }
}

struct PasteCase {
    const wchar_t* before;  // the box's text, the caret at its end
    const wchar_t* pasted;
    const wchar_t* after;
};

class PasteKeepsTheFirstLine : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteKeepsTheFirstLine, InEveryEditBox) {
    const PasteCase& paste = GetParam();
    TForm1 form;
    for (TEdit* box : {form.EdX, form.EdSqrt, form.EdAE, form.EdCT, form.EdMath}) {
        SetWindowTextW(box->Handle(), paste.before);
        const auto end = static_cast<LPARAM>(wcslen(paste.before));
        SendMessageW(box->Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
        PutOnClipboard(form.Handle(), paste.pasted);
        SendMessageW(box->Handle(), WM_PASTE, 0, 0);
        EXPECT_EQ(WindowText(box->Handle()), paste.after) << Utf8(paste.pasted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PasteKeepsTheFirstLine,
    testing::Values(PasteCase{L"", L"27", L"27"}, PasteCase{L"", L"27\r\n8\r\n", L"27"},
                    PasteCase{L"", L"1,5\n2", L"1,5"}, PasteCase{L"", L"  12 \r3", L"  12 "},
                    PasteCase{L"", L"\r\n9", L""}, PasteCase{L"1", L"23\r\n4", L"123"},
                    PasteCase{L"", L"Количество\r\nиттераций", L"Количество"}));

TEST_F(Win32Window, TypedDegreeSelectsItsItemAndKeepsTheCaret) {
    HWND edit = FindWindowExW(Form().CbBox1->Handle(), nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(Form().CbBox1->ItemIndex(), -1);
    struct Step {
        wchar_t key;
        const char* text;
        int item;
    };
    for (const Step& step :
         {Step{L'1', "1", -1}, Step{L'2', "12", 10}, Step{L'x', "12x", -1}, Step{VK_BACK, "12", 10},
          Step{VK_BACK, "1", -1}, Step{L'3', "13", 11}, Step{L'0', "130", -1}}) {
        SendMessageW(edit, WM_CHAR, step.key, 0);
        EXPECT_EQ(Form().CbBox1->Text(), step.text);
        EXPECT_EQ(Form().CbBox1->ItemIndex(), step.item) << step.text;
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, std::string(step.text).size()) << step.text;
        EXPECT_EQ(end, std::string(step.text).size()) << step.text;
    }
}

TEST(TitleFromExecutablePath, IsTheFileNameWithTheFirstLetterInUpperCase) {
    struct Case {
        const wchar_t* path;
        const char* title;
    };
    for (const Case& c :
         {Case{L"C:\\Program Files\\Newtonroot\\newtonroot.exe", "Newtonroot"},
          Case{L"NEWTONROOT.EXE", "Newtonroot"}, Case{L"D:/tools.v2/newtonRoot.exe", "Newtonroot"},
          Case{L"C:\\Программы\\КОРЕНЬ.exe", "Корень"}, Case{L"C:\\bin\\tool", "Tool"}}) {
        EXPECT_EQ(TitleFromExecutablePath(c.path), c.title) << Utf8(c.path);
    }
}

TEST(Utf, RussianAndAstralTextsCrossTheEdgeUnchanged) {
    for (const std::string text : {"", "27", "Не могу вычислить Power", "i * 2", "𝑥 ≥ 0"}) {
        EXPECT_EQ(Utf8(Utf16(text)), text);
    }
    EXPECT_EQ(Utf16("Степень"), L"Степень");
}
