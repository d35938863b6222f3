/*
 * Passes the arguments, text streams on both outputs and whether stderr is a terminal to
 * HeadlessFill::run(), whose result becomes the exit code.
 */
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

}

int main(int argc, char* argv[])
{
    // arguments() has nothing to return until this exists.
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    return HeadlessFill::run(QCoreApplication::arguments(), out, errors, stderrIsTerminal());
}
