#include "headlessfill.h"

#include "contentbounds.h"
#include "defaultdonor.h"
#include "fillengine.h"
#include "guideimage.h"
#include "jpegpatchwriter.h"
#include "layerpixels.h"
#include "maskfile.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "photowriter.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class Failed {
public:
    explicit Failed(QString message)
        : message(std::move(message))
    {
    }
    QString message;
};

bool parseGuide(const QString& text, QLine* line)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    *line = QLine(values[0], values[1], values[2], values[3]);
    return true;
}

// A selection picture as 32-bit ARGB words, refused by its header when it is
// not of the photo's size, so that a huge file is never decoded.
QImage readSelectionPicture(const QString& path, const QSize& photoSize, const QString& what)
{
    QImage words;
    QSize declared;
    switch (MaskFile::readPicture(path, photoSize, &words, &declared)) {
    case MaskFile::ReadResult::Read:
        return words;
    case MaskFile::ReadResult::DeclaresOtherSize:
        throw Failed(QStringLiteral("%1 %2 is %3 x %4 pixels, the photo is %5 x %6")
                         .arg(what, path)
                         .arg(declared.width())
                         .arg(declared.height())
                         .arg(photoSize.width())
                         .arg(photoSize.height()));
    case MaskFile::ReadResult::Unreadable:
        throw Failed(QStringLiteral("cannot read %1 %2").arg(what, path));
    case MaskFile::ReadResult::OutOfMemory:
        break;
    }
    throw Failed(QStringLiteral("not enough memory to read %1 %2").arg(what, path));
}

// A sentence of the writer ("The disk is full.") as the clause of a one-line error.
QString asClause(const QString& sentence)
{
    QString clause = sentence;
    if (clause.endsWith(QLatin1Char('.')))
        clause.chop(1);
    if (!clause.isEmpty())
        clause[0] = clause.at(0).toLower();
    return clause;
}

bool isSet(QRgb word)
{
    return qAlpha(word) != 0 && (word & 0x00FFFFFF) != 0;
}

QImage emptyLayer(const QSize& size)
{
    QImage layer(size, QImage::Format_ARGB32);
    if (layer.isNull())
        throw Failed(QStringLiteral("not enough memory for a photo of this size"));
    layer.fill(0);
    return layer;
}

// Writes value into layer where picture is set and exclude (if given) is 0;
// returns the bounding rectangle of what was written.
QRect markLayer(QImage* layer, const QImage& picture, QRgb value, const QImage* exclude)
{
    ContentBounds bounds;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* excluded = exclude ? reinterpret_cast<const QRgb*>(exclude->constScanLine(y)) : nullptr;
        auto* target = reinterpret_cast<QRgb*>(layer->scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (!isSet(source[x]) || (excluded && excluded[x] != 0))
                continue;
            target[x] = value;
            bounds.add(x, y);
        }
    }
    return bounds.rect();
}

// A guide line as the guide lines tool would have drawn it: ends clamped into the photo.
QLine clampedInto(const QLine& line, const QSize& size)
{
    const auto clampX = [&](int x) { return qBound(0, x, size.width() - 1); };
    const auto clampY = [&](int y) { return qBound(0, y, size.height() - 1); };
    return QLine(clampX(line.x1()), clampY(line.y1()), clampX(line.x2()), clampY(line.y2()));
}

void drawProgress(QTextStream& errors, int value, int maximum)
{
    const int width = 40;
    const int percent = maximum > 0 ? qBound(0, value * 100 / maximum, 100) : 0;
    const int filled = percent * width / 100;
    errors << '\r' << '[' << QString(filled, QLatin1Char('#')) << QString(width - filled, QLatin1Char(' ')) << "] "
           << percent << '%';
    errors.flush();
}

