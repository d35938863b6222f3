// Runs any bytes as the photo of a vellify-fill batch (--batch, two photos at
// a time), as a cluster job would: filled with a small selection of its
// declared size into a JPEG file (the save that keeps a JPEG's unchanged
// blocks) and a PNG file, and with a selection of the turned size into a
// second JPEG. The command must end with its summary for all three lines,
// every error on a line of its own, and a file for every photo it reports as
// filled.

#include "fuzzinput.h"
#include "headlessfill.h"
#include "imagedecoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Photos declaring more pixels are not filled: the fill's time grows with the
// photo, and a few milliseconds an input keep the search moving.
constexpr qint64 MaxFillPixels = qint64(1) << 16;

QString selectionOf(const QDir& folder, const QString& name, const QSize& size)
{
    QImage selection(size, QImage::Format_ARGB32);
    selection.fill(0);
    for (int y = size.height() / 3; y < size.height() / 3 + 4 && y < size.height(); ++y) {
        for (int x = size.width() / 3; x < size.width() / 3 + 4 && x < size.width(); ++x)
            selection.setPixel(x, y, 0xFFFF0000u);
    }
    const QString path = folder.filePath(name);
    if (!selection.save(path, "PNG"))
        fuzzinput::fail("the selection picture could not be written");
    return path;
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzinput::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString photo = fuzzinput::fileWith(data, size);
    const QSize promised = ImageDecoder(photo).size();
    if (!promised.isValid() || qint64(promised.width()) * promised.height() > MaxFillPixels)
        return 0;
    QTemporaryDir work;
    const QDir folder(work.path());
    const QString mask = selectionOf(folder, QStringLiteral("mask.png"), promised);
    const QString turned = selectionOf(folder, QStringLiteral("turned.png"), promised.transposed());
    const QStringList outputs { folder.filePath(QStringLiteral("kept.jpg")), folder.filePath(QStringLiteral("new.png")),
        folder.filePath(QStringLiteral("turned.jpg")) };
    const QString list = folder.filePath(QStringLiteral("photos.txt"));
    {
        QFile file(list);
        if (!file.open(QIODevice::WriteOnly))
            fuzzinput::fail("the batch list could not be written");
        QTextStream lines(&file);
        lines << photo << '\t' << mask << '\t' << outputs[0] << '\n'
              << photo << '\t' << mask << '\t' << outputs[1] << '\n'
              << photo << '\t' << turned << '\t' << outputs[2] << '\n';
    }

    QString outText;
    QString errorText;
    QTextStream out(&outText);
    QTextStream errors(&errorText);
    const int status
        = HeadlessFill::run({ QStringLiteral("vellify-fill"), QStringLiteral("--quiet"), QStringLiteral("--jobs"),
                                QStringLiteral("2"), QStringLiteral("--batch"), list },
            out, errors, false);
    out.flush();
    errors.flush();

    const QRegularExpressionMatch summary
        = QRegularExpression(QStringLiteral("^(\\d+) filled, (\\d+) skipped, (\\d+) failed\\n$")).match(outText);
    if (!summary.hasMatch())
        fuzzinput::fail("the batch ended without its summary");
    const int filled = summary.captured(1).toInt();
    const int failed = summary.captured(3).toInt();
    if (filled + summary.captured(2).toInt() + failed != outputs.size())
        fuzzinput::fail("the summary does not count every photo of the batch");
    if (status != (failed == 0 ? HeadlessFill::Success : HeadlessFill::Failure))
        fuzzinput::fail("the exit status does not tell whether a photo failed");
    for (const QString& line : errorText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("vellify-fill: ")))
            fuzzinput::fail("an error that is not a line of the command's own");
    }
    int written = 0;
    for (const QString& output : outputs)
        written += QFile::exists(output) ? 1 : 0;
    if (written != filled)
        fuzzinput::fail("the photos reported as filled are not the files written");
    return 0;
}
