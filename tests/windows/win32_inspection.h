// What the Windows window's tests measure of the screen and of an icon, in the program's own
// process or from another.
#pragma once

#include <windows.h>

namespace win32_inspection {

// The screen's pixels per logical inch, which the window scales its 96-pixel layout to.
inline int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The size of the icon's image; 0 x 0 when there is no icon. A monochrome icon's mask holds
// two images, one above the other.
inline SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return {0, 0};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

}  // namespace win32_inspection
