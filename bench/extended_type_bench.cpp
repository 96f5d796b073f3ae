// What the choice of Extended costs: built once against the core over the hardware's long
// double (extended_type_bench_x87) and once against the core over the MPFR type
// (extended_type_bench_mpfr); the same benchmark names in the two outputs compare directly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "evaluation.h"
#include "iterative_root.h"
#include "number_text.h"
#include "read_number.h"

namespace newtonroot {
namespace {

Extended Read(const char* text) { return *ReadNumber(text, "."); }

struct TypicalInput {
    const char* x;
    std::uint16_t N;
};

// Inputs as a user types them: the window's default, small integers, fractions, larger N.
const TypicalInput kTypical[] = {
    {"27", 2},    {"27", 3},         {"2", 2},     {"1000", 3},     {"-27", 3},
    {"0.001", 5}, {"123456.789", 7}, {"1e-6", 21}, {"3.14159", 12},
};

void BM_IterativeRootTypical(benchmark::State& state) {
    const TypicalInput& input = kTypical[state.range(0)];
    const Extended X = Read(input.x);
    std::int32_t count = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IterativeRoot(input.N, count, X));
    }
    state.SetLabel(std::string("X=") + input.x + " N=" + std::to_string(input.N) +
                   " count=" + std::to_string(count));
    state.counters["updates"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IterativeRootTypical)->DenseRange(0, std::size(kTypical) - 1);

// The extremes at N = 21.
void BM_IterativeRootDegree21(benchmark::State& state, const char* x) {
    const Extended X = Read(x);
    std::int32_t count = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IterativeRoot(21, count, X));
    }
    state.SetLabel("count=" + std::to_string(count));
    state.counters["updates"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
// The longest run there is: the largest finite value, 221 623 updates.
BENCHMARK_CAPTURE(BM_IterativeRootDegree21, WorstCase, "1.18973149535723176502e4932")
    ->Unit(benchmark::kMillisecond);
// The smallest subnormal: subnormal quotients in every early step.
BENCHMARK_CAPTURE(BM_IterativeRootDegree21, SmallestSubnormal, "3.6e-4951")
    ->Unit(benchmark::kMillisecond);

// A whole press of the button: reading, iteration, power, difference and the four texts.
void BM_EvaluateDefault(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Evaluate("27", 2, "."));
    }
}
BENCHMARK(BM_EvaluateDefault);

void BM_NumberText(benchmark::State& state) {
    std::int32_t count = 0;
    const Extended root = IterativeRoot(2, count, Extended(2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberText(root, "."));
    }
}
BENCHMARK(BM_NumberText);

void BM_ReadNumber(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadNumber("  123456.789e-3 ", "."));
    }
}
BENCHMARK(BM_ReadNumber);

// One rounded division, the operation the iteration performs most.
void BM_Division(benchmark::State& state) {
    const Extended a = Read("27");
    const Extended b = Read("5.196152422706632");
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a / b);
    }
}
BENCHMARK(BM_Division);

}  // namespace
}  // namespace newtonroot

BENCHMARK_MAIN();
