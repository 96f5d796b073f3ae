// IterativeRoot against the plain loop of its steps (every division performed), on typical
// inputs and on the worst case, so that the ratio shows in one run. The plain loop is timed with
// its cheap repeat search (the last two estimates); tests/core/iterative_root_equivalence_test
// holds IterativeRoot and both searches of the plain loop to the same bits on inputs of these
// kinds, drawn by the same generator.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exact_yardstick.h"
#include "iterative_root.h"
#include "plain_iterative_root.h"

namespace {

using newtonroot::Extended;
using newtonroot::IterativeRoot;
using newtonroot::testing::PlainIterativeRoot;
using newtonroot::testing::RandomExtended;
using newtonroot::testing::RepeatSearch;

constexpr std::uint16_t kWorstDegree = 21;
const std::vector<std::uint16_t> kTypicalDegrees = {2, 3, 5, 10, 21};

// 64 radicands with binary exponents from -20 to 19 (about 1e-6 to 1e6), from a fixed seed so
// that every run times the same inputs.
const std::vector<Extended>& TypicalRadicands() {
    static const std::vector<Extended> radicands = [] {
        RandomExtended random(20240601);
        const int bias = newtonroot::testing::kExtendedExponentBias;
        std::vector<Extended> values;
        for (int i = 0; i < 64; ++i) values.push_back(random.PositiveNormal(bias - 20, bias + 19));
        return values;
    }();
    return radicands;
}

struct Extreme {
    const char* name;
    Extended x;
};
const std::vector<Extreme> kExtremes = {
    {"largest_finite", newtonroot::testing::LargestFinite()},
    {"smallest_subnormal", newtonroot::testing::SmallestSubnormal()},
};

template <class Root>
void TimeTypical(benchmark::State& state, std::uint16_t N, Root root) {
    std::int64_t updates = 0;
    for (const Extended x : TypicalRadicands()) {
        std::int32_t count = 0;
        root(N, count, x);
        updates += count;
    }
    for (auto _ : state) {
        for (const Extended x : TypicalRadicands()) {
            std::int32_t count = 0;
            benchmark::DoNotOptimize(root(N, count, x));
            benchmark::DoNotOptimize(count);
        }
    }
    const auto roots = static_cast<std::int64_t>(TypicalRadicands().size());
    state.SetItemsProcessed(state.iterations() * roots);
    state.counters["updates_per_root"] = static_cast<double>(updates) / static_cast<double>(roots);
}

template <class Root>
void TimeExtreme(benchmark::State& state, Extended x, Root root) {
    std::int32_t count = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(root(kWorstDegree, count, x));
        benchmark::DoNotOptimize(count);
    }
    state.counters["updates"] = count;
}

// Both are called as functions of their own, as IterativeRoot is from the library, so that
// neither gains from being inlined into the timing loop.
[[gnu::noinline]] Extended Fast(std::uint16_t N, std::int32_t& count, Extended x) {
    return IterativeRoot(N, count, x);
}
[[gnu::noinline]] Extended Plain(std::uint16_t N, std::int32_t& count, Extended x) {
    return PlainIterativeRoot(N, count, x, RepeatSearch::LastTwo);
}

// Each IterativeRoot case is registered right before its plain counterpart, so the two run
// close together in time and read side by side.
void RegisterAll() {
    for (const std::uint16_t N : kTypicalDegrees) {
        const std::string suffix = "/typical/N:" + std::to_string(N);
        benchmark::RegisterBenchmark(("IterativeRoot" + suffix).c_str(),
                                     [N](benchmark::State& s) { TimeTypical(s, N, Fast); });
        benchmark::RegisterBenchmark(("PlainLoop" + suffix).c_str(),
                                     [N](benchmark::State& s) { TimeTypical(s, N, Plain); });
    }
    for (const Extreme& extreme : kExtremes) {
        const std::string suffix = std::string("/") + extreme.name + "/N:21";
        const Extended x = extreme.x;
        benchmark::RegisterBenchmark(("IterativeRoot" + suffix).c_str(), [x](benchmark::State& s) {
            TimeExtreme(s, x, Fast);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PlainLoop" + suffix).c_str(), [x](benchmark::State& s) {
            TimeExtreme(s, x, Plain);
        })->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
