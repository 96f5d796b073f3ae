// The integer-based Extended against the x87 unit itself, operation by operation: every
// operation the core uses (+, -, *, /, the comparisons, unary minus, Abs and the predicates,
// QuotientRoundsToZero, and the conversions from integers, from decimal text and into MPFR) on
// operand pairs drawn to hit what is hard: ties, subnormal operands and results, the largest
// exponents, overflow to infinity, zero results, cancellation, infinities and NaNs. Any
// difference is printed with the exact bits of both operands and both results, and the program
// then exits with an error. First, the reciprocal behind every quotient against the 128-bit
// division it stands for.
//
// Usage: software_against_x87 [PAIRS [SEED]]   (defaults 2000000 and 1)
// The test run uses a share; the full campaign of 10^8 pairs is run by hand:
//   build/tests/extended/software_against_x87 100000000 <seed>
#include "software_against_x87.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace newtonroot::testing::software_against_x87;

long failures = 0;
constexpr long kFailuresShown = 20;

// --- Drawing operands --------------------------------------------------------------------------

class Draw {
public:
    explicit Draw(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    // A significand with its integer bit and `bits` random bits after it, the rest zero: short
    // significands give exact products and sums whose dropped part is exactly half.
    std::uint64_t Short(int bits) {
        const std::uint64_t top = std::uint64_t{1} << 63;
        if (bits <= 0) return top;
        return top | ((Bits() >> 1) >> (63 - bits) << (63 - bits));
    }
    std::uint64_t Significand() {
        switch (Below(5)) {
            case 0:
                return Short(Below(64));
            case 1:
                return ~std::uint64_t{0} - static_cast<std::uint64_t>(Below(4));  // all ones
            case 2:
                return Short(Below(8)) | 1;  // bits at both ends: a sticky bit far below
            default:
                return Bits() | std::uint64_t{1} << 63;
        }
    }
    std::uint16_t Sign() { return Chance(50) ? 0x8000 : 0; }

    Encoding Operand() {
        const int kind = Below(100);
        if (kind < 4) return {static_cast<std::uint16_t>(Sign()), 0};                    // zero
        if (kind < 6) return {static_cast<std::uint16_t>(Sign() | 0x7fff), 1ull << 63};  // inf
        if (kind < 8) {  // NaN, quiet or signalling, with a payload or all ones
            std::uint64_t payload = (Chance(20) ? ~std::uint64_t{0} : Bits()) | 1ull << 63;
            if (Chance(50)) payload &= ~(1ull << 62);
            if (payload == 1ull << 63) payload |= 1;
            return {static_cast<std::uint16_t>(Sign() | 0x7fff), payload};
        }
        if (kind < 20) {  // subnormal
            const int leadingZeros = 1 + Below(63);
            return {Sign(), Significand() >> leadingZeros};
        }
        int biased;
        if (kind < 30) {
            biased = 1 + Below(80);  // the smallest normal values
        } else if (kind < 40) {
            biased = 0x7fff - 1 - Below(80);  // the largest
        } else if (kind < 70) {
            biased = 16383 - 70 + Below(141);  // around 1
        } else {
            biased = 1 + Below(0x7ffe);
        }
        return {static_cast<std::uint16_t>(Sign() | biased), Significand()};
    }

    // A partner for a: often close to it, so that sums cancel, tie or land exactly; a product
    // or quotient lands near the ends of the range; or simply another operand.
    Encoding Partner(Encoding a) {
        const int aBiased = a.signAndExponent & 0x7fff;
        if ((aBiased == 0 || aBiased == 0x7fff) && Chance(25)) {
            // The same zero, subnormal, infinity or NaN with the other sign: +0 + -0, inf - inf,
            // two NaNs of the same significand.
            return {static_cast<std::uint16_t>(a.signAndExponent ^ 0x8000), a.significand};
        }
        if (aBiased == 0 || aBiased == 0x7fff || Chance(40)) return Operand();
        switch (Below(6)) {
            case 0:
                return a;  // a - a is zero, a + a doubles
            case 1: {      // one ulp or a few away: cancellation
                Encoding b = a;
                b.significand += static_cast<std::uint64_t>(Below(5)) - 2;
                if ((b.significand >> 63) == 0) b.significand = a.significand;
                if (Chance(50)) b.signAndExponent ^= 0x8000;
                return b;
            }
            case 2: {  // a short value 0 to 130 binades below: sums at or near half an ulp, with
                       // or without a last bit that falls below every place kept
                const int distance = Below(131);
                const int biased = aBiased - distance;
                if (biased < 1) return Operand();
                const std::uint64_t lastBit = Chance(50) ? 1 : 0;
                return {static_cast<std::uint16_t>(Sign() | biased), Short(Below(8)) | lastBit};
            }
            case 3: {  // a product or quotient near the ends of the range
                const int target = Chance(50) ? Below(140) - 70 : 0x7fff - 70 + Below(140);
                int biased = Chance(50) ? target - aBiased + 16383 : aBiased - target + 16383;
                if (biased < 1 || biased > 0x7ffe) return Operand();
                return {static_cast<std::uint16_t>(Sign() | biased), Significand()};
            }
            default:
                return Operand();
        }
    }

private:
    std::mt19937_64 random_;
};

// Integers of every width the core converts, as the hardware converts them.
void CompareIntegers(Draw& draw) {
    const std::uint64_t bits = draw.Bits() >> draw.Below(64);
    const auto asSigned = static_cast<std::int64_t>(bits);
    const auto as32 = static_cast<std::int32_t>(bits);
    const auto asUnsigned16 = static_cast<std::uint16_t>(bits);
    const Encoding none{};
    CompareValue("Extended(uint64)", {0, bits}, none, static_cast<Hard>(bits), Soft(bits));
    CompareValue("Extended(int64)", {0, bits}, none, static_cast<Hard>(asSigned), Soft(asSigned));
    CompareValue("Extended(int32)", {0, bits}, none, static_cast<Hard>(as32), Soft(as32));
    CompareValue("Extended(uint16)", {0, bits}, none, static_cast<Hard>(asUnsigned16),
                 Soft(asUnsigned16));
}

// From decimal text: the value printed to 1..25 significant digits, and the exact halfway point
// between it and its upper neighbour, which must round to even.
void CompareDecimalText(Draw& draw, Encoding a) {
    const Hard value = newtonroot::x87::Abs(HardOf(a));
    if (newtonroot::x87::IsNan(value) || newtonroot::x87::IsInfinite(value)) return;
    std::vector<std::string> texts;
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", draw.Below(25), value);
    texts.push_back(text);
    if (const Hard next = std::nextafter(value, HUGE_VALL); !newtonroot::x87::IsInfinite(next)) {
        MPFR_DECL_INIT(midpoint, 66);
        mpfr_set_ld(midpoint, value, MPFR_RNDN);
        MPFR_DECL_INIT(above, 64);
        mpfr_set_ld(above, next, MPFR_RNDN);
        mpfr_add(midpoint, midpoint, above, MPFR_RNDN);  // exact at 66 bits
        mpfr_div_2ui(midpoint, midpoint, 1, MPFR_RNDN);
        char* digits = nullptr;
        mpfr_asprintf(&digits, "%.80Re", midpoint);  // not always exact: near it, either way
        texts.push_back(digits);
        mpfr_free_str(digits);
    }
    for (std::string& t : texts) {
        // The canonical form the core passes: "[-]ddd.ddde[-]ddd" with every part present.
        if (t.find('.') == std::string::npos) t.insert(t.find('e'), ".0");
        if (t.find("e+") != std::string::npos) t.erase(t.find("e+") + 1, 1);
        const std::optional<Hard> hard = newtonroot::x87::FromDecimalText(t);
        const std::optional<Soft> soft = newtonroot::software_extended::FromDecimalText(t);
        if (hard.has_value() != soft.has_value()) {
            Fail(("FromDecimalText(" + t + ")").c_str(), a, {}, hard ? "value" : "none",
                 soft ? "value" : "none");
        } else if (hard) {
            CompareValue(("FromDecimalText(" + t + ")").c_str(), a, {}, *hard, *soft);
        }
    }
}

// The reciprocal behind every quotient against the 128-bit division it stands for, exact by
// construction: for each entry of its table of estimates, the divisors at both ends of the entry's
// interval and beside the places where its steps cut the divisor (bits 24 and 55), then drawn ones.
void CompareReciprocals(Draw& draw, long drawn) {
    using newtonroot::software_extended::detail::ReciprocalOf;
    using Wide = unsigned __int128;
    const auto check = [](std::uint64_t d) {
        const auto exact = static_cast<std::uint64_t>((Wide{~d} << 64 | ~std::uint64_t{0}) / d);
        if (ReciprocalOf(d) != exact && ++failures <= kFailuresShown) {
            std::printf("ReciprocalOf(0x%016" PRIx64 ") = 0x%016" PRIx64 ", exactly 0x%016" PRIx64
                        "\n",
                        d, ReciprocalOf(d), exact);
        }
    };
    const std::uint64_t below55 = (std::uint64_t{1} << 55) - 1;
    const std::uint64_t below24 = (std::uint64_t{1} << 24) - 1;
    for (std::uint64_t top = 256; top < 512; ++top) {
        for (const std::uint64_t low : {std::uint64_t{0}, std::uint64_t{1}, below24, below24 + 1,
                                        below55 - below24, below55 - 1, below55}) {
            check(top << 55 | low);
        }
    }
    for (long i = 0; i < drawn; ++i) check(draw.Significand());
}

}  // namespace

void newtonroot::testing::software_against_x87::Fail(const char* operation, Encoding a, Encoding b,
                                                     const std::string& hard,
                                                     const std::string& soft) {
    if (++failures <= kFailuresShown) {
        std::printf("%s  a=%s b=%s  x87=%s software=%s\n", operation, Text(a).c_str(),
                    Text(b).c_str(), hard.c_str(), soft.c_str());
    }
}

int main(int argc, char** argv) {
    const long pairs = argc > 1 ? std::atol(argv[1]) : 2000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    newtonroot::x87::UseFullPrecisionInThisThread();
    Draw draw(seed);
    CompareReciprocals(draw, pairs);
    for (long i = 0; i < pairs; ++i) {
        const Encoding a = draw.Operand();
        const Encoding b = draw.Partner(a);
        CompareOperations(a, b);
        CompareOperations(b, a);
        if (i % 16 == 0) {
            CompareIntegers(draw);
            CompareToMpfr(a);
        }
        if (i % 512 == 0) CompareDecimalText(draw, a);
    }
    std::printf("%ld operand pairs (seed %" PRIu64
                "), each in both orders, and as many reciprocals: %ld differences\n",
                pairs, seed, failures);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
