// Runs the built newtonroot-cli as a child process, as a user or a script would.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <map>
#include <string>

namespace newtonroot::testing {

struct CliOutcome {
    std::string out;
    std::string err;
    int exitCode = -1;
};

// Environment variables to set in the child. Unless set here, the child sees no LC_* variable,
// no LANG but "C.UTF-8" (so its regional decimal separator is "."), and no display.
using Environment = std::map<QString, QString>;

QProcessEnvironment ChildEnvironment(const Environment& settings);

// Runs the program with `arguments`, feeds `input` to its standard input and closes it, and
// waits for it to end.
CliOutcome RunCli(const QStringList& arguments, const QByteArray& input = {},
                  const Environment& settings = {});

// The same for another copy of the program, at `program`.
CliOutcome RunCliAt(const QString& program, const QStringList& arguments,
                    const QByteArray& input = {}, const Environment& settings = {});

// The path of the program under test.
QString CliPath();

}  // namespace newtonroot::testing
