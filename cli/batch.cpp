#include "batch.h"

#include <cstdint>
#include <optional>
#include <string>

#include "evaluation.h"
#include "options.h"

namespace newtonroot::cli {

namespace {

constexpr char kFieldSeparator = '\t';

struct BatchLine {
    std::string_view xText;
    std::uint16_t N = 0;
};

// The line split at its last tab, or in `problem` why it cannot be.
std::optional<BatchLine> SplitLine(std::string_view line, std::string& problem) {
    const std::size_t tab = line.rfind(kFieldSeparator);
    if (tab == std::string_view::npos) {
        problem = "no tab between X and N";
        return std::nullopt;
    }
    const std::string_view degreeText = line.substr(tab + 1);
    const std::optional<std::uint16_t> N = ReadDegree(degreeText);
    if (!N) {
        problem = "N must be an integer from 1 to 21, not '" + std::string(degreeText) + "'";
        return std::nullopt;
    }
    return BatchLine{line.substr(0, tab), *N};
}

void WriteFields(const std::optional<ResultTexts>& texts, std::ostream& out) {
    if (!texts) {
        out << std::string(4, kFieldSeparator) << '\n';
        return;
    }
    out << texts->root << kFieldSeparator << texts->count << kFieldSeparator << texts->reference
        << kFieldSeparator << texts->difference << kFieldSeparator
        << (texts->referenceFailed ? kPowerFailureMessage : std::string_view{}) << '\n';
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, std::string_view separator) {
    in.tie(nullptr);  // flushing after every line would be slow; see below
    int status = 0;
    std::string line;
    for (long lineNumber = 1;; ++lineNumber) {
        if (in.rdbuf()->in_avail() <= 0) out.flush();  // about to wait for input
        if (!std::getline(in, line)) break;
        if (line.ends_with('\r')) line.pop_back();

        std::string problem;
        const std::optional<BatchLine> parts = SplitLine(line, problem);
        if (!parts) {
            err << "newtonroot-cli: line " << lineNumber << ": " << problem << '\n';
            status = 1;
            continue;
        }
        WriteFields(Evaluate(parts->xText, parts->N, separator), out);
    }
    out.flush();
    return status;
}

}  // namespace newtonroot::cli
