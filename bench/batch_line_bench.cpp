// One line of newtonroot-cli --batch, step by step, over typical lines: X log-uniform from 1e-6
// to 1e6 with both signs and ten significant digits, N uniform from 2 to 21, as bench/batch.sh
// feeds the whole program. The steps add up to the evaluation of a line; the evaluation into
// texts kept from line to line is what the batch does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "evaluation.h"
#include "iterative_root.h"
#include "number_text.h"
#include "read_number.h"
#include "reference.h"

namespace newtonroot {
namespace {

struct Line {
    std::string xText;
    std::uint16_t N;
    Extended X;
};

const std::vector<Line>& Lines() {
    static const std::vector<Line> lines = [] {
        std::mt19937_64 random(20261215);
        std::uniform_real_distribution<double> exponent(-6.0, 6.0);
        std::uniform_int_distribution<int> degree(2, 21);
        std::vector<Line> v;
        for (int i = 0; i < 2000; ++i) {
            const double magnitude = std::pow(10.0, exponent(random));
            char text[32];
            std::snprintf(text, sizeof text, "%.10g", random() % 2 == 0 ? magnitude : -magnitude);
            v.push_back({text, static_cast<std::uint16_t>(degree(random)), *ReadNumber(text, ".")});
        }
        return v;
    }();
    return lines;
}

template <class Step>
void PerLine(benchmark::State& state, Step step) {
    const std::vector<Line>& lines = Lines();
    for (auto _ : state) {
        for (const Line& line : lines) step(line);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void BM_ReadNumber(benchmark::State& state) {
    PerLine(state, [](const Line& line) { benchmark::DoNotOptimize(ReadNumber(line.xText, ".")); });
}
BENCHMARK(BM_ReadNumber);

void BM_IterativeRoot(benchmark::State& state) {
    PerLine(state, [](const Line& line) {
        std::int32_t count = 0;
        benchmark::DoNotOptimize(IterativeRoot(line.N, count, line.X));
    });
}
BENCHMARK(BM_IterativeRoot);

void BM_Reference(benchmark::State& state) {
    PerLine(state, [](const Line& line) { benchmark::DoNotOptimize(Reference(line.X, line.N)); });
}
BENCHMARK(BM_Reference);

// The root, the power and their difference as the batch writes them (the power fails for a
// negative X, and then only the root is written).
void BM_NumberTexts(benchmark::State& state) {
    std::vector<std::pair<Extended, std::optional<Extended>>> values;  // root, power
    for (const Line& line : Lines()) {
        std::int32_t count = 0;
        values.emplace_back(IterativeRoot(line.N, count, line.X), Reference(line.X, line.N));
    }
    std::string text;
    for (auto _ : state) {
        for (const auto& [root, power] : values) {
            text.clear();
            AppendNumberText(text, root, ".");
            if (power) {
                AppendNumberText(text, *power, ".");
                AppendNumberText(text, Difference(root, *power), ".");
            }
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_NumberTexts);

void BM_EvaluateIntoNewTexts(benchmark::State& state) {
    PerLine(state,
            [](const Line& line) { benchmark::DoNotOptimize(Evaluate(line.xText, line.N, ".")); });
}
BENCHMARK(BM_EvaluateIntoNewTexts);

void BM_EvaluateIntoKeptTexts(benchmark::State& state) {
    ResultTexts texts;
    PerLine(state, [&texts](const Line& line) {
        benchmark::DoNotOptimize(Evaluate(line.xText, line.N, ".", texts));
    });
}
BENCHMARK(BM_EvaluateIntoKeptTexts);

}  // namespace
}  // namespace newtonroot

BENCHMARK_MAIN();
