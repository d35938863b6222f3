#include "headlessfill.h"

#include "contentbounds.h"
#include "defaultdonor.h"
#include "fillengine.h"
#include "guideimage.h"
#include "jpegpatchwriter.h"
#include "largeimage.h"
#include "layerpixels.h"
#include "maskfile.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "photowriter.h"
#include "pngstreamwriter.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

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

// A selection picture (mask or donor) as read on the reading thread, before
// the photo's size is known.
struct SelectionPicture {
    MaskFile::ReadResult result = MaskFile::ReadResult::Unreadable;
    QImage words;
    QSize declared;
};

// The picture's 32-bit ARGB words. One larger than any photo is refused by its
// header, so that a huge file is never decoded.
SelectionPicture readSelectionPicture(const QString& path)
{
    SelectionPicture picture;
    try {
        picture.result = MaskFile::readPictureUpTo(path, PhotoReader::MaxPixels, &picture.words, &picture.declared);
    } catch (const std::bad_alloc&) {
        picture.words = QImage();
        picture.result = MaskFile::ReadResult::OutOfMemory;
    }
    return picture;
}

// The words of a selection picture read for a photo of photoSize, or the
// failure the command reports.
QImage selectionWords(SelectionPicture picture, const QString& path, const QSize& photoSize, const QString& what)
{
    if (picture.declared.isValid() && picture.declared != photoSize)
        throw Failed(QStringLiteral("%1 %2 is %3 x %4 pixels, the photo is %5 x %6")
                         .arg(what, path)
                         .arg(picture.declared.width())
                         .arg(picture.declared.height())
                         .arg(photoSize.width())
                         .arg(photoSize.height()));
    switch (picture.result) {
    case MaskFile::ReadResult::Read:
        return picture.words;
    case MaskFile::ReadResult::DeclaresOtherSize:
    case MaskFile::ReadResult::Unreadable:
        throw Failed(QStringLiteral("cannot read %1 %2").arg(what, path));
    case MaskFile::ReadResult::OutOfMemory:
        break;
    }
    throw Failed(QStringLiteral("not enough memory to read %1 %2").arg(what, path));
}

// Runs work on a thread of its own, or right away where no thread can be
// started; finish() (or the destructor) waits for it.
class SideWork {
public:
    explicit SideWork(const std::function<void()>& work)
    {
        try {
            thread = std::thread(work);
        } catch (const std::system_error&) {
            work();
        }
    }
    ~SideWork()
    {
        finish();
    }
    SideWork(const SideWork&) = delete;
    SideWork& operator=(const SideWork&) = delete;

    void finish()
    {
        if (thread.joinable())
            thread.join();
    }

private:
    std::thread thread;
};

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

QImage zeroedLayer(const QSize& size)
{
    QImage layer = LargeImage::zeroed(size, QImage::Format_ARGB32);
    if (layer.isNull())
        throw Failed(QStringLiteral("not enough memory for a photo of this size"));
    return layer;
}