FillOutput fillWithProgress(const FillInput& input, QTextStream& errors, bool showProgress)
{
    const std::atomic<bool> cancelRequested(false);
    std::atomic<int> levelsDone(0);
    std::atomic<int> levelProgress(0);
    if (!showProgress)
        return runFill(input, cancelRequested, levelsDone, levelProgress);

    std::atomic<bool> finished(false);
    FillOutput output;
    std::thread worker([&]() {
        output = runFill(input, cancelRequested, levelsDone, levelProgress);
        finished.store(true, std::memory_order_release);
    });
    const int maximum = input.levelCount * 100;
    while (!finished.load(std::memory_order_acquire)) {
        drawProgress(errors,
            levelsDone.load(std::memory_order_relaxed) * 100 + levelProgress.load(std::memory_order_relaxed), maximum);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    worker.join();
    drawProgress(errors, maximum, maximum);
    errors << '\n';
    errors.flush();
    return output;
}

void checkOutputFormat(const QString& output)
{
    const QByteArray suffix = QFileInfo(output).suffix().toLower().toLatin1();
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix))
        throw Failed(QStringLiteral("cannot write %1: no image format for its suffix").arg(output));
}

int fill(const HeadlessFill::Options& options, QTextStream& errors, bool showProgress)
{
    checkOutputFormat(options.output);

    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    PhotoSource source;
    if (!PhotoReader::read(options.input, &photo, &metadata, &wasIndexed8, &source))
        throw Failed(QStringLiteral("cannot read photo %1").arg(options.input));

    QImage mask = emptyLayer(photo.size());
    const QRect maskRect = markLayer(&mask, readSelectionPicture(options.mask, photo.size(), QStringLiteral("mask")),
        LayerPixels::MaskWord, nullptr);
    if (!maskRect.isValid())
        throw Failed(QStringLiteral("mask %1 selects nothing: empty selection").arg(options.mask));

    QImage donor = emptyLayer(photo.size());
    QRect donorRect;
    if (options.donor.isEmpty()) {
        donorRect = paintDefaultDonor(&donor, mask, maskRect);
        if (!hasDonorPixel(donor, donorRect))
            throw Failed(QStringLiteral(
                "There are no pixels left to fill from. Make the selection smaller or mark a donor area."));
    } else {
        const QImage picture = readSelectionPicture(options.donor, photo.size(), QStringLiteral("donor"));
        donorRect = markLayer(&donor, picture, LayerPixels::DonorWord, &mask);
        if (!donorRect.isValid())
            throw Failed(QStringLiteral("donor %1 marks no pixel outside the selection").arg(options.donor));
    }

    QVector<QLine> lines;
    for (const QLine& line : options.guides)
        lines << clampedInto(line, photo.size());
    QImage guide(photo.size(), QImage::Format_ARGB32);
    if (guide.isNull())
        throw Failed(QStringLiteral("not enough memory for a photo of this size"));
    paintGuideImage(&guide, lines, donorRect, options.variant);

    FillInput input;
    input.photo = photo;
    input.mask = mask;
    input.donor = donor;
    input.guide = guide;
    input.maskRect = maskRect;
    input.levelCount = fillLevelCount(maskRect);
    input.guideLineCount = lines.size();
    input.variant = options.variant;
    const FillOutput output = fillWithProgress(input, errors, showProgress);
    if (output.status == FillStatus::OutOfMemory)
        throw Failed(QStringLiteral("not enough memory to fill this selection"));

    QImage result = photo;
    if (output.status == FillStatus::Filled) {
        result.detach();
        if (result.isNull())
            throw Failed(QStringLiteral("not enough memory to fill this selection"));
        LayerPixels::paste(&result, output.region, output.regionRect);
    }
    QString reason;
    const bool written = options.keepUnchangedJpegAreas
        ? JpegPatchWriter::write(
            result, photo, source, options.output, options.quality, metadata, wasIndexed8, nullptr, nullptr, &reason)
        : PhotoWriter::write(result, options.output, options.quality, metadata, wasIndexed8, &reason);
    if (!written)
        throw Failed(QStringLiteral("cannot write %1: %2").arg(options.output, asClause(reason)));
    return HeadlessFill::Success;
}

}

