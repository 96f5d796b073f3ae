// The window's cases (window_cases.tsv, whose head describes the table) for the C++ clients of
// the window: the Qt tests, the Win32 window's driver and the core's Evaluate test. The build
// compiles the table into the library newtonroot_window_cases (window_cases.cpp), so that a
// program run under Wine needs no path to it, and its regular expressions are compiled there
// once, not in every test that reads the table. The standard library only: it builds for Linux
// and for Windows alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace window_cases {

struct Case {
    std::string name;
    std::string x;
    bool degreeTyped = false;  // the degree text typed into the box, else its item chosen
    std::string degree;        // the item's text ("2" to "21") or the text typed
    // Regular expressions (ECMAScript) that the texts of the output boxes must match whole: the
    // root, the count, the power and the difference, from top to bottom.
    std::array<std::string, 4> expected;
    bool message = false;  // the power failure's message comes

    // The position of the chosen item in the degree list, which holds "2" to "21".
    int ListItem() const { return std::stoi(degree) - 2; }

    // The degree the window computes with: the item's, or 1 when no item is selected.
    std::uint16_t N() const {
        for (int item = 2; item <= 21; ++item) {
            if (degree == std::to_string(item)) return static_cast<std::uint16_t>(item);
        }
        return 1;
    }
};

// Whether the whole of `shown` matches the expected pattern.
bool Shows(const std::string& shown, const std::string& pattern);

// The cases of the table for a window whose decimal separator is `separator` ("." or ","), with
// `zeros` zeros for "{zeros}"; with none, the cases that hold it are left out.
std::vector<Case> Cases(const std::string& separator, std::size_t zeros);

// The case of `cases` with that X and degree text, for a test that reaches the same press in
// another way.
const Case& CaseOf(const std::vector<Case>& cases, const std::string& x, const std::string& degree);

// The regular expression of the table's matcher of that name, for texts written with
// `separator`.
std::string Matcher(const std::string& name, const std::string& separator);

}  // namespace window_cases
