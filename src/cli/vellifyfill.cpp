#include "headlessfill.h"

#include <QCoreApplication>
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
    QTextStream errors(stderr);
    return HeadlessFill::run(QCoreApplication::arguments(), out, errors, stderrIsTerminal());
}
