// The batch gives the same rows whichever thread computes them and at whatever x87 precision the
// calling thread happens to be: oneTBB's workers start at 53 bits on Windows and do not take the
// caller's precision, and the caller's own may have been lowered by other code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "batch.h"
#include "evaluation.h"
#include "exact_yardstick.h"
#include "number_text.h"

namespace newtonroot::testing {
namespace {

#if defined(__i386__) || defined(__x86_64__)

class PrecisionControl {
public:
    // Sets the calling thread's precision to 53 bits; the old control word comes back at the end.
    PrecisionControl() {
        asm volatile("fnstcw %0" : "=m"(saved_));
        const std::uint16_t doublePrecision =
            static_cast<std::uint16_t>((saved_ & ~0x0300u) | 0x0200u);
        asm volatile("fldcw %0" : : "m"(doublePrecision));
    }
    ~PrecisionControl() { asm volatile("fldcw %0" : : "m"(saved_)); }
    PrecisionControl(const PrecisionControl&) = delete;
    PrecisionControl& operator=(const PrecisionControl&) = delete;

private:
    std::uint16_t saved_ = 0;
};

// Used only where Extended is the hardware type; the MPFR-based build discards the test body.
[[maybe_unused]] std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// RunBatch on `input` through files, as newtonroot-batch runs it on its standard streams.
[[maybe_unused]] std::string Batch(const std::string& input, int jobs,
                                   const std::filesystem::path& folder) {
    const std::filesystem::path inPath = folder / "in.txt", outPath = folder / "out.txt",
                                errPath = folder / "err.txt";
    std::ofstream(inPath, std::ios::binary) << input;
    std::FILE* in = std::fopen(inPath.string().c_str(), "rb");
    std::FILE* out = std::fopen(outPath.string().c_str(), "wb");
    std::FILE* err = std::fopen(errPath.string().c_str(), "wb");
    const int status = cli::RunBatch(fileno(in), fileno(out), fileno(err), ".", jobs);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    EXPECT_EQ(status, 0) << ReadFile(errPath);
    return ReadFile(outPath);
}

TEST(BatchThreads, RowsDoNotDependOnTheThreadOrTheCallersPrecision) {
    if constexpr (!std::is_same_v<Extended, long double>) {
        GTEST_SKIP() << "Extended is the MPFR-based type, which the x87 unit does not round";
    } else {
        // 600 lines over the whole range, in texts that give back their values exactly; the
        // rows expected are computed here, on the main thread, at the full precision.
        RandomExtended random(0xba7c4u);
        std::string input, expected;
        for (int i = 0; i < 600; ++i) {
            const Extended X = i % 2 == 0 ? random.LogUniform() : random.Bits();
            const auto N = static_cast<std::uint16_t>(2 + i % 20);
            const std::string xText = RoundTripText(X, ".");
            input += xText + "\t" + std::to_string(N) + "\n";
            const std::optional<ResultTexts> texts = Evaluate(xText, N, ".");
            ASSERT_TRUE(texts) << xText;
            expected += texts->root + "\t" + texts->count + "\t" + texts->reference + "\t" +
                        texts->difference + "\t" +
                        (texts->referenceFailed ? std::string(kPowerFailureMessage) : "") + "\n";
        }
        const std::vector<std::string> expectedRows = Lines(expected);
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "newtonroot-batch-threads-test";
        std::filesystem::create_directories(folder);
        for (const int jobs : {1, 2, 4}) {
            SCOPED_TRACE("--jobs " + std::to_string(jobs));
            {
                const PrecisionControl lowered;
                const std::vector<std::string> rows = Lines(Batch(input, jobs, folder));
                ASSERT_EQ(rows.size(), expectedRows.size());
                int differing = 0;
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    if (rows[i] == expectedRows[i]) continue;
                    if (differing++ == 0)
                        ADD_FAILURE() << "row " << i + 1 << ": " << rows[i]
                                      << "\nexpected: " << expectedRows[i];
                }
                EXPECT_EQ(differing, 0)
                    << "rows differing from the main thread's at full precision";
            }
        }
        std::filesystem::remove_all(folder);
    }
}

#else

TEST(BatchThreads, RowsDoNotDependOnTheThreadOrTheCallersPrecision) {
    GTEST_SKIP() << "no x87 unit on this processor";
}

#endif

}  // namespace
}  // namespace newtonroot::testing
