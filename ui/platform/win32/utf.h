// The layer speaks UTF-8 to the program and UTF-16 to Windows; texts cross here.
#pragma once

#include <string>
#include <string_view>

std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);
