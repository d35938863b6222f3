#include "headlessfill.h"
#include "stopsignal.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool stderrIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

// A descriptor of its own for the command's error stream: while a photo is
// decoded, the decoders' own error output is sent to the null device, which a
// batch's lines written at the same time from another thread must not be.
int errorStreamCopy()
{
#ifdef Q_OS_WIN
    return _dup(_fileno(stderr));
#else
    return dup(fileno(stderr));
#endif
}

// The command reports in one line of its own; the decoders' warnings (for
// example on a damaged file) would only repeat it.
void silent(QtMsgType, const QMessageLogContext&, const QString&)
{
}

}

int main(int argc, char* argv[])
{
    qInstallMessageHandler(silent);
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QFile errorFile;
    const int errorCopy = errorStreamCopy();
    if (errorCopy < 0 || !errorFile.open(errorCopy, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        errorFile.open(stderr, QIODevice::WriteOnly);
    QTextStream errors(&errorFile);
    const int status = HeadlessFill::run(QCoreApplication::arguments(), out, errors, stderrIsTerminal());
    StopSignal::endProcessAsCaught();
    return status;
}
