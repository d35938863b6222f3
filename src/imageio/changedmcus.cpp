/*
 * Narrows the comparison from whole rows to runs to single pixels, and flags the MCU of each pixel
 * whose colour differs. The flags are turned into indices only at the end, so an index appears
 * once however many of its pixels changed.
 */
#include "changedmcus.h"

#include "uprightmapping.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace {

// Pixels compared at once before single pixels are looked at: most rows, and
// most of a changed row, are equal.
constexpr int Run = 16;

bool sameColour(QRgb a, QRgb b)
{
    return ((a ^ b) & 0x00FFFFFFu) == 0;
}

}

bool ChangedMcus::find(const QImage& edited, const Rows& asOpened, const UprightMapping& mapping, int mcuWidth,
    int mcuHeight, std::vector<int>* mcus)
{
    const QSize file = mapping.fileSize();
    // Rounded up to count a partly filled MCU at the edge: 100 pixels at 16 per MCU give 115 / 16
    // = 7 columns.
    const int columns = (file.width() + mcuWidth - 1) / mcuWidth;
    const int rows = (file.height() + mcuHeight - 1) / mcuHeight;
    std::vector<char> changed(size_t(columns) * size_t(rows), 0);
    const int width = edited.width();
    for (int y = 0; y < edited.height(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(edited.constScanLine(y));
        const QRgb* before = asOpened(y);
        // *mcus is still as the caller left it here.
        if (!before)
            return false;
        if (std::memcmp(now, before, size_t(width) * sizeof(QRgb)) == 0)
            continue;
        for (int start = 0; start < width; start += Run) {
            const int end = std::min(start + Run, width);
            if (std::memcmp(now + start, before + start, size_t(end - start) * sizeof(QRgb)) == 0)
                continue;
            for (int x = start; x < end; ++x) {
                if (sameColour(now[x], before[x]))
                    continue;
                const QPoint p = mapping.toFile(x, y);
                // With 7 columns of 16 x 16 MCUs, file pixel (40, 20) flags 1 * 7 + 2 = 9.
                changed[size_t(p.y() / mcuHeight) * size_t(columns) + size_t(p.x() / mcuWidth)] = 1;
            }
        }
    }
    mcus->clear();
    for (size_t i = 0; i < changed.size(); ++i) {
        if (changed[i])
            mcus->push_back(int(i));
    }
    return true;
}
