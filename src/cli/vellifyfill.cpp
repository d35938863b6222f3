#include "filloptions.h"
#include "headlessfill.h"
#include "largememory.h"
#include "namebytes.h"
#include "poolthreads.h"
#include "stopsignal.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>

#include <cstdlib>
#include <limits>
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

// A call for one photo lives for one fill, and a fill allocates and frees
// photo-sized buffers one after the other: the decoders', the layers', the
// engine's, the encoder's. Handed back to the system when freed, each new one
// is faulted in page by page afresh, and in a virtual machine those faults
// cost about as much as the decoding. So freed memory stays in the heap for
// the next buffer, and the first gigabyte the heap grows into is laid on huge
// pages (pages it never touches cost nothing). A batch keeps the C library's
// default: it fills photos side by side within the memory the system reports
// free, which memory kept in the heap would hide from it; so does the
// program, which lives for hours.
void keepHeapForOneFill()
{
#if defined(__linux__) && defined(__GLIBC__)
    constexpr size_t Room = size_t(1) << 30;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    void* room = std::malloc(Room);
    if (!room)
        return;
    LargeMemory::adviseHugePages(room, Room);
    std::free(room);
#endif
}

bool isCallForOnePhoto(const QStringList& arguments)
{
    FillOptions options;
    QString error;
    return FillOptions::parse(arguments, &options, &error) && !options.help
        && options.form == FillOptions::Form::OnePhoto;
}

// The first argument whose bytes do not survive decoding, empty when there
// is none. Windows hands Qt its arguments in UTF-16.
QByteArray undecodableArgument(int argc, char* argv[])
{
#if defined(Q_OS_WIN)
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#else
    for (int i = 1; i < argc; ++i) {
        if (!NameBytes::survivesDecoding(QByteArray(argv[i])))
            return QByteArray(argv[i]);
    }
#endif
    return QByteArray();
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
    keepPoolWithinAddressSpaceLimit();
    if (isCallForOnePhoto(QCoreApplication::arguments()))
        keepHeapForOneFill();
    QTextStream out(stdout);
    QFile errorFile;
    const int errorCopy = errorStreamCopy();
    if (errorCopy < 0 || !errorFile.open(errorCopy, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        errorFile.open(stderr, QIODevice::WriteOnly);
    QTextStream errors(&errorFile);
    const QByteArray undecodable = undecodableArgument(argc, argv);
    if (!undecodable.isEmpty()) {
        errors << "vellify-fill: the name " << NameBytes::shown(undecodable) << " is not valid "
               << QTextCodec::codecForLocale()->name() << ": it cannot be read or written as given; rename it\n";
        return HeadlessFill::UsageError;
    }
    const int status = HeadlessFill::run(QCoreApplication::arguments(), out, errors, stderrIsTerminal());
    StopSignal::endProcessAsCaught();
    return status;
}
