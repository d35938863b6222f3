#include "jpegpatchwriter.h"

#include "changedmcus.h"
#include "jpegcoefficients.h"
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
#include <iterator>
#include <memory>
#include <new>
#include <vector>

using Verdict = JpegPatchWriter::Verdict;

namespace {

// MCUs side by side in the image of changed MCUs that is coded anew.
constexpr int TilesAcross = 64;

// Everything check() and write() find out about one save.
struct Analysis {
    QByteArray content;
    std::unique_ptr<JpegCoefficients> coefficients;
    UprightMapping mapping { 0, QSize() };
    std::vector<int> mcus;
    QImage tiles;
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
    const JpegCoefficients& file = *analysis->coefficients;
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
            for (int x = 0; x < mcuWidth; ++x) {
                const QPoint p = mapping.toUpright(std::min(left + x, size.width() - 1), fileY);
                row[x] = reinterpret_cast<const QRgb*>(edited.constScanLine(p.y()))[p.x()] | 0xFF000000u;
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

Verdict analyse(const QImage& edited, const JpegPatchWriter::OpenedRows& asOpened, const PhotoSource& source,
    const QString& fileName, Analysis* analysis)
{
    if (!isJpegName(fileName))
        return Verdict::TargetNotJpeg;
    if (source.isNull())
        return Verdict::NoSource;
    if (edited.format() != QImage::Format_RGB32)
        return Verdict::PixelFormat;
    if (!readContent(source.fileName(), &analysis->content) || !source.matches(analysis->content))
        return Verdict::SourceChanged;
    if (!startsLikeJpeg(analysis->content))
        return Verdict::SourceNotJpeg;
    analysis->coefficients = std::make_unique<JpegCoefficients>();
    JpegCoefficients& file = *analysis->coefficients;
    if (!file.readHeader(analysis->content))
        return Verdict::UnsupportedJpeg;
    const Verdict coding = checkCoding(*file.info());
    if (coding != Verdict::Applies)
        return coding;
    analysis->mapping
        = UprightMapping(source.orientation(), QSize(int(file.info()->image_width), int(file.info()->image_height)));
    const QSize upright = analysis->mapping.uprightSize();
    if (edited.size() != upright)
        return Verdict::SizeChanged;
    if (!findMcus(edited, asOpened, source, analysis))
        return Verdict::NoSource;
    if (analysis->mcus.empty())
        return Verdict::Applies;
    analysis->tiles = tilesOf(edited, file, analysis->mapping, analysis->mcus);
    if (analysis->tiles.isNull())
        return Verdict::OutOfMemory;
    if (file.info()->num_components == 1 && !allGrey(analysis->tiles))
        return Verdict::ColourOnGrey;
    return Verdict::Applies;
}

Verdict analyseGuarded(const QImage& edited, const JpegPatchWriter::OpenedRows& asOpened, const PhotoSource& source,
    const QString& fileName, Analysis* analysis)
{
    try {
        return analyse(edited, asOpened, source, fileName, analysis);
    } catch (const std::bad_alloc&) {
        return Verdict::OutOfMemory;
    }
}

// The source's coefficients with the chosen MCUs coded anew, as a JPEG file in
// *file; the verdict tells why not.
Verdict transcode(Analysis* analysis, QByteArray* file)
{
    JpegCoefficients& source = *analysis->coefficients;
    if (!source.readCoefficients() || source.warnings() > 0)
        return Verdict::DamagedSource;
    if (!analysis->mcus.empty()) {
        QByteArray coded;
        JpegTileEncoder encoder;
        if (!encoder.encode(analysis->tiles, source.info(), &coded))
            return Verdict::OutOfMemory;
        JpegCoefficients tiles;
        if (!tiles.readHeader(coded) || !tiles.readCoefficients() || !source.replaceMcus(&tiles, analysis->mcus))
            return Verdict::OutOfMemory;
    }
    return source.write(file) ? Verdict::Applies : Verdict::OutOfMemory;
}

Verdict transcodeGuarded(Analysis* analysis, QByteArray* file)
{
    try {
        return transcode(analysis, file);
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
    Analysis analysis;
    return analyseGuarded(edited, asOpened, source, fileName, &analysis);
}

bool JpegPatchWriter::write(const QImage& edited, const QImage& asOpened, const PhotoSource& source,
    const QString& fileName, int quality, const PhotoMetadata& metadata, bool wasIndexed8, PhotoSource* saved,
    Verdict* verdict)
{
    OpenedRows rows;
    const Verdict fits = rowsOf(edited, asOpened, &rows);
    if (fits == Verdict::Applies)
        return write(edited, rows, source, fileName, quality, metadata, wasIndexed8, saved, verdict);
    if (verdict)
        *verdict = fits;
    if (saved)
        *saved = source;
    return PhotoWriter::write(edited, fileName, quality, metadata, wasIndexed8);
}

bool JpegPatchWriter::write(const QImage& edited, const OpenedRows& asOpened, const PhotoSource& source,
    const QString& fileName, int quality, const PhotoMetadata& metadata, bool wasIndexed8, PhotoSource* saved,
    Verdict* verdict)
{
    Analysis analysis;
    QByteArray data;
    Verdict found = analyseGuarded(edited, asOpened, source, fileName, &analysis);
    if (found == Verdict::Applies)
        found = transcodeGuarded(&analysis, &data);
    if (verdict)
        *verdict = found;
    if (found != Verdict::Applies) {
        if (saved)
            *saved = source;
        return PhotoWriter::write(edited, fileName, quality, metadata, wasIndexed8);
    }
    try {
        // The source's content, coefficients and tiles are no longer needed.
        analysis.content = QByteArray();
        analysis.coefficients.reset();
        analysis.tiles = QImage();
        PhotoMetadata kept = metadata;
        if (analysis.mapping.angle() != 0)
            kept.setOrientation(source.orientation());
        kept.writeInto(&data);
        if (!PhotoWriter::replaceFile(fileName, data))
            return false;
        if (saved) {
            *saved = PhotoSource::written(fileName, data);
            saved->setOrientation(source.orientation());
            saved->setRecodedMcus(QVector<int>(analysis.mcus.begin(), analysis.mcus.end()));
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
