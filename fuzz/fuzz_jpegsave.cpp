// Opens any bytes as a photo as the program and vellify-fill do, edits a
// square of it that the input's checksum places, and saves it to a JPEG file
// with the save that keeps the unchanged blocks of a JPEG source (for any
// other source it takes the ordinary save). The save must succeed, and the
// file must open again as a photo of the edited one's size.

#include "fuzzinput.h"
#include "imagedecoder.h"
#include "jpegpatchwriter.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// The photo with the square of side 24 at a place drawn from seed inverted:
// a few MCUs changed, at an edge as often as inside.
QImage edited(const QImage& photo, quint16 seed)
{
    QImage result = photo.copy();
    if (result.isNull())
        return result;
    const int left = seed % photo.width();
    const int top = (seed >> 4) % photo.height();
    for (int y = top; y < std::min(top + 24, photo.height()); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = left; x < std::min(left + 24, photo.width()); ++x)
            row[x] ^= 0x00FFFFFFu;
    }
    return result;
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzinput::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzinput::fileWith(data, size);
    const QSize promised = ImageDecoder(path).size();
    if (!promised.isValid() || !fuzzinput::isSmall(promised))
        return 0;
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    PhotoSource source;
    if (!PhotoReader::read(path, &photo, &metadata, &wasIndexed8, &source))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QImage changed = edited(photo, qChecksum(bytes.constData(), uint(bytes.size())));
    if (changed.isNull())
        return 0;

    static QTemporaryDir folder;
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("saved.jpg"));
    if (!JpegPatchWriter::write(changed, photo, source, saved, 85, metadata, wasIndexed8))
        fuzzinput::fail("a photo that was read could not be saved as JPEG");
    QImage reopened;
    PhotoMetadata reopenedMetadata;
    bool reopenedIndexed8 = false;
    if (!PhotoReader::read(saved, &reopened, &reopenedMetadata, &reopenedIndexed8))
        fuzzinput::fail("the saved JPEG does not open");
    if (reopened.size() != changed.size())
        fuzzinput::fail("the saved JPEG opens at another size than the photo saved");
    return 0;
}
