#include "imagedecoder.h"

#include "colourkeypngdecoder.h"
#include "jpegtruncation.h"
#include "largeimage.h"
#include "plainpngdecoder.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QStringList>
#include <QtEndian>

#include <cstdio>
#include <limits>
#include <mutex>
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
// handler, so that is the only place it can be silenced. The stream is the
// process's: while pictures are decoded on several threads at once, the
// first mute redirects it and the last one puts it back, so that no thread
// takes another's null device for the original.
class ErrorStreamMute {
public:
    ErrorStreamMute()
    {
        const std::lock_guard<std::mutex> lock(mutesMutex);
        if (mutes++ == 0)
            saved = mute();
    }

    ~ErrorStreamMute()
    {
        const std::lock_guard<std::mutex> lock(mutesMutex);
        if (--mutes == 0 && saved >= 0) {
            std::fflush(stderr);
            redirect(saved, fileNumber(stderr));
            closeFile(saved);
            saved = -1;
        }
    }

    ErrorStreamMute(const ErrorStreamMute&) = delete;
    ErrorStreamMute& operator=(const ErrorStreamMute&) = delete;

private:
    // The original stream's copy, or -1 when it could not be redirected.
    static int mute()
    {
        const int errorStream = fileNumber(stderr);
        if (errorStream < 0)
            return -1;
        std::fflush(stderr);
        int original = duplicate(errorStream);
        const int nullDevice = openNullDevice();
        if (original >= 0 && (nullDevice < 0 || redirect(nullDevice, errorStream) < 0)) {
            closeFile(original);
            original = -1;
        }
        if (nullDevice >= 0)
            closeFile(nullDevice);
        return original;
    }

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

    static std::mutex mutesMutex;
    static int mutes;
    static int saved;
};

std::mutex ErrorStreamMute::mutesMutex;
int ErrorStreamMute::mutes = 0;
int ErrorStreamMute::saved = -1;

// A GIF is decoded onto its logical screen (bytes 6 to 9 of the file, little
// endian); only a side given as 0 there takes the first frame's extent, which
// is then what Qt reports.
QSize gifSize(const QByteArray& content, const QSize& reported)
{
    if (content.size() < 10 || !reported.isValid())
        return QSize();
    const auto word = [&](int at) { return int(uchar(content.at(at))) | int(uchar(content.at(at + 1))) << 8; };
    const int screenWidth = word(6);
    const int screenHeight = word(8);
    return QSize(
        screenWidth != 0 ? screenWidth : reported.width(), screenHeight != 0 ? screenHeight : reported.height());
}

// The bytes of an open file, read rather than mapped: a file cut short by
// another program while mapped would crash the reader. Empty for a file
// beyond what a byte array holds (2 GB) or when memory is short.
QByteArray contentOf(QFile* file)
{
    if (file->size() > std::numeric_limits<int>::max())
        return QByteArray();
    try {
        return file->readAll();
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }
}

bool isOpened(const QByteArray& format)
{
    return !format.isEmpty() && ImageDecoder::formats().contains(format);
}

// The opened format whose suffix fileName has, or empty.
QByteArray formatNamedBy(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const OpenedFormat& format : OpenedFormats) {
        if (!suffix.isEmpty() && QString::fromLatin1(format.suffixes).split(QLatin1Char(' ')).contains(suffix))
            return isOpened(format.name) ? QByteArray(format.name) : QByteArray();
    }
    return QByteArray();
}

// The format the bytes on device are read in, one of formats() or empty: the
// one their content shows, else the one the name's suffix names if its reader
// accepts them (a TGA has no signature, and an uncompressed one reads like a
// cursor). Never GIF by the name, whose plug-in decodes a frame to tell. The
// device is left at its start.
QByteArray openedFormat(QIODevice* device, const QString& fileName)
{
    const QByteArray shown = QImageReader::imageFormat(device);
    device->seek(0);
    if (isOpened(shown))
        return shown;
    const QByteArray named = formatNamedBy(fileName);
    if (named.isEmpty() || named == "gif")
        return QByteArray();
    const bool accepted = QImageReader(device, named).canRead();
    device->seek(0);
    return accepted ? named : QByteArray();
}

