#include "availablememory.h"

#include <QByteArray>
#include <QList>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#ifdef Q_OS_LINUX
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#endif

namespace {

#ifdef Q_OS_LINUX

// Control group limits beyond this are "no limit" (the kernel writes "max",
// or the largest page-aligned 64-bit number).
constexpr qint64 NoLimit = qint64(1) << 60;

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A number written alone in a file, or -1.
qint64 numberIn(const QString& path)
{
    bool ok = false;
    const qint64 number = fileContent(path).trimmed().toLongLong(&ok);
    return ok ? number : -1;
}

qint64 kernelEstimate()
{
    for (const QByteArray& line : fileContent(QStringLiteral("/proc/meminfo")).split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        bool ok = false;
        const qint64 kilobytes = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kilobytes * 1024 : -1;
    }
    return -1;
}

// Least room left under the limits of the group at path (below root) and of
// every group above it; -1 when none has a limit.
qint64 roomInGroups(const QString& root, QString path, const char* limitFile, const char* usageFile)
{
    qint64 least = -1;
    for (;;) {
        const QString folder = root + path;
        const qint64 limit = numberIn(folder + QLatin1Char('/') + QLatin1String(limitFile));
        const qint64 usage = numberIn(folder + QLatin1Char('/') + QLatin1String(usageFile));
        if (limit >= 0 && limit < NoLimit && usage >= 0) {
            const qint64 room = std::max<qint64>(0, limit - usage);
            least = least < 0 ? room : std::min(least, room);
        }
        if (path.isEmpty() || path == QLatin1String("/"))
            return least;
        path = QDir::cleanPath(path + QStringLiteral("/.."));
    }
}

// Room left in the memory control groups of the process, version 2 and
// version 1; -1 when none limits it.
qint64 roomInControlGroups()
{
    qint64 least = -1;
    for (const QByteArray& line : fileContent(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        // hierarchy-ID:controller-list:path
        const int first = line.indexOf(':');
        const int second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0)
            continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const QString path = QString::fromUtf8(line.mid(second + 1));
        qint64 room = -1;
        if (line.startsWith("0::"))
            room = roomInGroups(QStringLiteral("/sys/fs/cgroup"), path, "memory.max", "memory.current");
        else if (controllers.split(',').contains("memory"))
            room = roomInGroups(
                QStringLiteral("/sys/fs/cgroup/memory"), path, "memory.limit_in_bytes", "memory.usage_in_bytes");
        if (room >= 0)
            least = least < 0 ? room : std::min(least, room);
    }
    return least;
}

#endif

}

qint64 AvailableMemory::bytes()
{
#if defined(Q_OS_LINUX)
    const qint64 estimate = kernelEstimate();
    const qint64 room = roomInControlGroups();
    if (estimate < 0)
        return room >= 0 ? std::min(room, Fallback) : Fallback;
    return room >= 0 ? std::min(estimate, room) : estimate;
#elif defined(Q_OS_WIN)
    MEMORYSTATUSEX status;
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return Fallback;
    return qint64(status.ullAvailPhys);
#else
    return Fallback;
#endif
}
