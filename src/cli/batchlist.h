#pragma once

#include "photojob.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The list of a --batch run, UTF-8 text with one photo a line:
//
//   INPUT<TAB>MASK<TAB>OUTPUT[<TAB>DONOR]
//
// Blank lines and lines whose first character that is not a space is "#" are
// left out; a line may end in CR LF. Relative paths are taken from the list's
// folder, except that a relative OUTPUT is taken from the output folder when
// one is given.
class BatchList {
public:
    // Reads the list file list, or standard input when list is "-" (its
    // relative paths are then taken from the current folder), and appends its
    // jobs to *jobs. outputDir may be empty. False with a one-line *error when
    // the list cannot be read or a line is not of the form above; *jobs is
    // then unchanged.
    static bool read(const QString& list, const QString& outputDir, QVector<PhotoJob>* jobs, QString* error);

    // The jobs of content, a list named name in messages whose relative paths
    // are taken from folder (as they stand when folder is empty).
    static bool parse(const QByteArray& content, const QString& name, const QString& folder, const QString& outputDir,
        QVector<PhotoJob>* jobs, QString* error);
};
