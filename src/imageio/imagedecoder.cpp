#include "imagedecoder.h"

#include <QIODevice>
#include <QImage>
#include <QStringList>

#include <cstdio>
#include <new>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

struct OpenedFormat {
    const char* name;
    const char* suffixes;
};

// The photo formats first, as the Open dialog has always listed them.
constexpr OpenedFormat OpenedFormats[] = {
    { "jpeg", "jpg jpeg" },
    { "bmp", "bmp" },
    { "png", "png" },
    { "tiff", "tif tiff" },
    { "gif", "gif" },
    { "webp", "webp" },
    { "pbm", "pbm" },
    { "pgm", "pgm" },
    { "ppm", "ppm" },
    { "tga", "tga" },
    { "wbmp", "wbmp" },
    { "xbm", "xbm" },
    { "xpm", "xpm" },
};

// Sends what is written to the error stream to the null device while it
// lives. libpng reports a damaged file there itself, bypassing Qt's message
// handler, so that is the only place it can be silenced.
class ErrorStreamMute {
public:
    ErrorStreamMute()
    {
        const int errorStream = fileNumber(stderr);
        if (errorStream < 0)
            return;
        std::fflush(stderr);
        saved = duplicate(errorStream);
        const int nullDevice = openNullDevice();
        if (saved >= 0 && (nullDevice < 0 || redirect(nullDevice, errorStream) < 0)) {
            closeFile(saved);
            saved = -1;
        }
        if (nullDevice >= 0)
            closeFile(nullDevice);
    }

    ~ErrorStreamMute()
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        redirect(saved, fileNumber(stderr));
        closeFile(saved);
    }

    ErrorStreamMute(const ErrorStreamMute&) = delete;
    ErrorStreamMute& operator=(const ErrorStreamMute&) = delete;

private:
#ifdef Q_OS_WIN
    static int fileNumber(FILE* stream)
    {
        return _fileno(stream);
    }
    static int duplicate(int file)
    {
        return _dup(file);
    }
    static int redirect(int from, int to)
    {
        return _dup2(from, to);
    }
    static int openNullDevice()
    {
        return _open("NUL", _O_WRONLY);
    }
    static void closeFile(int file)
    {
        _close(file);
    }
#else
    static int fileNumber(FILE* stream)
    {
        return fileno(stream);
    }
    static int duplicate(int file)
    {
        return dup(file);
    }
    static int redirect(int from, int to)
    {
        return dup2(from, to);
    }
    static int openNullDevice()
    {
        return open("/dev/null", O_WRONLY);
    }
    static void closeFile(int file)
    {
        close(file);
    }
#endif

    int saved = -1;
};

// A GIF is decoded onto its logical screen (bytes 6 to 9 of the file, little
// endian); only a side given as 0 there takes the first frame's extent, which
// is then what Qt reports.
QSize gifSize(QIODevice* device, const QSize& reported)
{
    const QByteArray header = device->peek(10);
    if (header.size() < 10 || !header.startsWith("GIF8") || !reported.isValid())
        return QSize();
    const auto word = [&](int at) { return int(uchar(header.at(at))) | int(uchar(header.at(at + 1))) << 8; };
    const int screenWidth = word(6);
    const int screenHeight = word(8);
    return QSize(
        screenWidth != 0 ? screenWidth : reported.width(), screenHeight != 0 ? screenHeight : reported.height());
}

bool isOpened(const QByteArray& format)
{
    return !format.isEmpty() && ImageDecoder::formats().contains(format);
}

}

ImageDecoder::ImageDecoder(const QString& fileName)
    : reader(fileName)
{
    // The orientation is applied from the Exif entry by the program's own
    // table; Qt's transformation would also mirror and transpose.
    reader.setAutoTransform(false);
    const ErrorStreamMute mute;
    const QByteArray format = reader.format();
    if (!isOpened(format))
        return;
    // The device still stands at the start of the file after the detection.
    const QSize size = format == "gif" ? gifSize(reader.device(), reader.size()) : reader.size();
    if (!size.isEmpty())
        trustedSize = size;
}

QList<QByteArray> ImageDecoder::formats()
{
    static const QList<QByteArray> opened = [] {
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        QList<QByteArray> names;
        for (const OpenedFormat& format : OpenedFormats) {
            if (readable.contains(QByteArray(format.name)))
                names << QByteArray(format.name);
        }
        return names;
    }();
    return opened;
}

QString ImageDecoder::nameFilter()
{
    const QList<QByteArray> opened = formats();
    QStringList patterns;
    for (const OpenedFormat& format : OpenedFormats) {
        if (!opened.contains(QByteArray(format.name)))
            continue;
        for (const QString& suffix : QString::fromLatin1(format.suffixes).split(QLatin1Char(' ')))
            patterns << QStringLiteral("*.") + suffix;
    }
    return patterns.join(QLatin1Char(' '));
}

bool ImageDecoder::canOpen(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    QImageReader probe(fileName);
    const ErrorStreamMute mute;
    return isOpened(probe.format());
}

QSize ImageDecoder::size() const
{
    return trustedSize;
}

QImage ImageDecoder::read()
{
    if (trustedSize.isEmpty())
        return QImage();
    const ErrorStreamMute mute;
    QImage image;
    try {
        if (!reader.read(&image) || image.size() != trustedSize)
            return QImage();
    } catch (const std::bad_alloc&) {
        return QImage();
    }
    return image;
}
