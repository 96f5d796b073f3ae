// The keys of the decimal-point table that stand for a locale, shared by the lookup and by the
// program that writes the table: that program lists a key only where the lookup, falling back
// along these keys, would otherwise answer differently from Qt.
#pragma once

#include <string>
#include <vector>

namespace newtonroot {

// "language_Script_TERRITORY", "language_Script", "language_TERRITORY" and "language", longest
// first, those whose parts are given (an empty script or territory is not); a key that is not
// listed falls back on the next one. The parts in the table's case: the language in lower case,
// the script in title case, the territory in upper case.
inline std::vector<std::string> TableKeys(const std::string& language, const std::string& script,
                                          const std::string& territory) {
    std::vector<std::string> keys;
    if (!script.empty() && !territory.empty()) {
        keys.push_back(language + '_' + script + '_' + territory);
    }
    if (!script.empty()) keys.push_back(language + '_' + script);
    if (!territory.empty()) keys.push_back(language + '_' + territory);
    keys.push_back(language);
    return keys;
}

}  // namespace newtonroot
