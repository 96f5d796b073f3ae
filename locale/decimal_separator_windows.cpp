#include <windows.h>

#include <iterator>
#include <string>

#include "decimal_separator.h"
#include "windows_text.h"

namespace newtonroot {

std::string SystemDecimalSeparator() {
    // LOCALE_SDECIMAL has at most three characters and the terminating null.
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                       static_cast<int>(std::size(separator)));
    if (length <= 1) return ".";
    return windows::Utf8(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}

}  // namespace newtonroot
