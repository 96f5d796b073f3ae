// The real N-th root by Newton's iteration in extended precision, with its step count.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "extended.h"
#include "first_repeat.h"

// The phases of a run are member functions of one object, called once each. GCC leaves the
// watch for repeats out of line, which takes the object's address with it, and then keeps the
// run's state in memory for the whole run, which makes typical roots measurably slower
// (bench/iterative_root_bench; docs/performance.md). So, as fast_float does for its hot paths,
// that phase is inlined by force where the compiler offers a way. The falling phase is not:
// forced too, it made the runs on subnormal X slower, as the x87 code GCC makes here is
// sensitive to such choices.
#if defined(__GNUC__)
#define NEWTONROOT_REALLY_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define NEWTONROOT_REALLY_INLINE __forceinline
#else
#define NEWTONROOT_REALLY_INLINE inline
#endif

namespace newtonroot {

// The threshold of the relative residual is 10 to this power. Every text that names the
// threshold (the trace, the plot, the help and, through the help, the manual page) is formed
// from it.
inline constexpr int kResidualThresholdExponent = -18;

// The threshold as the program's texts name it: "1e-18".
inline std::string ResidualThresholdText() {
    return "1e" + std::to_string(kResidualThresholdExponent);
}

// The threshold itself: the extended value nearest to 10^kResidualThresholdExponent. It is read
// from its decimal text because no floating-point literal of the host means the same value for
// every implementation of Extended.
inline const Extended kResidualThreshold =
    *FromDecimalText("1.0e" + std::to_string(kResidualThresholdExponent));

enum class IterationEnd {
    Immediate,         // X is zero or the degree below 2: no iteration at all
    ThresholdReached,  // the residual fell to the threshold
    RepeatedEstimate,  // an update reproduced an earlier estimate; the run could never converge
};

// One update step as the iteration sees it after the step.
struct IterationStep {
    std::int32_t count;  // updates so far, this one included
    Extended estimate;   // g
    Extended quotient;   // e = |X| / g^(N-1), as N-1 rounded divisions
    Extended residual;   // t = |1 - e/g|
};

// The step callback of a run that nobody watches. Such a run never reports e, so it may stand
// in 0 for a quotient that cannot change the step (detail::ApproximateQuotient); a watched
// run reports the exact quotient of every step.
struct UnwatchedSteps {
    void operator()(const IterationStep&) const {}
};

namespace detail {

// magnitude / g^(N-1) as N-1 rounded divisions, every one performed; the power of g is never
// formed. Each step divides by its estimate N times, so g comes prepared for that (Divisor).
inline Extended ExactQuotient(Extended magnitude, const Divisor& g, unsigned divisions) {
    Extended e = magnitude;
    for (unsigned i = 0; i < divisions; ++i) e = e / g;
    return e;
}

// e = magnitude / g^(N-1), exactly as every division would give it, for runs that report e.
// Once a quotient is zero, or certainly rounds to zero, all later ones are zero: they are
// skipped, which changes no bit and spares most divisions of a run on huge X. For g at or below
// 1 no quotient falls below its dividend, so there is nothing to look for.
inline Extended ExactQuotientStoppingAtZero(Extended magnitude, const Divisor& g,
                                            unsigned divisions) {
    if (!(g.Value() > 1)) return ExactQuotient(magnitude, g, divisions);
    Extended e = magnitude;
    for (unsigned i = 0; i < divisions; ++i) {
        if (QuotientRoundsToZero(e, g.Value())) return 0;
        e = e / g;
    }
    return e;
}

// ((N-1) g + e) / N, in exactly that order, each operation rounded.
inline Extended UpdatedEstimate(Extended g, Extended e, const Divisor& degree,
                                Extended degreeLess1) {
    return (degreeLess1 * g + e) / degree;
}

inline Extended Residual(const Divisor& g, Extended e) { return Abs(1 - e / g); }

// 2^-66, formed from integers (no floating-point literal of the host means the same value for
// every implementation of Extended); exact, as every power of two in range is.
inline const Extended kTwoToMinus66 = [] {
    const Extended twoTo33 = std::uint64_t{1} << 33;
    return 1 / (twoTo33 * twoTo33);
}();

// The quotient e where it can change the step, 0 where it certainly cannot. For g above 1 each
// division only shrinks the partial quotient (rounding is monotonic and never crosses the
// representable dividend), so once it is at most g * 2^-66 the final e is too; then e is below
// half an ulp of the rounded (N-1) g >= g, so ((N-1) g + e) rounds to (N-1) g, and e / g rounds
// to at most 2^-66, so 1 - e/g rounds to 1: the update and the residual come out exactly as
// with e = 0. The rest of the divisions are skipped. On huge X this leaves few of the N-1
// divisions of nearly every step (docs/performance.md); for g at or below 1 nothing is skipped.
inline Extended ApproximateQuotient(Extended magnitude, const Divisor& g, unsigned divisions) {
    if (!(g.Value() > 1)) return ExactQuotient(magnitude, g, divisions);
    const Extended negligible =
        g.Value() * kTwoToMinus66;  // exact: g is normal, far above the floor
    Extended e = magnitude;
    for (unsigned i = 0; i < divisions; ++i) {
        e = e / g;
        if (e <= negligible) return 0;
    }
    return e;
}

// Where a run on `magnitude` first repeats an estimate, given the length of the cycle it entered:
// the count and the estimate of that update. A second walk from the start value; rare, so it
// lives out of line, away from the loops of the run.
FirstRepeat<Extended> FirstRepeatOfRun(Extended magnitude, std::uint16_t N,
                                       std::int32_t cycleLength);

// One run of the iteration on |X|, with the state it carries from step to step: the estimate
// g, the quotient e = |X| / g^(N-1) and the residual t = |1 - e/g|, starting from g = 1. Its
// phases are the member functions below, in the order IterativeRootWatched calls them.
template <class OnStep>
class NewtonRun {
public:
    NewtonRun(std::uint16_t N, Extended magnitude, OnStep& onStep)
        : magnitude_(magnitude),
          N_(N),
          degree_(N),
          degreeLess1_(N - 1),
          divisions_(N - 1u),
          e_(magnitude),  // magnitude / 1^(N-1)
          t_(Residual(g_, e_)),
          onStep_(onStep) {}

