#include "iterative_root.h"

namespace newtonroot {

namespace detail {

FirstRepeat<Extended> FirstRepeatOfRun(Extended magnitude, std::uint16_t N,
                                       std::int32_t cycleLength) {
    const Divisor degree{Extended(N)};
    const Extended degreeLess1 = N - 1;
    const unsigned divisions = N - 1u;
    const auto next = [&](Extended g) {
        return UpdatedEstimate(g, ExactQuotientStoppingAtZero(magnitude, g, divisions), degree,
                               degreeLess1);
    };
    return FirstRepeatOf(Extended{1}, cycleLength, next);
}

}  // namespace detail

Extended IterativeRoot(std::uint16_t N, std::int32_t& Count, Extended X) {
    IterationEnd end;
    return IterativeRootWatched(N, Count, X, UnwatchedSteps{}, end);
}

}  // namespace newtonroot
