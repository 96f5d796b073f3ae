// Checks the power function's references of both builds against MPFR. Reads lines
// "X<TAB>N<TAB>LINUX<TAB>SHOWN" (texts with "." as the separator): LINUX is the x86-64 Linux
// build's reference with enough digits to give back its value, SHOWN the 15-digit reference that
// this build's newtonroot-cli showed (Windows, arm64 Linux). This build's reference is its
// Reference(X, N), the function its newtonroot-cli calls, and must give SHOWN. Says how far each
// reference lies from the exact power of X and the exponent 1/N rounded to the format, as the
// program forms it. Exit status 1 when one lies farther than 1 ulp, or a line cannot be read or
// does not match.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "exact_yardstick.h"
#include "number_text.h"
#include "options.h"
#include "read_number.h"
#include "reference.h"

using namespace newtonroot;
using namespace newtonroot::testing;

namespace {

constexpr double kLargestUlps = 1.0;

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

}  // namespace

int main() {
    long references = 0;
    long beyond = 0;
    double largest[2] = {0, 0};  // x86-64 Linux, this build
    bool unreadable = false;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string_view> fields = Fields(line);
        const std::optional<Extended> X =
            fields.size() == 4 ? ReadNumber(fields[0], ".") : std::nullopt;
        const std::optional<std::uint16_t> N =
            fields.size() == 4 ? cli::ReadDegree(fields[1]) : std::nullopt;
        if (!X || !N) {
            std::cout << "unreadable line: " << line << "\n";
            unreadable = true;
            continue;
        }
        // The exact power of X and the exponent as the program rounds it.
        const Extended exponent = Extended(1) / Extended(*N);
        Mpfr exact(Precision{256});
        mpfr_pow(exact, Mpfr(*X), Mpfr(exponent), MPFR_RNDN);
        const std::optional<Extended> linuxReference = ReadNumber(fields[2], ".");
        const std::optional<Extended> thisReference = Reference(*X, *N);
        if (!linuxReference || !thisReference || NumberText(*thisReference, ".") != fields[3]) {
            std::cout << "the references do not match the line: " << line << "\n";
            unreadable = true;
            continue;
        }
        const Extended both[2] = {*linuxReference, *thisReference};
        for (int build = 0; build < 2; ++build) {
            const Extended reference = both[build];
            ++references;
            const double ulps = UlpDistance(reference, exact);
            if (ulps > largest[build]) largest[build] = ulps;
            if (ulps > kLargestUlps) {
                ++beyond;
                std::cout << "X = " << Bits(*X) << ", N = " << *N << ": reference "
                          << Bits(reference) << " is " << ulps << " ulp from the exact "
                          << Describe(exact) << "\n";
            }
        }
    }
    std::printf(
        "%ld references, largest distance %.3g ulp on x86-64 Linux, %.3g ulp in this build; %ld "
        "beyond "
        "%.0f ulp\n",
        references, largest[0], largest[1], beyond, kLargestUlps);
    return beyond > 0 || unreadable ? 1 : 0;
}
