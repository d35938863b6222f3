#pragma once

#include "fillengine.h"
#include "fillselection.h"
#include "photojob.h"
#include "photooutcome.h"

#include <QLine>
#include <QVector>

#include <functional>
#include <memory>

// One photo's work in vellify-fill, the same for a single call and for every
// photo of a batch: read INPUT upright with its metadata, fill its selection,
// write OUTPUT in the format its suffix names with the metadata. OUTPUT is
// replaced only once it has been written completely; when anything fails it is
// neither created nor touched. Any thread; photos may be filled at the same
// time on several threads.
class PhotoFill {
public:
    // Runs the engine on a fill's input: runFill() with the caller's cancel
    // flag and progress counters.
    using FillRunner = std::function<FillOutput(const FillInput&)>;

    // Peak memory of one photo's fill per photo pixel, its selection layers
    // included; see peakBytes().
    static constexpr qint64 PeakBytesPerPixel = 64;

    // quality is handed to the JPEG encoder. keepUnchangedJpegAreas: a JPEG
    // photo written to a JPEG file keeps the compressed data of the blocks
    // the fill left unchanged (JpegPatchWriter), and quality then serves only
    // where that cannot be done. With shared, every photo is filled with that
    // selection and one of another size is skipped; without it, each job
    // names its own selection pictures.
    // variant: 0 the usual fill, N the program's N-th "Try Another Fill";
    // method: how every photo is filled.
    PhotoFill(QVector<QLine> guides, int variant, FillMethod method, int quality, bool keepUnchangedJpegAreas,
        std::shared_ptr<const FillSelection> shared = nullptr);

    // Fills job.input into job.output. Failed with a one-line message on any
    // error (unreadable or unwritable file, a selection picture of another
    // size, empty selection, short memory); Interrupted when runFill reports
    // a cancelled run, and then nothing is written.
    PhotoOutcome fill(const PhotoJob& job, const FillRunner& runFill) const;

    // The most memory filling the photo input may take, estimated from the
    // size its file declares: 0 when that cannot be read (the fill then fails
    // before it needs any).
    static qint64 peakBytes(const QString& input);

private:
    PhotoOutcome fillOrThrow(const PhotoJob& job, const FillRunner& runFill) const;

    QVector<QLine> guides;
    int variant;
    FillMethod method;
    int quality;
    bool keepUnchangedJpegAreas;
    std::shared_ptr<const FillSelection> shared;
};