// Whether every chunk of a PNG file lies within the file. libpng allocates a
// chunk's declared length (up to 2 GB for a text or profile chunk) before it
// finds the data missing, and Qt's reader asks it to already for the size:
// a file of 60 bytes took 1 GB that way.
bool pngChunksFit(const QByteArray& content)
{
    constexpr qint64 Signature = 8;
    constexpr qint64 Frame = 12; // length, type and CRC
    qint64 at = Signature;
    while (at + Frame <= content.size()) {
        const quint32 length = qFromBigEndian<quint32>(content.constData() + at);
        if (at + Frame + qint64(length) > content.size())
            return false;
        if (content.mid(int(at) + 4, 4) == "IEND")
            return true;
        at += Frame + qint64(length);
    }
    return true;
}
}

ImageDecoder::ImageDecoder(const QString& fileName)
    : file(fileName)
    , outOfMemory(false)
    , cutShort(false)
    , rowsMissing(0)
{
    const ErrorStreamMute mute;
    if (!file.open(QIODevice::ReadOnly))
        return;
    content = contentOf(&file);
    device.setBuffer(&content);
    if (content.isEmpty() || !device.open(QIODevice::ReadOnly))
        return;
    const QByteArray format = openedFormat(&device, fileName);
    if (format.isEmpty() || (format == "png" && !pngChunksFit(content)))
        return;
    reader.setDevice(&device);
    reader.setFormat(format);
    // The orientation is applied from the Exif entry by the program's own
    // table; Qt's transformation would also mirror and transpose.
    reader.setAutoTransform(false);
    const QSize reported = reader.size();
    const QSize size = format == "gif" ? gifSize(content, reported) : reported;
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
    QFile file(fileName);
    const ErrorStreamMute mute;
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray content = contentOf(&file);
    QBuffer device(&content);
    return device.open(QIODevice::ReadOnly) && !openedFormat(&device, fileName).isEmpty();
}

QSize ImageDecoder::size() const
{
    return trustedSize;
}

QImage ImageDecoder::read()
{
    outOfMemory = false;
    cutShort = false;
    rowsMissing = 0;
    if (trustedSize.isEmpty())
        return QImage();
    const ErrorStreamMute mute;
    // Qt's decoders and the plain PNG decoder keep a target of the size and
    // format they decode to, so the picture lands in memory laid on huge
    // pages; for a GIF, or where the decoder picks another format, it
    // allocates its own. The target is only mapped, not touched, until then.
    const auto target = [this] {
        if (qint64(trustedSize.width()) * trustedSize.height() < LargeImage::WorthFromPixels)
            return QImage();
        return LargeImage::zeroed(trustedSize, reader.imageFormat());
    };
    QImage image = target();
    // Formats a large image is not made for are left to the decoder's own
    // allocation; one that fails here (untouched pages cost nothing) would
    // fail there as well.
    if (image.isNull() && qint64(trustedSize.width()) * trustedSize.height() >= LargeImage::WorthFromPixels
        && reader.imageFormat() != QImage::Format_Invalid && QImage(trustedSize, reader.imageFormat()).isNull()) {
        outOfMemory = true;
        return image;
    }
    if (reader.format() == "png") {
        if (PlainPngDecoder::decode(content, &image))
            return image;
        image = ColourKeyPngDecoder::decode(content);
        if (image.size() == trustedSize)
            return image;
        image = target();
    }
    try {
        if (!reader.read(&image) || image.size() != trustedSize)
            return QImage();
        if (reader.format() == "jpeg" && JpegTruncation::isCutShort(content)) {
            cutShort = true;
            rowsMissing = JpegTruncation::missingRows(content);
        }
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
        return QImage();
    }
    return image;
}

bool ImageDecoder::ranOutOfMemory() const
{
    return outOfMemory;
}

bool ImageDecoder::isCutShort() const
{
    return cutShort;
}

int ImageDecoder::missingRows() const
{
    return rowsMissing;
}
