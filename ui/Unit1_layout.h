// Form1's layout in code, for the platform layer that builds windows from it (Win32). Unit1.ui
// says the same for Qt; a test holds the two equal.
#pragma once

#include <array>
#include <string_view>

#include "form_layout.h"

namespace unit1 {

using form_layout::ControlKind;

inline constexpr std::array<std::string_view, 20> kDegreeItems = {
    "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
    "12", "13", "14", "15", "16", "17", "18", "19", "20", "21"};

inline constexpr std::array<form_layout::Control, 13> kControls = {{
    {ControlKind::Label, "Label1", 16, 24, 7, 13, "X"},
    {ControlKind::Edit, "EdX", 40, 19, 137, 21, "27"},
    {ControlKind::Label, "Label2", 14, 50, 69, 13, "Velk3_mu ( X )"},
    {ControlKind::Edit, "EdSqrt", 144, 48, 193, 21, ""},
    {ControlKind::Label, "Label5", 16, 147, 40, 13, "AbsError"},
    {ControlKind::Edit, "EdAE", 144, 144, 193, 21, ""},
    {ControlKind::Button, "Button1", 355, 16, 81, 25, "Выполнить"},
    {ControlKind::Label, "Label3", 16, 81, 114, 13, "Количество иттераций"},
    {ControlKind::Edit, "EdCT", 158, 76, 67, 21, ""},
    {ControlKind::Label, "Label4", 16, 112, 90, 13, "Math.Power(X,1/3)"},
    {ControlKind::Edit, "EdMath", 144, 111, 193, 21, ""},
    {ControlKind::Label, "Label6", 194, 21, 75, 13, "Степень корня"},
    {ControlKind::ComboBox, "CbBox1", 279, 18, 66, 21, "2"},
}};

inline constexpr form_layout::Form kForm1 = {
    .caption = " Иттерационное вычисление N-корня из числа X",
    .left = 192,
    .top = 107,
    .width = 457,
    .height = 210,
    .clientWidth = 449,
    .clientHeight = 183,
    .fontFamily = "MS Sans Serif",
    .fontPoints = 8,
    .icon = "MAINICON",
    .controls = kControls,
    .comboBoxItems = kDegreeItems,
};

}  // namespace unit1