// Turns the words of a selection picture into a layer in place: value where
// the picture is set and exclude (if given) is 0, 0 elsewhere. Returns the
// bounding rectangle of the value words.
QRect markLayer(QImage* picture, QRgb value, const QImage* exclude)
{
    ContentBounds bounds;
    for (int y = 0; y < picture->height(); ++y) {
        const auto* excluded = exclude ? reinterpret_cast<const QRgb*>(exclude->constScanLine(y)) : nullptr;
        auto* words = reinterpret_cast<QRgb*>(picture->scanLine(y));
        for (int x = 0; x < picture->width(); ++x) {
            if (!isSet(words[x]) || (excluded && excluded[x] != 0)) {
                words[x] = 0;
                continue;
            }
            words[x] = value;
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

bool isPngFile(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

void checkOutputFormat(const QString& output)
{
    const QByteArray suffix = QFileInfo(output).suffix().toLower().toLatin1();
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix))
        throw Failed(QStringLiteral("cannot write %1: no image format for its suffix").arg(output));
}

// The rows of the photo as opened, for a photo whose region was filled in
// place: the photo's own rows, with the region's old pixels put back.
class RowsAsOpened {
public:
    RowsAsOpened(const QImage& filled, const QImage& oldRegion, const QRect& region)
        : filled(filled)
        , oldRegion(oldRegion)
        , region(region)
        , row(size_t(filled.width()))
    {
    }

    const QRgb* operator()(int y)
    {
        const auto* words = reinterpret_cast<const QRgb*>(filled.constScanLine(y));
        if (y < region.top() || y > region.bottom())
            return words;
        std::copy_n(words, row.size(), row.begin());
        const auto* old = reinterpret_cast<const QRgb*>(oldRegion.constScanLine(y - region.top()));
        std::copy_n(old, region.width(), row.begin() + region.left());
        return row.data();
    }

private:
    const QImage& filled;
    const QImage& oldRegion;
    const QRect region;
    std::vector<QRgb> row;
};

int fill(const HeadlessFill::Options& options, QTextStream& errors, bool showProgress)
{
    checkOutputFormat(options.output);

    // The mask and donor pictures are decoded while the photo is.
    SelectionPicture maskPicture;
    SelectionPicture donorPicture;
    SideWork selectionReading([&] {
        maskPicture = readSelectionPicture(options.mask);
        if (!options.donor.isEmpty())
            donorPicture = readSelectionPicture(options.donor);
    });
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    PhotoSource source;
    if (!PhotoReader::read(options.input, &photo, &metadata, &wasIndexed8, &source))
        throw Failed(QStringLiteral("cannot read photo %1").arg(options.input));
    selectionReading.finish();

    QImage mask = selectionWords(maskPicture, options.mask, photo.size(), QStringLiteral("mask"));
    maskPicture = SelectionPicture();
    const QRect maskRect = markLayer(&mask, LayerPixels::MaskWord, nullptr);
    if (!maskRect.isValid())
        throw Failed(QStringLiteral("mask %1 selects nothing: empty selection").arg(options.mask));

    QImage donor;
    QRect donorRect;
    if (options.donor.isEmpty()) {
        donor = zeroedLayer(photo.size());
        donorRect = paintDefaultDonor(&donor, mask, maskRect);
        if (!hasDonorPixel(donor, donorRect))
            throw Failed(QStringLiteral(
                "There are no pixels left to fill from. Make the selection smaller or mark a donor area."));
    } else {
        donor = selectionWords(donorPicture, options.donor, photo.size(), QStringLiteral("donor"));
        donorPicture = SelectionPicture();
        donorRect = markLayer(&donor, LayerPixels::DonorWord, &mask);
        if (!donorRect.isValid())
            throw Failed(QStringLiteral("donor %1 marks no pixel outside the selection").arg(options.donor));
    }

    QVector<QLine> lines;
    for (const QLine& line : options.guides)
        lines << clampedInto(line, photo.size());

    FillInput input;
    if (!lines.isEmpty()) {
        input.guide = zeroedLayer(photo.size());
        paintGuideImage(&input.guide, lines, donorRect);
    }
    input.photo = photo;
    input.mask = mask;
    input.donor = donor;
    input.maskRect = maskRect;
    input.levelCount = fillLevelCount(maskRect);
    input.guideLineCount = lines.size();
    mask = QImage();
    donor = QImage();

    // The rows above the selection stay as they are: a PNG file is begun
    // with them while the fill runs.
    PngStreamWriter png;
    const bool streamsPng = isPngFile(options.output) && !wasIndexed8 && PngStreamWriter::canEncode(photo);
    SideWork pngRowsAbove([&] {
        if (streamsPng && png.start(photo, options.quality))
            png.writeRows(photo, maskRect.top());
    });
    FillOutput output = fillWithProgress(input, errors, showProgress);
    pngRowsAbove.finish();
    // The photo is filled in place: no other copy may share its pixels.
    input = FillInput();
    if (output.status == FillStatus::OutOfMemory)
        throw Failed(QStringLiteral("not enough memory to fill this selection"));

    QRect region;
    QImage oldRegion;
    if (output.status == FillStatus::Filled) {
        region = output.regionRect.intersected(photo.rect());
        if (options.keepUnchangedJpegAreas) {
            oldRegion = photo.copy(region);
            if (oldRegion.isNull())
                throw Failed(QStringLiteral("not enough memory to fill this selection"));
        }
        LayerPixels::paste(&photo, output.region, output.regionRect);
        output.region = QImage();
    }
    QString reason;
    bool written = false;
    QByteArray encoded;
    if (streamsPng && png.writeRows(photo, photo.height()))
        encoded = png.finish();
    // Empty also when memory ran short on the way: Qt's writer then has its try.
    if (!encoded.isEmpty()) {
        written = PhotoWriter::writeEncoded(std::move(encoded), options.output, metadata, &reason);
    } else if (options.keepUnchangedJpegAreas) {
        written = JpegPatchWriter::write(photo, RowsAsOpened(photo, oldRegion, region), source, options.output,
            options.quality, metadata, wasIndexed8, nullptr, nullptr, &reason);
    } else {
        written = PhotoWriter::write(photo, options.output, options.quality, metadata, wasIndexed8, &reason);
    }
    if (!written)
        throw Failed(QStringLiteral("cannot write %1: %2").arg(options.output, asClause(reason)));
    return HeadlessFill::Success;
}

}

QString HeadlessFill::usage()
{
    return QStringLiteral("Usage: vellify-fill --mask MASK [--donor DONOR] [--guide X1,Y1,X2,Y2]... [--quality N] "
                          "[--quiet] INPUT OUTPUT\n"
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
    const QCommandLineOption quiet(QStringLiteral("quiet"));
    const QCommandLineOption help(QStringLiteral("help"));
    parser.addOptions({ mask, donor, guide, quality, quiet, help });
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
