#include "cli_process.h"

#include <QProcess>
#include <stdexcept>

namespace newtonroot::testing {

namespace {

// Generous: the slowest case, the longest run of the iteration, takes well under a second.
constexpr int kTimeoutMs = 60'000;

}  // namespace

QString CliPath() { return QStringLiteral(NEWTONROOT_CLI_PATH); }

QProcessEnvironment ChildEnvironment(const Environment& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith("LC_") || name == "LANG" || name == "LANGUAGE") {
            environment.remove(name);
        }
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    environment.insert("LANG", "C.UTF-8");
    for (const auto& [name, value] : settings) environment.insert(name, value);
    return environment;
}

CliOutcome RunCli(const QStringList& arguments, const QByteArray& input,
                  const Environment& settings) {
    return RunCliAt(CliPath(), arguments, input, settings);
}

CliOutcome RunCliAt(const QString& program, const QStringList& arguments, const QByteArray& input,
                    const Environment& settings) {
    QProcess process;
    process.setProcessEnvironment(ChildEnvironment(settings));
    process.start(program, arguments);
    if (!process.waitForStarted(kTimeoutMs))
        throw std::runtime_error("newtonroot-cli did not start");
    if (!input.isEmpty()) process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw std::runtime_error("newtonroot-cli did not finish");
    }
    CliOutcome outcome;
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return outcome;
}

}  // namespace newtonroot::testing
