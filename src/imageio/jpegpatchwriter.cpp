#include "jpegpatchwriter.h"

#include "changedmcus.h"
#include "jpegcoefficients.h"
#include "jpegsplicedscan.h"
#include "jpegtileencoder.h"
#include "photometadata.h"
#include "photosource.h"
#include "photowriter.h"
#include "uprightmapping.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <thread>
#include <vector>

using Verdict = JpegPatchWriter::Verdict;

namespace {

// MCUs side by side in the image of changed MCUs that is coded anew.
constexpr int TilesAcross = 64;

// Everything check() and write() find out about one save.
struct Analysis {
    QByteArray content;
    // The source's header alone, for the caller's thread.
    std::unique_ptr<JpegCoefficients> header;
    UprightMapping mapping { 0, QSize() };
    std::vector<int> mcus;
    QImage tiles;
    QByteArray codedTiles;
    std::unique_ptr<JpegCoefficients> tileCoefficients;
};

// Work on a thread of its own while the caller goes on, or, when no thread
// can be started, on the caller's thread when it asks for the result. What
// the work shares with the caller is the caller's to keep apart; the result
// is atomic.
class BackgroundWork {
public:
    explicit BackgroundWork(const std::function<bool()>& work)
        : work(work)
        , succeeded(false)
        , finished(false)
    {
        try {
            thread = std::thread([this] { succeeded = run(); });
        } catch (const std::exception&) {
            // Done on the caller's thread, in result().
        }
    }

    ~BackgroundWork()
    {
        if (thread.joinable())
            thread.join();
    }

    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Waits for the work; whether it succeeded.
    bool result()
    {
        if (thread.joinable())
            thread.join();
        else if (!finished)
            succeeded = run();
        finished = true;
        return succeeded;
    }

private:
    // Nothing may leave the thread.
    bool run()
    {
        try {
            return work();
        } catch (const std::exception&) {
            return false;
        }
    }

    std::function<bool()> work;
    std::thread thread;
    std::atomic<bool> succeeded;
    bool finished;
};

bool isJpegName(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

bool readContent(const QString& fileName, QByteArray* content)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *content = file.readAll();
    return content->size() == file.size();
}

bool startsLikeJpeg(const QByteArray& content)
{
    return content.size() >= 3 && uchar(content[0]) == 0xFF && uchar(content[1]) == 0xD8 && uchar(content[2]) == 0xFF;
}

Verdict checkCoding(const jpeg_decompress_struct& info)
{
    if (info.data_precision != 8)
        return Verdict::UnsupportedJpeg;
    if (info.arith_code)
        return Verdict::ArithmeticCoding;
    const bool grey = info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE;
    const bool colour
        = info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB);
    return grey || colour ? Verdict::Applies : Verdict::UnsupportedColour;
}

// The MCUs that changed since the photo was opened, and those an earlier save
// already coded anew (their coefficients in the source stand for that save's
// pixels, not for the photo as opened). False when the earlier ones do not
// fit the file.
bool findMcus(
    const QImage& edited, const JpegPatchWriter::OpenedRows& asOpened, const PhotoSource& source, Analysis* analysis)
{
    const JpegCoefficients& file = *analysis->header;
    std::vector<int> changed;
    if (!ChangedMcus::find(edited, asOpened, analysis->mapping, file.mcuWidth(), file.mcuHeight(), &changed))
        return false;
    const QVector<int> recoded = source.recodedMcus();
    const int count = file.mcuColumns() * file.mcuRows();
    if (std::any_of(recoded.begin(), recoded.end(), [count](int mcu) { return mcu < 0 || mcu >= count; }))
        return false;
    std::vector<int> earlier(recoded.begin(), recoded.end());
    std::sort(earlier.begin(), earlier.end());
    analysis->mcus.clear();
    std::set_union(changed.begin(), changed.end(), earlier.begin(), earlier.end(), std::back_inserter(analysis->mcus));
    analysis->mcus.erase(std::unique(analysis->mcus.begin(), analysis->mcus.end()), analysis->mcus.end());
    return true;
}

