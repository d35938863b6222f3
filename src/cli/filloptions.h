#pragma once

#include "fillmethod.h"

#include <QLine>
#include <QString>
#include <QStringList>
#include <QVector>

// The command line of vellify-fill, in one of three forms:
//
//   vellify-fill --mask MASK [--donor DONOR] [--guide X1,Y1,X2,Y2]... [--method M] [--quality N] [--variant N]
//                [--quiet] INPUT OUTPUT
//   vellify-fill --mask MASK [--donor DONOR] [--guide ...]... --output-dir DIR [--suffix TEXT] [batch options] INPUT...
//   vellify-fill --batch LIST [--output-dir DIR] [--guide ...]... [batch options]
//
// with the batch options --jobs N, --skip-existing, --method M, --quality N,
// --variant N and --quiet.
class FillOptions {
public:
    enum class Form {
        OnePhoto, // INPUT OUTPUT
        SharedMask, // every INPUT (file or folder) with the same MASK into DIR
        List // the photos, masks and outputs of LIST
    };

    Form form = Form::OnePhoto;
    QStringList inputs; // OnePhoto: exactly one
    QString output; // OnePhoto only
    QString mask; // empty for List
    QString donor;
    QVector<QLine> guides;
    int quality = 85;
    // No --quality: a JPEG keeps its unchanged blocks.
    bool keepUnchangedJpegAreas = true;
    // Which fill: 0 the usual one, N the program's N-th "Try Another Fill".
    int variant = 0;
    // --method detailed or classic.
    FillMethod method = FillMethod::Classic;
    bool quiet = false;
    bool help = false;

    QString list; // List: a file, or "-" for standard input
    QString outputDir; // SharedMask: required; List: where relative OUTPUTs are taken from
    QString suffix; // SharedMask: inserted before each output's extension
    int jobs = 0; // photos at once; 0 until parsed, then at least 1
    bool skipExisting = false;

    static QString usage();

    // Reads the command line (program name first). False with a one-line
    // *error when it is not a valid call.
    static bool parse(const QStringList& arguments, FillOptions* options, QString* error);
};