QString HeadlessFill::usage()
{
    return QStringLiteral("Usage: vellify-fill --mask MASK [--donor DONOR] [--guide X1,Y1,X2,Y2]... [--quality N] "
                          "[--variant N] [--quiet] INPUT OUTPUT\n"
                          "\n"
                          "Removes the selected object from the photo INPUT and writes the result to OUTPUT,\n"
                          "in the format its suffix names, with the photo's Exif data. When INPUT and OUTPUT\n"
                          "are both JPEG files, every block the fill left unchanged keeps its compressed data\n"
                          "exactly and only the changed blocks are coded anew, with INPUT's quantisation\n"
                          "tables; with --quality, or where INPUT does not allow it (for example a CMYK,\n"
                          "12-bit or arithmetic-coded JPEG), the whole photo is encoded anew.\n"
                          "\n"
                          "  --mask MASK        picture of the upright photo's size; set pixels (alpha and colour\n"
                          "                     not 0) are filled\n"
                          "  --donor DONOR      picture of the same size; set pixels are the only ones copied from\n"
                          "                     (default: an area around each selected object)\n"
                          "  --guide X1,Y1,X2,Y2  a guide line in photo pixels where the background changes;\n"
                          "                     may be given several times\n"
                          "  --quality N        JPEG quality 0 to 100 (default 85); encodes the whole photo\n"
                          "                     anew, also where the unchanged blocks could be kept\n"
                          "  --variant N        another fill of the same selection, N = 1, 2, ...; the same\n"
                          "                     pixels as the program's N-th \"Try Another Fill\" (default 0:\n"
                          "                     the usual fill)\n"
                          "  --quiet            no progress bar\n"
                          "  --help             this text\n");
}

bool HeadlessFill::parse(const QStringList& arguments, Options* options, QString* error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption mask(QStringLiteral("mask"), QString(), QStringLiteral("MASK"));
    const QCommandLineOption donor(QStringLiteral("donor"), QString(), QStringLiteral("DONOR"));
    const QCommandLineOption guide(QStringLiteral("guide"), QString(), QStringLiteral("X1,Y1,X2,Y2"));
    const QCommandLineOption quality(QStringLiteral("quality"), QString(), QStringLiteral("N"));
    const QCommandLineOption variant(QStringLiteral("variant"), QString(), QStringLiteral("N"));
    const QCommandLineOption quiet(QStringLiteral("quiet"));
    const QCommandLineOption help(QStringLiteral("help"));
    parser.addOptions({ mask, donor, guide, quality, variant, quiet, help });
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    options->help = parser.isSet(help);
    if (options->help)
        return true;
    options->quiet = parser.isSet(quiet);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        *error = QStringLiteral("expected INPUT and OUTPUT, got %1 file names").arg(files.size());
        return false;
    }
    options->input = files.at(0);
    options->output = files.at(1);

    if (!parser.isSet(mask) || parser.value(mask).isEmpty()) {
        *error = QStringLiteral("--mask MASK is required");
        return false;
    }
    options->mask = parser.value(mask);
    if (parser.isSet(donor)) {
        options->donor = parser.value(donor);
        if (options->donor.isEmpty()) {
            *error = QStringLiteral("--donor needs a file name");
            return false;
        }
    }
    if (parser.isSet(quality)) {
        options->keepUnchangedJpegAreas = false;
        bool ok = false;
        options->quality = parser.value(quality).toInt(&ok);
        if (!ok || options->quality < 0 || options->quality > 100) {
            *error = QStringLiteral("bad --quality '%1': expected a number from 0 to 100").arg(parser.value(quality));
            return false;
        }
    }
    if (parser.isSet(variant)) {
        bool ok = false;
        options->variant = parser.value(variant).toInt(&ok);
        if (!ok || options->variant < 0) {
            *error = QStringLiteral("bad --variant '%1': expected a number from 0 up").arg(parser.value(variant));
            return false;
        }
    }
    for (const QString& text : parser.values(guide)) {
        QLine line;
        if (!parseGuide(text, &line)) {
            *error = QStringLiteral("bad --guide '%1': expected X1,Y1,X2,Y2").arg(text);
            return false;
        }
        options->guides << line;
    }
    return true;
}

int HeadlessFill::run(const QStringList& arguments, QTextStream& out, QTextStream& errors, bool showProgress)
{
    Options options;
    QString error;
    if (!parse(arguments, &options, &error)) {
        errors << "vellify-fill: " << error << " (see --help)\n";
        errors.flush();
        return UsageError;
    }
    if (options.help) {
        out << usage();
        out.flush();
        return Success;
    }
    try {
        return fill(options, errors, showProgress && !options.quiet);
    } catch (const Failed& failure) {
        errors << "vellify-fill: " << failure.message << '\n';
    } catch (const std::bad_alloc&) {
        errors << "vellify-fill: not enough memory\n";
    }
    errors.flush();
    return Failure;
}
