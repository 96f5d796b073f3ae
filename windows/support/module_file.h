// The file a module of this process was loaded from.
#pragma once

#include <windows.h>

#include <string>

namespace newtonroot::windows {

// The full path of `module`'s file (the program's own for nullptr), however long; empty when
// Windows cannot say.
std::wstring ModuleFileName(HMODULE module = nullptr);

}  // namespace newtonroot::windows
