// One fill of a photo's selection by the engine, with the method asked for,
// for the quality benchmark (bench/quality-bench.sh): the photo and a mask
// picture (a pixel is selected where any channel is above 0), the default
// donor area around the selection as the program computes it, the result
// written as a PNG of the whole photo, and the engine's time printed as the
// median of the runs, in milliseconds. Every run's pixels must equal the
// first run's, or the benchmark fails.
//
//   bench_fillquality classic|detailed PHOTO MASK RESULT.png [--runs N]  (default 1)

#include "benchtiming.h"
#include "defaultdonor.h"
#include "fillengine.h"
#include "fillmethod.h"

#include <QCoreApplication>
#include <QImage>
#include <QTextStream>

#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// The mask layer: 0xFFFF0000 where the picture has any channel above 0.
QImage maskLayerOf(const QImage& picture, QRect* maskRect)
{
    QImage mask(picture.size(), QImage::Format_ARGB32);
    mask.fill(0);
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if ((in[x] & 0x00FFFFFF) == 0)
                continue;
            out[x] = 0xFFFF0000;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    *maskRect = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    return mask;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 5 || !fillMethodFromName(args[1])) {
        out << "usage: bench_fillquality classic|detailed PHOTO MASK RESULT.png [--runs N]\n";
        return 2;
    }
    const int runs = args.size() >= 7 && args[5] == QLatin1String("--runs") ? std::max(1, args[6].toInt()) : 1;

    FillInput input;
    input.method = *fillMethodFromName(args[1]);
    input.photo = QImage(args[2]).convertToFormat(QImage::Format_RGB32);
    const QImage picture(args[3]);
    if (input.photo.isNull() || picture.size() != input.photo.size()) {
        out << "cannot read the photo, or the mask is not of its size\n";
        return 1;
    }
    input.mask = maskLayerOf(picture, &input.maskRect);
    input.donor = QImage(input.photo.size(), QImage::Format_ARGB32);
    input.donor.fill(0);
    paintDefaultDonorOnClearLayer(&input.donor, input.mask, input.maskRect);

    const std::atomic<bool> cancel(false);
    std::vector<double> times;
    QImage first;
    for (int run = 0; run < runs; ++run) {
        std::atomic<int> levelsDone(0);
        std::atomic<int> levelProgress(0);
        FillOutput output;
        times.push_back(bench::timed([&] { output = runFill(input, cancel, levelsDone, levelProgress); }));
        if (output.status != FillStatus::Filled) {
            out << "the fill did not finish\n";
            return 1;
        }
        if (run == 0)
            first = output.region;
        else if (output.region != first) {
            out << "run " << run + 1 << " differs from the first\n";
            return 1;
        }
    }
    QImage result = input.photo.copy();
    for (int y = 0; y < first.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(first.constScanLine(y)), first.width(),
            reinterpret_cast<QRgb*>(result.scanLine(input.maskRect.top() + y)) + input.maskRect.left());
    if (!result.save(args[4])) {
        out << "cannot write " << args[4] << '\n';
        return 1;
    }
    out << "ms " << bench::median(times) << '\n';
    return 0;
}
