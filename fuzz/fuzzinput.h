#pragma once

// Shared by the fuzz targets: the input as a file (every reader of the program
// takes a file name), a size above which a picture is left alone, and how a
// broken promise is reported.

#include "imagedecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <sanitizer/common_interface_defs.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzinput {

// Pictures declaring more pixels are not decoded: a real decode of a picture
// near the program's limit takes seconds and gigabytes, which would only slow
// the search down. Their header has been read and judged all the same.
constexpr qint64 MaxPixels = qint64(1) << 20;

// The Qt application the image plug-ins are loaded for; made once.
inline void start(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
}

// The suffixes a file may carry: the readers take the name as a hint, and a
// plug-in chosen by the suffix reads differently from one found by the content.
inline QString suffixFor(const QByteArray& data)
{
    static const char* const suffixes[]
        = { "", ".png", ".jpg", ".gif", ".bmp", ".tif", ".webp", ".ppm", ".tga", ".xpm", ".mng", ".ico", ".svg" };
    const auto count = sizeof(suffixes) / sizeof(suffixes[0]);
    // A checksum, not qHash(), which Qt seeds anew in every process.
    const quint16 checksum = qChecksum(data.constData(), uint(data.size()));
    return QString::fromLatin1(suffixes[checksum % count]);
}

// The input written to a file in a private folder; the name's suffix follows
// from the content, so that a saved input replays the same way.
inline QString fileWith(const uint8_t* bytes, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray data(reinterpret_cast<const char*>(bytes), int(size));
    const QString path = folder.filePath(QStringLiteral("input") + suffixFor(data));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        std::abort();
    return path;
}

// Whether a picture of this promised size is worth decoding here.
inline bool isSmall(const QSize& promised)
{
    return qint64(promised.width()) * qint64(promised.height()) <= MaxPixels;
}

// Stops the run as a finding, with a line the fuzzer's report shows.
[[noreturn]] inline void fail(const char* what)
{
    __sanitizer_report_error_summary(what);
    std::abort();
}

// A reader refused a picture whose header promised a size. Qt's own decoder,
// left to itself, must fail on it as well: a picture of another size means the
// promise was no promise, one of that size a refusal without a cause.
inline void checkRefusal(const QString& path, const QSize& promised)
{
    if (!promised.isValid())
        return;
    // From the bytes alone, as the readers decode.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray content = file.readAll();
    QBuffer device(&content);
    device.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&device);
    device.seek(0);
    QImageReader reader(&device, format);
    reader.setAutoTransform(false);
    QImage decoded;
    if (!reader.read(&decoded))
        return;
    if (decoded.size() != promised)
        fail("Qt decoded a size other than the one its header promised");
    fail("a picture Qt decodes at its promised size was refused");
}

}
