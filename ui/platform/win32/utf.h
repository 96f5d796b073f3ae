// The layer speaks UTF-8 to the program and UTF-16 to Windows; texts cross through the Windows
// support library, which throws std::length_error for a text too long to cross.
#pragma once

#include "windows_text.h"

using newtonroot::windows::Utf16;
using newtonroot::windows::Utf8;