// The edited pixels of the chosen MCUs in the file's own order, one MCU after
// the other, TilesAcross to a row. Parts of an MCU beyond the photo's right or
// bottom edge repeat its last column or row, as libjpeg pads a whole photo.
QImage tilesOf(
    const QImage& edited, const JpegCoefficients& file, const UprightMapping& mapping, const std::vector<int>& mcus)
{
    const int count = int(mcus.size());
    const int across = std::min(count, TilesAcross);
    const int down = (count + across - 1) / across;
    const int mcuWidth = file.mcuWidth();
    const int mcuHeight = file.mcuHeight();
    QImage tiles(across * mcuWidth, down * mcuHeight, QImage::Format_RGB32);
    if (tiles.isNull())
        return tiles;
    tiles.fill(Qt::black);
    const QSize size = mapping.fileSize();
    for (int k = 0; k < count; ++k) {
        const int left = mcus[size_t(k)] % file.mcuColumns() * mcuWidth;
        const int top = mcus[size_t(k)] / file.mcuColumns() * mcuHeight;
        for (int y = 0; y < mcuHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(tiles.scanLine(k / across * mcuHeight + y)) + k % across * mcuWidth;
            const int fileY = std::min(top + y, size.height() - 1);
            int x = 0;
            // Unturned, the row's pixels lie side by side.
            if (mapping.angle() == 0) {
                x = std::min(mcuWidth, size.width() - left);
                std::copy_n(reinterpret_cast<const QRgb*>(edited.constScanLine(fileY)) + left, x, row);
            }
            for (; x < mcuWidth; ++x) {
                const QPoint p = mapping.toUpright(std::min(left + x, size.width() - 1), fileY);
                row[x] = reinterpret_cast<const QRgb*>(edited.constScanLine(p.y()))[p.x()];
            }
        }
    }
    return tiles;
}

bool allGrey(const QImage& tiles)
{
    for (int y = 0; y < tiles.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(tiles.constScanLine(y));
        for (int x = 0; x < tiles.width(); ++x) {
            if (qRed(row[x]) != qGreen(row[x]) || qGreen(row[x]) != qBlue(row[x]))
                return false;
        }
    }
    return true;
}

// The checks that need neither the photo as opened nor the source's
// content: Applies once the content has been read.
Verdict readSource(const QImage& edited, const PhotoSource& source, const QString& fileName, Analysis* analysis)
{
    if (!isJpegName(fileName))
        return Verdict::TargetNotJpeg;
    if (source.isNull())
        return Verdict::NoSource;
    if (edited.format() != QImage::Format_RGB32)
        return Verdict::PixelFormat;
    if (!readContent(source.fileName(), &analysis->content))
        return Verdict::SourceChanged;
    return Verdict::Applies;
}

// The checks on the source's header, before it is known to be the source.
Verdict checkHeader(const QImage& edited, const PhotoSource& source, Analysis* analysis)
{
    if (!startsLikeJpeg(analysis->content))
        return Verdict::SourceNotJpeg;
    analysis->header = std::make_unique<JpegCoefficients>();
    JpegCoefficients& file = *analysis->header;
    if (!file.readHeader(analysis->content))
        return Verdict::UnsupportedJpeg;
    const Verdict coding = checkCoding(*file.info());
    if (coding != Verdict::Applies)
        return coding;
    if (!JpegTileEncoder::canEncodeLike(*file.info()))
        return Verdict::UnusableQuantisation;
    analysis->mapping
        = UprightMapping(source.orientation(), QSize(int(file.info()->image_width), int(file.info()->image_height)));
    return edited.size() == analysis->mapping.uprightSize() ? Verdict::Applies : Verdict::SizeChanged;
}

// The MCUs to code anew, with their pixels, once the header fits.
Verdict checkChanges(
    const QImage& edited, const JpegPatchWriter::OpenedRows& asOpened, const PhotoSource& source, Analysis* analysis)
{
    if (!findMcus(edited, asOpened, source, analysis))
        return Verdict::NoSource;
    if (analysis->mcus.empty())
        return Verdict::Applies;
    analysis->tiles = tilesOf(edited, *analysis->header, analysis->mapping, analysis->mcus);
    if (analysis->tiles.isNull())
        return Verdict::OutOfMemory;
    if (analysis->header->info()->num_components == 1 && !allGrey(analysis->tiles))
        return Verdict::ColourOnGrey;
    return Verdict::Applies;
}

