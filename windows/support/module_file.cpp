#include "module_file.h"

namespace newtonroot::windows {

std::wstring ModuleFileName(HMODULE module) {
    // A path of Windows has at most 32,767 UTF-16 code units: room for that is the most to try.
    constexpr std::size_t kLongestPath = 32768;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // The name was cut to the room given: try again with more.
        if (path.size() >= kLongestPath) return {};
        path.resize(2 * path.size());
    }
}

}  // namespace newtonroot::windows
