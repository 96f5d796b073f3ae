// The C library's powl against MPFR's correctly rounded power, for the same random inputs: X
// log-uniform over the whole range of the format, the exponent 1/N rounded to the format, N
// from 2 to 21. Built for Linux it measures glibc's powl, built with MinGW-w64 (and run under
// Wine) the powl of MinGW-w64's runtime. Prints how many results differ from the correctly
// rounded power and the largest distance in ulps; also whether powl of a negative base gives a
// NaN and raises the invalid flag.
// Usage: c_library_powl [COUNT]   (default 400)
#include <mpfr.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// The correctly rounded power in the 80-bit format, subnormals included.
long double ExactPower(long double x, long double y) {
    mpfr_t a, b, r;
    mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(a, x, MPFR_RNDN);
    mpfr_set_ld(b, y, MPFR_RNDN);
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    const int ternary = mpfr_pow(r, a, b, MPFR_RNDN);
    mpfr_subnormalize(r, ternary, MPFR_RNDN);
    const long double result = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
    return result;
}

// |a - b| in units in the last place of b, a normal value.
double Ulps(long double a, long double b) {
    int e = 0;
    std::frexp(b, &e);
    return static_cast<double>(std::fabs(a - b) / std::ldexp(1.0L, e - 64));
}

}  // namespace

int main(int argc, char* argv[]) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 400;
    std::mt19937_64 engine(400);
    std::uniform_real_distribution<double> exponent(-16440.0, 16380.0);
    int differing = 0;
    double largest = 0;
    for (int i = 0; i < count; ++i) {
        const long double x = std::exp2(static_cast<long double>(exponent(engine)));
        const long double y = 1.0L / static_cast<long double>(2 + i % 20);
        const long double powl = std::pow(x, y);
        const long double exact = ExactPower(x, y);
        if (powl != exact) ++differing;
        const double ulps = Ulps(powl, exact);
        if (ulps > largest) largest = ulps;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double nan = std::pow(-8.0L, 1.0L / 3.0L);
    const bool invalid = std::fetestexcept(FE_INVALID) != 0;
    std::printf("%d of %d results differ from the correctly rounded power; largest %.1f ulp\n",
                differing, count, largest);
    std::printf("powl(-8, 1/3) is %s; invalid flag %s\n", std::isnan(nan) ? "NaN" : "a number",
                invalid ? "raised" : "not raised");
}