    std::int32_t Count() const { return count_; }

    // While the estimates fall, none can repeat an earlier one: from the first update on, each
    // is below all estimates since the first update, and it is no repeat unless it equals the
    // start value 1. Nearly every step of a run falls, and there the check costs two
    // comparisons. Returns true when the residual reached the threshold, false at the first
    // estimate that does not fall, from which on repeats are watched.
    bool Fall() {
        if (Converged()) return true;
        // The first update may rise above the start value; it falls only by being below 1.
        Step<kQuotientOfFallingRun>();
        bool falling = !(g_ == 1);
        if constexpr (!kWatched) {
            while (falling && quotientMayStandIn_ && !Converged()) {
                falling = FallingStep<Quotient::StandIn>();
            }
        }
        while (falling && !Converged()) falling = FallingStep<Quotient::Exact>();
        return falling;
    }

    // From the first estimate that did not fall: every estimate is watched for a repeat of an
    // earlier one (the start value 1 included), and the first repeat ends the run, since the
    // iteration could never leave the cycle it entered. Cycles of one or two estimates, the only
    // ones seen in millions of runs, are caught at the repeat itself; a longer one is placed
    // exactly by a second walk from the start, and the steps reported beyond it stay reported.
    NEWTONROOT_REALLY_INLINE IterationEnd WatchForRepeats() {
        RepeatWatch<Extended> watch(beforePrevious_);
        if (count_ > 1) watch.Feed(previous_);  // below beforePrevious: no repeat
        while (true) {
            if (const std::int32_t cycleLength = watch.Feed(g_); cycleLength != 0) {
                if (cycleLength > 2) PlaceFirstRepeat(cycleLength);
                return IterationEnd::RepeatedEstimate;
            }
            if (Converged()) return IterationEnd::ThresholdReached;
            Step<Quotient::Exact>();
        }
    }

