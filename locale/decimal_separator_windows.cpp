#include <windows.h>

#include <iterator>
#include <string>

#include "decimal_separator.h"

namespace newtonroot {

std::string SystemDecimalSeparator() {
    // LOCALE_SDECIMAL has at most three characters and the terminating null.
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                       static_cast<int>(std::size(separator)));
    if (length <= 1) return ".";
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, separator, length - 1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return ".";
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, separator, length - 1, text.data(), bytes, nullptr, nullptr);
    return text;
}

}  // namespace newtonroot