// The verdict of the checks in their order, the source's content compared
// with what was recorded once its header has been looked at. started
// (when given) is called once the header fits, for work that may begin
// before the content is known to be the source's.
Verdict analyse(const QImage& edited, const JpegPatchWriter::OpenedRows& asOpened, const PhotoSource& source,
    const QString& fileName, Analysis* analysis, const std::function<void()>& started)
{
    const Verdict read = readSource(edited, source, fileName, analysis);
    if (read != Verdict::Applies)
        return read;
    const Verdict header = checkHeader(edited, source, analysis);
    if (header == Verdict::Applies && started)
        started();
    if (!source.matches(analysis->content))
        return Verdict::SourceChanged;
    if (header != Verdict::Applies)
        return header;
    return checkChanges(edited, asOpened, source, analysis);
}

// The chosen MCUs coded anew with the source's parameters, their
// coefficients read back.
bool codeTiles(Analysis* analysis)
{
    if (analysis->mcus.empty())
        return true;
    JpegTileEncoder encoder;
    if (!encoder.encode(analysis->tiles, analysis->header->info(), &analysis->codedTiles))
        return false;
    analysis->tileCoefficients = std::make_unique<JpegCoefficients>();
    JpegCoefficients& tiles = *analysis->tileCoefficients;
    return tiles.readHeader(analysis->codedTiles) && tiles.readCoefficients();
}

// How the new file's image data is made, begun on a thread of its own as
// soon as the source's header fits, while the caller's thread verifies the
// source and finds and codes the changed MCUs: where the source's scan can
// be copied, its parse (JpegSplicedScan); otherwise libjpeg reading every
// coefficient, to be written again with the changed MCUs replaced. The
// thread touches only the source's content (read-only) and the object it
// parses or reads, whose header was read on the caller's thread first.
struct Transcoding {
    QByteArray header;
    std::unique_ptr<JpegSplicedScan> splice;
    JpegCoefficients coefficients;
    std::unique_ptr<BackgroundWork> reading;

    void start(Analysis* analysis)
    {
        std::vector<JHUFF_TBL> tables;
        if (analysis->header->writeHeader(&header, &tables)) {
            splice = std::make_unique<JpegSplicedScan>(analysis->header->info(), tables);
            if (!splice->fits())
                splice.reset();
        }
        if (splice) {
            reading = std::make_unique<BackgroundWork>([this] { return splice->parse(); });
        } else if (coefficients.readHeader(analysis->content)) {
            reading = std::make_unique<BackgroundWork>([this] { return coefficients.readCoefficients(); });
        }
    }

    // The new file in *file; the verdict tells why not.
    Verdict finish(Analysis* analysis, QByteArray* file)
    {
        if (!reading)
            return Verdict::UnsupportedJpeg;
        const bool tilesCoded = codeTiles(analysis);
        // With no MCU to code anew there are no tiles; the copy then reads none.
        const JpegCoefficients noTiles;
        const JpegCoefficients* tiles = analysis->tileCoefficients.get();
        if (splice && reading->result() && tilesCoded
            && splice->write(file, header, tiles ? *tiles : noTiles, analysis->mcus))
            return Verdict::Applies;
        // Whatever the copy cannot keep exactly goes libjpeg's way.
        if (splice && !coefficients.readHeader(analysis->content))
            return Verdict::UnsupportedJpeg;
        const bool read = splice ? coefficients.readCoefficients() : reading->result();
        if (!read || coefficients.warnings() > 0)
            return Verdict::DamagedSource;
        if (!tilesCoded || (tiles && !coefficients.replaceMcus(analysis->tileCoefficients.get(), analysis->mcus)))
            return Verdict::OutOfMemory;
        return coefficients.write(file) ? Verdict::Applies : Verdict::OutOfMemory;
    }
};

// The whole save's verdict, with the new file in *file when it Applies.
Verdict analyseAndTranscode(const QImage& edited, const JpegPatchWriter::OpenedRows& asOpened,
    const PhotoSource& source, const QString& fileName, Analysis* analysis, QByteArray* file)
{
    Transcoding transcoding;
    const Verdict found = analyse(edited, asOpened, source, fileName, analysis, [&] { transcoding.start(analysis); });
    return found == Verdict::Applies ? transcoding.finish(analysis, file) : found;
}

