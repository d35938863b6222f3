#pragma once

#include "photojob.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The photos of a run that fills every INPUT with one shared selection: an
// INPUT file as it is, a folder's photos (its files in a format ImageDecoder
// opens; hidden files and subfolders left out) in name order. Each is written
// to the output folder under its own name, with the suffix inserted before
// the extension.
class InputPhotos {
public:
    // A file of an INPUT folder that is not filled, and why: to be reported
    // and counted as skipped.
    struct Skipped {
        QString file;
        QString reason;
    };

    // Appends a job for each photo to *jobs, leaving out the files of
    // leftOut (the selection pictures, which may sit among the photos), and
    // the other files of INPUT folders to *skipped: empty ones and those in
    // no format the program opens ("not a photo"), and those whose name the
    // system's encoding cannot hold (NameBytes), which cannot be opened by
    // their name.
    // False with a one-line *error when an INPUT folder holds no photo.
    static bool collect(const QStringList& inputs, const QString& outputDir, const QString& suffix,
        const QStringList& leftOut, QVector<PhotoJob>* jobs, QVector<Skipped>* skipped, QString* error);

    // "IMG_0001.JPG" with suffix "-clean" gives "IMG_0001-clean.JPG".
    static QString outputName(const QString& input, const QString& suffix);
};
