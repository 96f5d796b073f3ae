// The number text of a value, over the whole range of the format and over the values a user
// meets: the cost of finding exact decimal digits grows with the distance of the exponent from
// zero (2^16383 has 4932 digits, the smallest subnormal more than 11,500).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact_yardstick.h"
#include "number_text.h"

namespace newtonroot {
namespace {

constexpr std::size_t kValues = 20'000;

// Every finite bit pattern equally likely: almost all values lie far from 1.
const std::vector<Extended>& WholeRange() {
    static const std::vector<Extended> values = [] {
        testing::RandomExtended random(0x5eed'7e47);
        std::vector<Extended> v;
        for (std::size_t i = 0; i < kValues; ++i) v.push_back(random.Bits());
        return v;
    }();
    return values;
}

// Positive values log-uniform within 2^-20 .. 2^20, about 1e-6 .. 1e6.
const std::vector<Extended>& Typical() {
    static const std::vector<Extended> values = [] {
        testing::RandomExtended random(0x5eed'7e48);
        std::vector<Extended> v;
        const int bias = testing::kExtendedExponentBias;
        for (std::size_t i = 0; i < kValues; ++i) {
            v.push_back(random.PositiveNormal(bias - 20, bias + 20));
        }
        return v;
    }();
    return values;
}

void NumberTexts(benchmark::State& state, const std::vector<Extended>& values) {
    for (auto _ : state) {
        for (const Extended& value : values) benchmark::DoNotOptimize(NumberText(value, "."));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_NumberTextWholeRange(benchmark::State& state) { NumberTexts(state, WholeRange()); }
BENCHMARK(BM_NumberTextWholeRange)->Unit(benchmark::kMillisecond);

void BM_NumberTextTypical(benchmark::State& state) { NumberTexts(state, Typical()); }
BENCHMARK(BM_NumberTextTypical)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace newtonroot

BENCHMARK_MAIN();
