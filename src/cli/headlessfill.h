#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The vellify-fill command: removes the selected object from photos without a
// window, reading, filling and writing exactly as the program does; one photo
// (INPUT OUTPUT), many photos with one selection (--output-dir), or a list of
// photos with their own (--batch). FillOptions describes the command line,
// PhotoFill one photo's work, BatchScheduler and BatchReport how a batch runs
// and what it tells.
//
// MASK and DONOR are pictures of the upright photo's size; a pixel is set when
// its alpha and its colour are not 0. Without DONOR the donor area is the
// default one around each selected object. An OUTPUT is replaced only once it
// has been written completely; on any error it is neither created nor touched.
class HeadlessFill {
public:
    enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

    static QString usage();

    // Runs the command; errors go to errors, one line each, and a batch's
    // summary to out. showProgress draws a progress bar (one photo) or line
    // (a batch) on errors while photos are filled. While a batch runs, Ctrl+C
    // and SIGTERM stop it as StopSignal describes.
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& errors, bool showProgress);
};
