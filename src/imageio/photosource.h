#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The file a photo was read from, as it was when it was read: its path, size,
// modification time and a digest of its content, and the Exif orientation by
// which its pixels were turned upright. A later save compares it with the file
// on disk to know whether the file still holds exactly the photo as opened.
// A null source (a pasted photo, a file that changed while it was read) never
// matches. A plain value; no widgets.
//
// After a save that kept the unchanged parts of a JPEG (JpegPatchWriter), the
// written file becomes the source, together with the MCUs that save coded
// anew: their coefficients there no longer stand for the photo as opened, so
// the next save codes them anew again.
class PhotoSource {
public:
    PhotoSource();

    // fileName as it is now: its content is read once for the digest. Null
    // when the file cannot be read or memory is short.
    static PhotoSource record(const QString& fileName);
    // fileName just written with content (no read; the time is taken now).
    static PhotoSource written(const QString& fileName, const QByteArray& content);

    bool isNull() const;
    // Absolute path of the file.
    QString fileName() const;
    qint64 size() const;

    // The Exif orientation the file had when the photo was read (its first
    // component as PhotoMetadata::orientation() gives it), NoOrientation when
    // it had none or its metadata could not be read.
    int orientation() const;
    void setOrientation(int orientation);

    // Row-major indices, ascending, of the MCUs of the file that an earlier
    // save coded anew; empty for a file as the user opened it.
    QVector<int> recodedMcus() const;
    void setRecodedMcus(const QVector<int>& mcus);

    // True when the file still has the recorded size and modification time:
    // a quick test that needs no read.
    bool isUnchangedOnDisk() const;
    // True when content, read from the file, is byte for byte the recorded one
    // (same size and digest).
    bool matches(const QByteArray& content) const;

private:
    QString path;
    qint64 byteCount;
    QDateTime modified;
    QByteArray digest;
    int fileOrientation;
    QVector<int> recoded;
};
