// The system colours the forms are painted in, as palette roles, so that they follow the
// desktop's colour scheme.
#pragma once

#include <QPalette>

// The face of push buttons and of dialog-like windows.
inline constexpr QPalette::ColorRole clBtnFace = QPalette::Button;
