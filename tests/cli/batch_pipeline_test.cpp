// newtonroot-cli --batch on many lines at once: the same bytes on every number of jobs as a
// line-by-line reading of the input gives, however the lines fall into chunks; and a clean end
// when the reader of the output goes away.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch_row.h"
#include "cli_process.h"
#include "evaluation.h"
#include "sized_down.h"

extern char** environ;

namespace newtonroot::testing {
namespace {

// --- The input and what a line-by-line reading of it gives ------------------------------------

// Degree texts: plain digits whose value lies from 1 to 21.
std::optional<std::uint16_t> Degree(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    const int value = std::stoi(digits);
    if (value > 21) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

struct Streams {
    std::string out;
    std::string err;
    int exitCode = 0;
};

const std::string kByteOrderMark = "\xEF\xBB\xBF";

// Each line on its own, as std::getline splits the input after a byte-order mark at its start:
// the row of the window's texts (batch_row.h), or the report of a malformed line with its number.
Streams LineByLine(const std::string& input) {
    Streams expected;
    std::istringstream stream(input.starts_with(kByteOrderMark) ? input.substr(3) : input);
    long number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;  // a blank line gives nothing
        const std::size_t tab = line.rfind('\t');
        const std::optional<std::uint16_t> N =
            tab == std::string::npos ? std::nullopt : Degree(line.substr(tab + 1));
        if (!N) {
            expected.err +=
                "newtonroot-cli: line " + std::to_string(number) + ": " +
                (tab == std::string::npos
                     ? std::string("no tab between X and N")
                     : "N must be an integer from 1 to 21, not \"" + line.substr(tab + 1) + "\"") +
                "\n";
            expected.exitCode = 1;
            continue;
        }
        const std::optional<ResultTexts> texts = Evaluate(line.substr(0, tab), *N, ".");
        cli::AppendBatchRow(texts ? &*texts : nullptr, expected.out);
    }
    return expected;
}

// A few thousand lines of every kind, some 130 kB, after a byte-order mark: typical values with
// from 1 to 20 digits, extremes, texts that are no number, malformed and blank lines, CR line
// ends, two lines longer than a chunk, and a last line without its line end.
std::string MixedInput() {
    std::mt19937_64 random(0xba7c4);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const char* const specials[] = {"0",
                                    "-0",
                                    "1",
                                    "-1",
                                    "27",
                                    "-27",
                                    " 27 ",
                                    "+5",
                                    ".5",
                                    "5.",
                                    "1E",
                                    "1e-3",
                                    "1E4932",
                                    "1.18973149535723176502E4932",
                                    "3.6451995318824746025E-4951",
                                    "1E-4940",
                                    "-1E4000",
                                    "48454.551",
                                    "0.017"};
    const char* const noNumbers[] = {"abc", "2,5", "1..2", "--1", "inf", "NAN", "", "1E5000", "."};
    const char* const badDegrees[] = {"0", "22", "", " 3", "+3", "3 ", "x", "-1", "100"};
    std::string input = kByteOrderMark;
    for (int i = 0; i < 5000; ++i) {
        std::string line;
        const std::size_t kind = pick(100);
        const std::string N = std::to_string(1 + pick(21));
        if (kind < 70) {
            const double magnitude =
                std::pow(10.0, -6.0 + 12.0 * (static_cast<double>(pick(1'000'000)) / 1e6));
            char x[64];
            std::snprintf(x, sizeof x, "%.*g", 1 + static_cast<int>(pick(20)),
                          pick(2) == 0 ? magnitude : -magnitude);
            line = std::string(x) + "\t" + N;
        } else if (kind < 76) {
            line = std::string(specials[pick(std::size(specials))]) + "\t" + N;
        } else if (kind < 82) {
            line = std::string(noNumbers[pick(std::size(noNumbers))]) + "\t" + N;
        } else if (kind < 88) {
            line = "27\t" + std::string(badDegrees[pick(std::size(badDegrees))]);
        } else if (kind < 92) {
            line = pick(2) == 0 ? "" : "27 3";  // blank, or no tab
        } else if (kind < 95) {
            line = "2\t7\t" + N;  // X is "2<TAB>7"
        } else {
            line = "0" + N + "\t0" + N;  // leading zeros in both
        }
        if (pick(10) == 0) line += '\r';
        input += line + "\n";
        if (i == 1500) input += "1" + std::string(40'000, '0') + "E-39999\t3\n";  // reads as 10
        if (i == 3000) input += std::string(50'000, 'x') + "\t2\n";
    }
    input += "8\t3";  // no line end
    return input;
}

Streams RunBatch(const QStringList& jobs, const std::string& input) {
    const CliOutcome run = RunCli(QStringList{"--batch"} + jobs, QByteArray::fromStdString(input));
    return {run.out, run.err, run.exitCode};
}

TEST(CliBatchPipeline, EveryNumberOfJobsWritesWhatALineByLineReadingGives) {
    const std::string input = MixedInput();
    const Streams expected = LineByLine(input);
    ASSERT_GT(std::count(expected.out.begin(), expected.out.end(), '\n'), 3000);
    ASSERT_GT(std::count(expected.err.begin(), expected.err.end(), '\n'), 400);
    ASSERT_NE(expected.out.find("\t10\t"), std::string::npos);  // the long line was read whole
    // Where the tests are sized down (under qemu-user each run of the batch takes minutes): one
    // job, and more jobs than chunks in flight, the two ends of how the lines can fall among the
    // workers.
    const std::vector<QStringList> numbersOfJobs =
        kSizedDown ? std::vector<QStringList>{{"--jobs", "1"}, {"--jobs", "16"}}
                   : std::vector<QStringList>{
                         {"--jobs", "1"}, {"--jobs=2"}, {"--jobs", "3"}, {"--jobs", "16"}, {}};
    for (const QStringList& jobs : numbersOfJobs) {
        SCOPED_TRACE(jobs.join(' ').toStdString());
        const Streams run = RunBatch(jobs, input);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, expected.err);
        EXPECT_EQ(run.exitCode, 1);
    }
}

// The line end is the only thing a chunk is cut at: a CR LF pair, a tab and a line are never
// split, whatever lies where a read ends.
TEST(CliBatchPipeline, LinesOfEveryLengthAroundTheChunkSize) {
    std::string input;
    for (std::size_t length = 16 * 1024 - 40; length <= 16 * 1024 + 40; ++length) {
        // "0.000...0001<TAB>2" of `length` characters with CR LF, then a short line.
        const std::string x = "0." + std::string(length - 6, '0') + "1";
        input += x + "\t2\r\n" + "4\t2\n";
    }
    const Streams expected = LineByLine(input);
    for (const QStringList& jobs : {QStringList{"--jobs", "1"}, QStringList{"--jobs", "4"}}) {
        SCOPED_TRACE(jobs.join(' ').toStdString());
        const Streams run = RunBatch(jobs, input);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitCode, 0);
    }
}

// --- The reader of the output goes away --------------------------------------------------------

// Runs newtonroot-cli --batch with `jobs` between two pipes, with SIGPIPE at its default (which
// ends a program); feeds it lines from a thread for as long as it reads them, reads one line of
// its output, then closes the output pipe, and waits for the program to end while its input is
// still open. The exit status and standard error.
struct EarlyEnd {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string err;
};

EarlyEnd CloseTheOutputEarly(const std::string& jobs) {
    int input[2], output[2], errors[2];
    if (pipe(input) != 0 || pipe(output) != 0 || pipe(errors) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    for (const int fd : {input[0], input[1], output[0], output[1], errors[0], errors[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::string program = CliPath().toStdString();
    std::string batch = "--batch", jobsOption = "--jobs=" + jobs;
    char* argv[] = {program.data(), batch.data(), jobsOption.data(), nullptr};
    // SIGPIPE as a shell leaves it, not as this test sets it for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    close(output[1]);
    close(errors[1]);
    if (spawned != 0) throw std::runtime_error("posix_spawn");

    // Writes until the program stops reading: its end closes the pipe, and write fails.
    std::thread feeder([fd = input[1]] {
        const std::string lines = [] {
            std::string text;
            for (int i = 1; i <= 1000; ++i) text += std::to_string(i) + ".5\t3\n";
            return text;
        }();
        while (write(fd, lines.data(), lines.size()) > 0) {
        }
    });
    char first = 0;
    while (first != '\n' && read(output[0], &first, 1) == 1) {
    }
    close(output[0]);

    EarlyEnd end;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (waited == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else {
        end.exited = WIFEXITED(status);
        end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
        end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    close(input[1]);  // ends the feeder if the program did not
    feeder.join();
    char buffer[4096];
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) {
        end.err.append(buffer, static_cast<std::size_t>(n));
    }
    close(errors[0]);
    return end;
}

TEST(CliBatchPipeline, EndsWhenTheReaderOfItsOutputGoesAway) {
    // This test's own writes to the finished program must fail, not end the test.
    signal(SIGPIPE, SIG_IGN);
    for (const char* jobs : {"1", "2", "8"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        const EarlyEnd end = CloseTheOutputEarly(jobs);
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.exitCode, 1);
        EXPECT_EQ(end.err, "");
    }
}

TEST(CliBatchPipeline, AnInputThatCannotBeReadIsReported) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QProcess process;
    process.setProcessEnvironment(ChildEnvironment({}));
    process.setStandardInputFile(directory.path());  // a folder opens, but cannot be read
    process.start(CliPath(), {"--batch"});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardOutput(), "");
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              "newtonroot-cli: cannot read the input: Is a directory\n");
}

}  // namespace
}  // namespace newtonroot::testing
