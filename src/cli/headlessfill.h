#pragma once

#include <QLine>
#include <QString>
#include <QStringList>
#include <QVector>

class QTextStream;

// The vellify-fill command: removes the selected object from a photo without a
// window, reading, filling and writing exactly as the program does.
//
//   vellify-fill --mask MASK [--donor DONOR] [--guide X1,Y1,X2,Y2]... [--quality N] [--variant N]
//                [--quiet] INPUT OUTPUT
//
// MASK and DONOR are pictures of the upright photo's size; a pixel is set when
// its alpha and its colour are not 0. Without DONOR the donor area is the
// default one around each selected object. A JPEG INPUT written to a JPEG
// OUTPUT keeps the compressed data of every block the fill left unchanged
// (JpegPatchWriter) unless --quality asks for a whole new encoding. OUTPUT is
// replaced only once it has been written completely; on any error it is
// neither created nor touched.
class HeadlessFill {
public:
    enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

    struct Options {
        QString input;
        QString output;
        QString mask;
        QString donor;
        QVector<QLine> guides;
        int quality = 85;
        // No --quality: a JPEG keeps its unchanged blocks.
        bool keepUnchangedJpegAreas = true;
        // Which fill: 0 the usual one, N the program's N-th "Try Another Fill".
        int variant = 0;
        bool quiet = false;
        bool help = false;
    };

    static QString usage();

    // Reads the command line (program name first). False with a one-line
    // *error when it is not a valid call.
    static bool parse(const QStringList& arguments, Options* options, QString* error);

    // Runs the command; errors go to errors as one line. showProgress draws a
    // progress bar on errors while the fill runs.
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& errors, bool showProgress);
};
