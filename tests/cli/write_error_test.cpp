// newtonroot-cli on a full disk: every command that writes says so on standard error and ends
// with status 1, never with the status of a success. /dev/full fails every write with ENOSPC.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "cli_process.h"

namespace newtonroot::testing {
namespace {

constexpr char kFullDevice[] = "/dev/full";

struct FullRun {
    std::string err;
    int exitCode = -1;
};

// Runs the program with its standard output on /dev/full.
FullRun RunIntoAFullDevice(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.setProcessEnvironment(ChildEnvironment({}));
    process.setStandardOutputFile(kFullDevice);
    process.start(CliPath(), arguments);
    if (!process.waitForStarted()) return {"did not start", -1};
    if (!input.isEmpty()) process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        return {"did not finish", -1};
    }
    return {process.readAllStandardError().toStdString(),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

TEST(CliWriteError, EveryCommandReportsAFullDiskWithStatusOne) {
    if (!QFile::exists(kFullDevice)) GTEST_SKIP() << "this system has no " << kFullDevice;
    struct WriteCase {
        const char* why;
        QStringList arguments;
        QByteArray input;
        // The reason is known when the last write is the one that fails: an output that fits
        // the buffer of standard output, and every output of the batch, which writes unbuffered.
        bool reasonKnown;
    };
    // From a few lines to megabytes: a write that fails at the end as well as in the middle.
    const WriteCase cases[] = {
        {"one computation", {"3", "27"}, {}, true},
        {"power failure message", {"3", "-27"}, {}, true},
        {"trace", {"--trace", "3", "27"}, {}, true},
        {"longest trace", {"--trace", "21", "1.18973149535723176502E4932"}, {}, false},
        {"accuracy", {"--accuracy", "3", "27"}, {}, true},
        {"help", {"--help"}, {}, false},
        {"short help", {"-h"}, {}, false},
        {"version", {"--version"}, {}, true},
        {"batch on one core", {"--batch", "--jobs", "1"}, "27\t3\n", true},
        {"batch on two", {"--batch", "--jobs", "2"}, "27\t3\n", true},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.why);
        const FullRun run = RunIntoAFullDevice(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, 1);
        if (c.reasonKnown) {
            EXPECT_EQ(run.err,
                      "newtonroot-cli: cannot write the output: No space left on device\n");
        } else {
            EXPECT_TRUE(run.err == "newtonroot-cli: cannot write the output\n" ||
                        run.err ==
                            "newtonroot-cli: cannot write the output: No space left on device\n")
                << run.err;
        }
    }
}

TEST(CliWriteError, APlotOnAFullDiskIsReported) {
    if (!QFile::exists(kFullDevice)) GTEST_SKIP() << "this system has no " << kFullDevice;
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    for (const char* name : {"full.svg", "full.png"}) {
        SCOPED_TRACE(name);
        const QString link = directory.filePath(name);
        ASSERT_TRUE(QFile::link(kFullDevice, link));
        const CliOutcome run = RunCli({"--plot", link, "3", "27"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("cannot write the plot to \"" + link.toStdString() + "\""),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    }
}

// What is still written does not hide a failure of what was: a usage error only writes on
// standard error, and keeps its own status.
TEST(CliWriteError, AUsageErrorKeepsItsStatus) {
    const FullRun run = RunIntoAFullDevice({"--fast"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown option"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("cannot write"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace newtonroot::testing
