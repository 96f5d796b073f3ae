#include "decimal_separator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "table_keys.h"

namespace newtonroot {

namespace {

struct Entry {
    std::string_view key;
    std::string_view separator;
};

constexpr Entry kDecimalPoints[] =
#include "decimal_points.inc"
    ;

constexpr std::string_view kDefaultSeparator = ".";

std::string_view Lookup(std::string_view key) {
    const auto entry =
        std::lower_bound(std::begin(kDecimalPoints), std::end(kDecimalPoints), key,
                         [](const Entry& e, std::string_view k) { return e.key < k; });
    if (entry == std::end(kDecimalPoints) || entry->key != key) return {};
    return entry->separator;
}

bool IsLetters(std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

std::string InCase(std::string_view part, bool upperFirst, bool upperRest) {
    std::string text(part);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool upper = i == 0 ? upperFirst : upperRest;
        const char c = text[i];
        if (upper && c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::string DecimalSeparatorOfLocale(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find_first_of("_-", start);
        parts.push_back(name.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The language in lower case, a script of four letters in title case, the territory in
    // upper case, as the table has them.
    const std::string language = InCase(parts[0], false, false);
    std::string script;
    std::size_t next = 1;
    if (next < parts.size() && parts[next].size() == 4 && IsLetters(parts[next])) {
        script = InCase(parts[next++], true, false);
    }
    const std::string territory = next < parts.size() ? InCase(parts[next], true, true) : "";

    for (const std::string& key : TableKeys(language, script, territory)) {
        if (const std::string_view separator = Lookup(key); !separator.empty()) {
            return std::string(separator);
        }
    }
    return std::string(kDefaultSeparator);
}

std::string SystemDecimalSeparator() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return DecimalSeparatorOfLocale(value);
    }
    return DecimalSeparatorOfLocale("C");
}

}  // namespace newtonroot
