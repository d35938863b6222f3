#pragma once

#include "fillengine.h"
#include "fillinput.h"
#include "maskfile.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// The layers a fill reads besides the photo, made from the command's selection
// pictures as the program's tools would have painted them: the mask layer, the
// donor layer (the picture's, or the default area around each selected
// object) and the guide lines, whose colours are painted for each photo.
//
// A selection picture is of the upright photo's size; a pixel is set when its
// alpha and its colour are not 0. Once made, a selection is only read, so one
// of them may serve fills on several threads at once.
class FillSelection {
public:
    // The selection for a photo of photoSize from the pictures maskPath and,
    // unless empty, donorPath; guides are in photo pixels and clamped into it.
    // variant: 0 the usual fill, N the program's N-th "Try Another Fill".
    // Throws FillFailure with a one-line reason when a picture cannot be read
    // or is of another size, when nothing is selected, when there is no donor
    // pixel, or when memory is short.
    static FillSelection read(const QString& maskPath, const QString& donorPath, const QVector<QLine>& guides,
        int variant, const QSize& photoSize);

    // A selection picture (mask or donor) as read before the photo's size is
    // known, for example on a thread beside the photo's decoding.
    struct Picture {
        MaskFile::ReadResult result = MaskFile::ReadResult::Unreadable;
        QImage words;
        QSize declared;
    };

    // The picture at path as 32-bit ARGB words. One whose header declares
    // more than maxPixels is refused by its header, so that a huge file is
    // never decoded; its declared size is still given.
    static Picture readPicture(const QString& path, qint64 maxPixels);

    // read() from pictures already read with readPicture(); donorPicture is
    // not looked at when donorPath is empty.
    static FillSelection fromPictures(const QString& maskPath, Picture maskPicture, const QString& donorPath,
        Picture donorPicture, const QVector<QLine>& guides, int variant, const QSize& photoSize);

    // read() for photos of the size of the mask picture itself, for a run
    // that fills many photos with one selection.
    static FillSelection readForMaskSize(
        const QString& maskPath, const QString& donorPath, const QVector<QLine>& guides, int variant);

    // The upright photo size the layers are made for.
    QSize size() const;
    QString maskPath() const;

    // The fill's input for photo, which is of size(), its guide colours
    // painted for it. Throws FillFailure when memory is short for them.
    FillInput inputFor(const QImage& photo, const FillRunOptions& options) const;

private:
    QString maskFile;
    QImage mask;
    QImage donor;
    QRect maskRect;
    QRect donorRect;
    QVector<QLine> guideLines; // clamped into the photo
    int variant = 0;
};