    // One more update from the last estimate, not counted: the root.
    Extended Root() const { return UpdatedEstimate(g_, e_, degree_, degreeLess1_); }

private:
    static constexpr bool kWatched = !std::is_same_v<std::remove_cvref_t<OnStep>, UnwatchedSteps>;

    // How the quotient of a step is formed. A watched run reports the exact quotient of every
    // step. An unwatched one lets 0 stand in for a negligible quotient while there can be one,
    // early on while g is far above the root; since g only falls from the first update on, once
    // a quotient matters all later ones do.
    enum class Quotient { StandIn, Exact };
    static constexpr Quotient kQuotientOfFallingRun =
        kWatched ? Quotient::Exact : Quotient::StandIn;

    bool Converged() const { return !(t_ > kResidualThreshold); }

    template <Quotient kind>
    Extended QuotientAt(const Divisor& g) {
        if constexpr (kind == Quotient::StandIn) {
            const Extended quotient = ApproximateQuotient(magnitude_, g, divisions_);
            quotientMayStandIn_ = quotient == 0;
            return quotient;
        } else if constexpr (kWatched) {
            return ExactQuotientStoppingAtZero(magnitude_, g, divisions_);
        } else {
            return ExactQuotient(magnitude_, g, divisions_);
        }
    }

    template <Quotient kind>
    void Step() {
        g_ = UpdatedEstimate(g_, e_, degree_, degreeLess1_);
        const Divisor byEstimate(g_);
        e_ = QuotientAt<kind>(byEstimate);
        t_ = Residual(byEstimate, e_);
        ++count_;
        onStep_(IterationStep{count_, g_, e_, t_});
    }

    // A step that remembers the two estimates before it; true when its estimate fell.
    template <Quotient kind>
    bool FallingStep() {
        beforePrevious_ = previous_;
        previous_ = g_;
        Step<kind>();
        return g_ < previous_ && !(g_ == 1);
    }

    void PlaceFirstRepeat(std::int32_t cycleLength) {
        const FirstRepeat<Extended> first = FirstRepeatOfRun(magnitude_, N_, cycleLength);
        count_ = first.index;
        g_ = first.value;
        e_ = ExactQuotientStoppingAtZero(magnitude_, g_, divisions_);
    }

    const Extended magnitude_;
    const std::uint16_t N_;
    const Divisor degree_;
    const Extended degreeLess1_;
    const unsigned divisions_;
    Extended g_ = 1;
    Extended e_;
    Extended t_;
    std::int32_t count_ = 0;       // Count itself is written once, at the end
    Extended previous_ = 1;        // the estimate before g, or the start value
    Extended beforePrevious_ = 1;  // the one before that, or the start value
    bool quotientMayStandIn_ = !kWatched;
    OnStep& onStep_;
};

}  // namespace detail

// IterativeRoot with a callback that receives every update step, with the exact quotient e of
// each; for a run on huge X that costs the divisions IterativeRoot skips. UnwatchedSteps{} as
// the callback gives IterativeRoot's own run. Where a cycle longer than two is found, steps
// past the first repeat have already been reported when it is placed: their count exceeds the
// final Count.
template <class OnStep>
Extended IterativeRootWatched(std::uint16_t N, std::int32_t& Count, Extended X, OnStep&& onStep,
                              IterationEnd& end) {
    Count = 0;
    end = IterationEnd::Immediate;
    const Extended magnitude = Abs(X);
    if (magnitude == 0) return 0;  // tested before N: X = 0 gives 0 whatever the degree
    if (N < 2) return 0;

    detail::NewtonRun<OnStep> run(N, magnitude, onStep);
    end = run.Fall() ? IterationEnd::ThresholdReached : run.WatchForRepeats();
    Count = run.Count();
    const Extended root = run.Root();
    return X < 0 ? -root : root;
}

// The real N-th root of X and, in Count, the number of update steps it took. For a negative X
// the result is the negated root of |X|, whatever the parity of N. X = 0 and N < 2 give 0 with
// Count 0. A run that can never reach the threshold ends at the first update that reproduces an
// earlier estimate (the start value 1 included); that update is counted and the result is
// formed from that estimate.
Extended IterativeRoot(std::uint16_t N, std::int32_t& Count, Extended X);

}  // namespace newtonroot
