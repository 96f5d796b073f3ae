// The window's cases: the table compiled in, read into cases, and their patterns matched.
#include "window_cases.h"

#include <regex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "window_cases_table.h"

namespace window_cases {

bool Shows(const std::string& shown, const std::string& pattern) {
    return std::regex_match(shown, std::regex(pattern));
}

namespace {

std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::string Replaced(std::string text, std::string_view place, const std::string& by) {
    for (std::size_t at = text.find(place); at != std::string::npos;
         at = text.find(place, at + by.size())) {
        text.replace(at, place.size(), by);
    }
    return text;
}

std::string Escaped(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

struct Table {
    std::vector<std::pair<std::string, std::string>> matchers;  // name, regular expression
    std::vector<Case> cases;
};

// The table for a window whose decimal separator is `separator` ("." or ","), with `zeros` zeros
// for "{zeros}"; with none, the rows that hold it are left out.
Table Read(const std::string& separator, std::size_t zeros) {
    const std::string other = separator == "." ? "," : ".";
    const auto local = [&](const std::string& text) {
        return Replaced(Replaced(Replaced(text, "{s}", separator), "{o}", other), "{zeros}",
                        std::string(zeros, '0'));
    };
    Table read;
    auto& matchers = read.matchers;
    const auto pattern = [&](const std::string& field) -> std::string {
        if (field == "-") return "";
        if (field.starts_with("~")) {
            return Replaced(field.substr(1), "{s}", Escaped(separator));
        }
        for (const auto& [name, matcher] : matchers) {
            if (field == name) return matcher;
        }
        return Escaped(local(field));
    };

    std::string_view table = kWindowCasesTable;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        if (line.empty() || line.starts_with("#")) continue;
        const std::vector<std::string> fields = Fields(line);
        if (fields[0] == "matcher" && fields.size() == 3) {
            matchers.emplace_back(fields[1], pattern(fields[2]));
            continue;
        }
        const bool typed = fields.size() == 9 && fields[3].starts_with("typed ");
        if (fields[0] != "case" || fields.size() != 9 ||
            !(typed || fields[3].starts_with("list ")) ||
            !(fields[8] == "message" || fields[8] == "-")) {
            throw std::invalid_argument("window_cases.tsv: malformed line: " + std::string(line));
        }
        if (zeros == 0 && fields[2].find("{zeros}") != std::string::npos) continue;
        Case c;
        c.name = local(fields[1]);
        c.x = local(fields[2]);
        c.degreeTyped = typed;
        c.degree = fields[3].substr(fields[3].find(' ') + 1);
        for (std::size_t i = 0; i < 4; ++i) c.expected[i] = pattern(fields[4 + i]);
        c.message = fields[8] == "message";
        read.cases.push_back(std::move(c));
    }
    return read;
}

}  // namespace

std::vector<Case> Cases(const std::string& separator, std::size_t zeros) {
    return Read(separator, zeros).cases;
}

const Case& CaseOf(const std::vector<Case>& cases, const std::string& x,
                   const std::string& degree) {
    for (const Case& c : cases) {
        if (c.x == x && c.degree == degree) return c;
    }
    throw std::invalid_argument("window_cases.tsv has no case of X \"" + x + "\" and degree \"" +
                                degree + "\"");
}

std::string Matcher(const std::string& name, const std::string& separator) {
    for (const auto& [matcher, pattern] : Read(separator, 0).matchers) {
        if (matcher == name) return pattern;
    }
    throw std::invalid_argument("window_cases.tsv has no matcher " + name);
}

}  // namespace window_cases
