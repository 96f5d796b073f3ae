// Text between the program, which speaks UTF-8, and Windows, which speaks UTF-16.
//
// Windows' conversion functions count in int: a text of more than INT_MAX bytes or UTF-16 code
// units, given or made, cannot cross in one call, and these functions throw std::length_error
// for it rather than cut it short. Bytes that are not UTF-8, and lone surrogates, become U+FFFD as
// Windows replaces them; the conversion never fails otherwise.
#pragma once

#include <string>
#include <string_view>

namespace newtonroot::windows {

std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

// The longest text the two functions above take or give, in bytes or code units (INT_MAX);
// beyond it they throw std::length_error.
inline constexpr std::size_t kLongestText = 0x7FFFFFFF;

}  // namespace newtonroot::windows
