#include "headlessfill.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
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

// The command lives for one fill, and a fill allocates and frees photo-sized
// buffers one after the other: the decoders', the layers', the engine's, the
// encoder's. Handed back to the system when freed, each new one is faulted in
// page by page afresh, and in a virtual machine those faults cost about as
// much as the decoding. So freed memory stays in the heap for the next
// buffer, and the first gigabyte the heap grows into is laid on huge pages
// (pages it never touches cost nothing). The program keeps the C library's
// default: it lives for hours.
void keepHeapForOneFill()
{
#if defined(__linux__) && defined(__GLIBC__)
    constexpr size_t Room = size_t(1) << 30;
    constexpr uintptr_t HugePage = uintptr_t(2) << 20;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    void* room = std::malloc(Room);
    if (!room)
        return;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(room) + HugePage - 1) / HugePage * HugePage;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(room) + Room) / HugePage * HugePage;
    madvise(reinterpret_cast<void*>(start), size_t(end - start), MADV_HUGEPAGE);
    std::free(room);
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
    keepHeapForOneFill();
    qInstallMessageHandler(silent);
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    return HeadlessFill::run(QCoreApplication::arguments(), out, errors, stderrIsTerminal());
}
