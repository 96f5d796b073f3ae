// The primitives of Extended as the x87 unit's long double.
#include "extended_x87.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "power_error.h"

namespace newtonroot::x87 {

bool QuotientRoundsToZero(Extended num, Extended den) {
    if (!(num < 0x1p-63L)) return false;
    if (num == 0) return true;  // checked first: ilogb(0) raises the invalid flag
    constexpr int kHalfSmallestSubnormalLog = -16446;
    return std::ilogb(num) - std::ilogb(den) + 1 <= kHalfSmallestSubnormalLog;
}

namespace {

constexpr std::uint32_t kBase = 1'000'000'000;

// An unsigned integer v in base 10^9, least significant limb first, built by multiplications by
// factors below 2^32. Kept whole, it is exact. Kept to its leading limbs, the cut-off ones
// become an error bound: S * B^d <= v < (S + slack) * B^d, with S the kept limbs, B = 10^9 and
// d the number of limbs cut off. That costs a fixed amount per multiplication instead of one
// growing with the number (2^16383 has 4932 digits, 2^-16445 = 5^16508 / 10^16508 has 11540).
class DecimalInteger {
public:
    // keptLimbs 0 keeps every limb.
    DecimalInteger(std::uint64_t value, std::size_t keptLimbs) : keptLimbs_(keptLimbs) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void MultiplyBy(std::uint32_t factor) {
        // slack * factor must fit in 64 bits: past 2^32, the bound moves up a limb first.
        if (slack_ > 0xffff'ffffu) CutLowestLimb();
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
        slack_ *= factor;
        while (keptLimbs_ != 0 && limbs_.size() > keptLimbs_) CutLowestLimb();
    }

    // Multiplies by base^exponent in chunks of chunk = base^chunkExponent, then by the
    // remaining power at once; both chunk and base^(chunkExponent - 1) must be below 2^32.
    void MultiplyByPowerOf(std::uint32_t base, std::uint32_t chunk, int chunkExponent,
                           int exponent) {
        for (; exponent >= chunkExponent; exponent -= chunkExponent) MultiplyBy(chunk);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= base;
        if (rest != 1) MultiplyBy(rest);
    }

    // Whether limbs were cut off, so that only bounds of v are known.
    bool Bounded() const { return slack_ != 0; }
    int CutDigits() const { return 9 * cutLimbs_; }

    // The decimal digits of S, and of S + slack - 1, the largest value of the kept limbs that v
    // can still have; most significant first, without leading zeros.
    std::string Digits() const { return DigitsOf(limbs_); }
    std::string UpperDigits() const {
        std::vector<std::uint32_t> upper = limbs_;
        std::uint64_t carry = slack_ - 1;
        for (std::size_t i = 0; carry != 0; ++i) {
            if (i == upper.size()) upper.push_back(0);
            const std::uint64_t sum = upper[i] + carry;
            upper[i] = static_cast<std::uint32_t>(sum % kBase);
            carry = sum / kBase;
        }
        return DigitsOf(upper);
    }

private:
    // S = S' * B + r with r < B, so v < (S + slack) * B^d <= (S' + 1 + ceil(slack / B)) * B^(d+1).
    void CutLowestLimb() {
        limbs_.erase(limbs_.begin());
        ++cutLimbs_;
        slack_ = (slack_ + kBase - 1) / kBase + 1;
    }

    static std::string DigitsOf(const std::vector<std::uint32_t>& limbs) {
        std::string text = std::to_string(limbs.back());
        for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

    std::size_t keptLimbs_;
    std::vector<std::uint32_t> limbs_;
    std::uint64_t slack_ = 0;
    int cutLimbs_ = 0;
};

// 72 digits kept: after up to about 1300 multiplications the bounds still agree on some 60
// leading digits, unless the digits just past the requested ones are a long run of 0s or 9s.
constexpr std::size_t kKeptLimbs = 8;

// positive = m * 2^q with a 64-bit integer m. For q >= 0 the value is the integer m * 2^q; for
// q < 0 it is m * 5^-q / 10^-q, whose digits are those of the integer m * 5^-q.
DecimalInteger ScaledSignificand(Extended positive, std::size_t keptLimbs, int& decimalShift) {
    int binaryExponent = 0;
    const Extended fraction = std::frexp(positive, &binaryExponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int q = binaryExponent - 64;

    DecimalInteger integer(m, keptLimbs);
    decimalShift = 0;
    if (q >= 0) {
        integer.MultiplyByPowerOf(2, 1u << 31, 31, q);
    } else {
        integer.MultiplyByPowerOf(5, 1'220'703'125u, 13, -q);  // 5^13 < 2^31
        decimalShift = q;
    }
    return integer;
}

LeadingDigits CutOff(std::string digits, int exponent, int count) {
    LeadingDigits leading;
    leading.exponent = exponent;
    const auto wanted = static_cast<std::size_t>(count);
    leading.restIsZero = digits.find_first_not_of('0', wanted) == std::string::npos;
    digits.resize(wanted, '0');
    leading.digits = std::move(digits);
    return leading;
}

// From the leading limbs only; empty where their bounds disagree on the digits asked for or on
// whether any later digit is nonzero.
std::optional<LeadingDigits> FromBounds(Extended positive, int count) {
    int decimalShift = 0;
    const DecimalInteger integer = ScaledSignificand(positive, kKeptLimbs, decimalShift);
    std::string lower = integer.Digits();
    const int exponent = static_cast<int>(lower.size()) + integer.CutDigits() + decimalShift;
    if (!integer.Bounded()) return CutOff(std::move(lower), exponent, count);

    const auto wanted = static_cast<std::size_t>(count);
    const std::string upper = integer.UpperDigits();
    if (lower.size() <= wanted || upper.size() != lower.size() ||
        upper.compare(0, wanted, lower, 0, wanted) != 0) {
        return std::nullopt;
    }
    // v >= lower * 10^CutDigits, so a nonzero digit in lower past the cut is one of v; zeros
    // there say nothing about the digits cut off.
    if (lower.find_first_not_of('0', wanted) == std::string::npos) return std::nullopt;
    return CutOff(std::move(lower), exponent, count);
}

}  // namespace

LeadingDigits LeadingDecimalDigits(Extended positive, int count) {
    if (std::optional<LeadingDigits> fast = FromBounds(positive, count)) return *fast;
    int decimalShift = 0;
    const DecimalInteger integer = ScaledSignificand(positive, 0, decimalShift);
    std::string digits = integer.Digits();
    const int exponent = static_cast<int>(digits.size()) + decimalShift;
    return CutOff(std::move(digits), exponent, count);
}

std::optional<Extended> FromDecimalText(const std::string& canonical) {
    // strtold_l with a "C" locale object: correctly rounded, keeps subnormals (unlike
    // std::from_chars, which calls them out of range), and independent of the process locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    errno = 0;
    char* end = nullptr;
    const Extended value = strtold_l(canonical.c_str(), &end, cLocale);
    if (IsInfinite(value)) return std::nullopt;
    return value;
}

Extended Power(Extended base, Extended exponent) {
    // An integral exponent means a product of that many factors; for 1 that is the base itself,
    // exact. glibc's powl takes its general path even then and raises the overflow flag for
    // |base| >= 2^8192, although its value is exact; that would count as a failure.
    if (exponent == 1) return base;
    // The caller's flags are kept aside, so that only this call's flags are tested, and merged
    // back afterwards.
    std::fenv_t callerEnvironment;
    std::feholdexcept(&callerEnvironment);
    const Extended value = std::pow(base, exponent);
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    std::feupdateenv(&callerEnvironment);
    if (raised & FE_INVALID) throw EPowerError("Invalid floating point operation");
    if (raised & FE_DIVBYZERO) throw EPowerError("Floating point division by zero");
    // Other exponents meet the same fault: glibc's powl flags an overflow for some finite
    // results beyond 2^8192 (2^5000 squared, for one). Rounding to nearest, a true overflow
    // always ends in an infinity.
    if ((raised & FE_OVERFLOW) && IsInfinite(value)) throw EPowerError("Floating point overflow");
    return value;
}

}  // namespace newtonroot::x87
