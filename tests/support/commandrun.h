#pragma once

// Runs a program as a child process to its end and keeps what it wrote, for
// the tests that check a command's exit status, output and messages.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

struct CommandRun {
    int exitCode = -1; // -1 when the program crashed or did not end in time
    QByteArray out;
    QByteArray errors;
};

// standardInput is written to the program and its input closed; workingFolder,
// when given, is where it starts.
inline CommandRun runProgram(const QString& program, const QStringList& arguments,
    const QByteArray& standardInput = QByteArray(), const QString& workingFolder = QString())
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    process.write(standardInput);
    process.closeWriteChannel();
    CommandRun run;
    // A batch of several photos may take minutes on a loaded machine.
    if (!process.waitForFinished(300000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

}
