// The parts of one typical line's evaluation, in microseconds per line: the reading of X, the
// iteration, the power function's reference and the three number texts, over 50,000 typical
// lines (X = 10^u, u uniform in [-6, 6], ten significant digits; N from 2 to 21). Built by
// bench/windows.sh against the core of each build, to show where the Windows build's time goes.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "iterative_root.h"
#include "number_text.h"
#include "read_number.h"
#include "reference.h"

using namespace newtonroot;
using Clock = std::chrono::steady_clock;

namespace {

double MicrosecondsEach(Clock::time_point start, Clock::time_point end, std::size_t count) {
    return std::chrono::duration<double, std::micro>(end - start).count() /
           static_cast<double>(count);
}

}  // namespace

int main() {
    std::mt19937_64 engine(20261215);
    std::uniform_real_distribution<double> decade(-6, 6);
    constexpr std::size_t kLines = 50000;
    std::vector<std::string> texts;
    std::vector<std::uint16_t> degrees;
    for (std::size_t i = 0; i < kLines; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", std::pow(10.0, decade(engine)));
        texts.push_back(text);
        degrees.push_back(static_cast<std::uint16_t>(2 + i % 20));
    }
    std::vector<Extended> xs(kLines), roots(kLines), references(kLines);

    const Clock::time_point start = Clock::now();
    for (std::size_t i = 0; i < kLines; ++i) xs[i] = *ReadNumber(texts[i], ".");
    const Clock::time_point read = Clock::now();
    for (std::size_t i = 0; i < kLines; ++i) {
        std::int32_t count = 0;
        roots[i] = IterativeRoot(degrees[i], count, xs[i]);
    }
    const Clock::time_point iterated = Clock::now();
    for (std::size_t i = 0; i < kLines; ++i) references[i] = *Reference(xs[i], degrees[i]);
    const Clock::time_point referenced = Clock::now();
    std::string text;
    for (std::size_t i = 0; i < kLines; ++i) {
        text.clear();
        AppendNumberText(text, roots[i], ".");
        AppendNumberText(text, references[i], ".");
        AppendNumberText(text, Difference(roots[i], references[i]), ".");
    }
    const Clock::time_point written = Clock::now();
    std::printf("reading %.2f us, iteration %.2f us, reference %.2f us, three texts %.2f us\n",
                MicrosecondsEach(start, read, kLines), MicrosecondsEach(read, iterated, kLines),
                MicrosecondsEach(iterated, referenced, kLines),
                MicrosecondsEach(referenced, written, kLines));
}
