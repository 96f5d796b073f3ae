#include "windows_text.h"

#include <windows.h>

#include <stdexcept>

namespace newtonroot::windows {

namespace {

[[noreturn]] void TooLong(std::size_t size) {
    throw std::length_error("a text of " + std::to_string(size) +
                            " code units is too long for Windows' conversion");
}

int Length(std::size_t size) {
    if (size > kLongestText) TooLong(size);
    return static_cast<int>(size);
}

}  // namespace

std::wstring Utf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = Length(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    // Without MB_ERR_INVALID_CHARS nothing is refused: no length means one beyond int.
    if (length <= 0) TooLong(utf8.size());
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

std::string Utf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = Length(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    // A UTF-16 text may take up to three bytes a code unit in UTF-8, beyond what int counts.
    if (length <= 0) TooLong(utf16.size());
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace newtonroot::windows