Verdict checkGuarded(const QImage& edited, const JpegPatchWriter::OpenedRows& asOpened, const PhotoSource& source,
    const QString& fileName)
{
    try {
        Analysis analysis;
        return analyse(edited, asOpened, source, fileName, &analysis, nullptr);
    } catch (const std::bad_alloc&) {
        return Verdict::OutOfMemory;
    }
}

Verdict transcodeGuarded(const QImage& edited, const JpegPatchWriter::OpenedRows& asOpened, const PhotoSource& source,
    const QString& fileName, Analysis* analysis, QByteArray* file)
{
    try {
        return analyseAndTranscode(edited, asOpened, source, fileName, analysis, file);
    } catch (const std::bad_alloc&) {
        return Verdict::OutOfMemory;
    }
}

// A photo as opened held in memory: its rows, once it is known to fit.
Verdict rowsOf(const QImage& edited, const QImage& asOpened, JpegPatchWriter::OpenedRows* rows)
{
    if (asOpened.format() != QImage::Format_RGB32)
        return Verdict::PixelFormat;
    if (asOpened.size() != edited.size())
        return Verdict::SizeChanged;
    *rows = [&asOpened](int y) { return reinterpret_cast<const QRgb*>(asOpened.constScanLine(y)); };
    return Verdict::Applies;
}

}

Verdict JpegPatchWriter::check(
    const QImage& edited, const QImage& asOpened, const PhotoSource& source, const QString& fileName)
{
    OpenedRows rows;
    const Verdict fits = rowsOf(edited, asOpened, &rows);
    return fits == Verdict::Applies ? check(edited, rows, source, fileName) : fits;
}

Verdict JpegPatchWriter::check(
    const QImage& edited, const OpenedRows& asOpened, const PhotoSource& source, const QString& fileName)
{
    return checkGuarded(edited, asOpened, source, fileName);
}

bool JpegPatchWriter::write(const QImage& edited, const QImage& asOpened, const PhotoSource& source,
    const QString& fileName, int quality, const PhotoMetadata& metadata, bool wasIndexed8, PhotoSource* saved,
    Verdict* verdict, QString* whyNot)
{
    OpenedRows rows;
    const Verdict fits = rowsOf(edited, asOpened, &rows);
    if (fits == Verdict::Applies)
        return write(edited, rows, source, fileName, quality, metadata, wasIndexed8, saved, verdict, whyNot);
    if (verdict)
        *verdict = fits;
    if (saved)
        *saved = source;
    return PhotoWriter::write(edited, fileName, quality, metadata, wasIndexed8, whyNot);
}

bool JpegPatchWriter::write(const QImage& edited, const OpenedRows& asOpened, const PhotoSource& source,
    const QString& fileName, int quality, const PhotoMetadata& metadata, bool wasIndexed8, PhotoSource* saved,
    Verdict* verdict, QString* whyNot)
{
    Analysis analysis;
    QByteArray data;
    const Verdict found = transcodeGuarded(edited, asOpened, source, fileName, &analysis, &data);
    if (verdict)
        *verdict = found;
    if (found != Verdict::Applies) {
        if (saved)
            *saved = source;
        return PhotoWriter::write(edited, fileName, quality, metadata, wasIndexed8, whyNot);
    }
    try {
        // The source's content, header and tiles are no longer needed.
        analysis.content = QByteArray();
        analysis.header.reset();
        analysis.tiles = QImage();
        analysis.codedTiles = QByteArray();
        analysis.tileCoefficients.reset();
        PhotoMetadata kept = metadata;
        if (analysis.mapping.angle() != 0)
            kept.setOrientation(source.orientation());
        kept.writeInto(&data);
        if (!PhotoWriter::replaceFile(fileName, data, whyNot))
            return false;
        if (saved) {
            *saved = PhotoSource::written(fileName, data);
            saved->setOrientation(source.orientation());
            saved->setRecodedMcus(QVector<int>(analysis.mcus.begin(), analysis.mcus.end()));
        }
        return true;
    } catch (const std::bad_alloc&) {
        if (whyNot)
            *whyNot = PhotoWriter::tr("Not enough memory.");
        return false;
    }
}
