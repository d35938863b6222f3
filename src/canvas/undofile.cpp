#include "undofile.h"

#include "layerpixels.h"
#include "scribblearea.h"

#include <QImage>
#include <QTemporaryFile>

namespace undofile {

namespace {

    // A layer piece holds only the three layer words; as an 8-bit palette image it
    // reads back word for word and encodes several times faster than 32-bit ARGB.
    // Anything else (a photo piece, a loaded mask with other words) stays as it is.
    QImage compactLayerPiece(const QImage& piece)
    {
        if (piece.format() != QImage::Format_ARGB32)
            return piece;
        QImage indexed(piece.size(), QImage::Format_Indexed8);
        if (indexed.isNull())
            return piece;
        indexed.setColorTable({ 0u, LayerPixels::MaskWord, LayerPixels::DonorWord });
        for (int y = 0; y < piece.height(); ++y) {
            const auto* words = reinterpret_cast<const QRgb*>(piece.constScanLine(y));
            uchar* indices = indexed.scanLine(y);
            for (int x = 0; x < piece.width(); ++x) {
                if (words[x] == 0)
                    indices[x] = 0;
                else if (words[x] == LayerPixels::MaskWord)
                    indices[x] = 1;
                else if (words[x] == LayerPixels::DonorWord)
                    indices[x] = 2;
                else
                    return piece;
            }
        }
        return indexed;
    }

}

// Undo data is read back by this program only: zlib's fastest level (Qt maps
// quality 80 to it) writes a photo piece five times faster than the default
// level, for about a fifth more bytes; the pixels read back are the same.
constexpr int FastPngQuality = 80;

namespace {

    // A piece whose file could not be written (a full or unwritable temporary
    // folder) is kept in memory instead: a step in the history must always be
    // one that undo and redo can carry out.
    class PieceInMemory : public QTemporaryFile {
    public:
        explicit PieceInMemory(const QImage& piece)
            : piece(piece)
        {
        }

        const QImage piece;
    };

}

QTemporaryFile* store(ScribbleArea* area, const QImage& piece)
{
    auto* file = new QTemporaryFile;
    // flush() makes a failed write of the last buffered bytes visible now.
    const bool written = !piece.isNull() && file->open() && compactLayerPiece(piece).save(file, "PNG", FastPngQuality)
        && file->flush() && file->reset();
    if (written)
        return file;
    delete file;
    emit area->undoDataFailed();
    // A null piece (memory ran out) holds no image, and a later restore fails.
    return new PieceInMemory(piece);
}

bool restore(ScribbleArea* area, QTemporaryFile* file, QImage* target, const QRect& r)
{
    if (!file)
        return false;
    QImage piece;
    if (const auto* kept = dynamic_cast<const PieceInMemory*>(file))
        piece = kept->piece;
    const bool loaded = !piece.isNull() || (file->isOpen() && piece.load(file, "PNG"));
    if (file->isOpen())
        file->reset();
    if (!loaded || piece.width() < r.width() || piece.height() < r.height()) {
        emit area->undoDataFailed();
        return false;
    }
    ScribbleArea::pasteImage(target, piece, r);
    return true;
}

}
