/*
 * Runs complete fills and checks properties of the result instead of comparing with stored
 * pictures: repeatability, which pixels change, and where their colours come from. A test builds a
 * FillInput from a photo, a mask with its rectangle, a donor layer and sometimes a guide, then
 * passes it to fill(), which calls the engine. The output region has the size of maskRect, so its
 * coordinates are shifted by maskRect.topLeft() to reach the matching photo pixel. isHole() tells
 * which of these pixels the fill may change. The tests share no state.
 */
#include "defaultdonor.h"
#include "fillengine.h"
#include "fillimages.h"
#include "fillmethod.h"
#include "testenvironment.h"

#include <QtTest>

#include <opencv2/core.hpp>

#include <unordered_set>

using namespace testsupport;

namespace {

// Supplies the flag and counters that runFill() takes by reference; the counts are dropped. The
// flag keeps its value throughout, so a cancelled run is cancelled before it starts.
FillOutput fill(const FillInput& input, bool cancelled = false)
{
    const std::atomic<bool> cancel(cancelled);
    std::atomic<int> levelsDone(0);
    std::atomic<int> levelProgress(0);
    return runFill(input, cancel, levelsDone, levelProgress);
}

// The cat with the fixture mask and its default donor area, filled the detailed way.
FillInput catInput()
{
    FillInput input;
    input.method = FillMethod::Detailed;
    input.photo = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")).convertToFormat(QImage::Format_RGB32);
    // Converted to ARGB32 so that pixel() returns the full word with alpha. The selection takes
    // only pixels exactly equal to MaskWord, not similar reds.
    const QImage stored
        = QImage(testsupport::fixture("mask_cat_451x300_rgba_red.png")).convertToFormat(QImage::Format_ARGB32);
    input.mask = emptyLayer(input.photo.size());
    input.maskRect = select(&input.mask, [&](int x, int y) { return stored.pixel(x, y) == LayerPixels::MaskWord; });
    input.donor = emptyLayer(input.photo.size());
    // Comes last, because the default donor area is worked out from the finished mask and its
    // rectangle.
    paintDefaultDonor(&input.donor, input.mask, input.maskRect);
    return input;
}

// Noise of random colours, so that a colour tells the pixel it came from.
QImage noisePhoto(const QSize& size)
{
    QImage photo(size, QImage::Format_RGB32);
    // The fixed seed gives the same photo on each run. The upper bound of uniform() is exclusive,
    // so colours run from 0 to 0xFFFFFF, and the alpha byte is then set to opaque.
    cv::RNG random(12345);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            photo.setPixel(x, y, 0xFF000000 | random.uniform(0, 1 << 24));
    }
    return photo;
}

// A hole is selected and not donor area; where the two layers overlap, donor wins. Coordinates are
// those of the photo, not of the output region.
bool isHole(const FillInput& input, int x, int y)
{
    return input.mask.pixel(x, y) != 0 && input.donor.pixel(x, y) == 0;
}

}

class TestDetailedFill : public QObject {
    Q_OBJECT

private slots:
    void methodNames_Should_RoundTrip();
    void detailed_Should_BeRepeatable_With_OrWithoutSecondThread();
    void detailed_Should_ChangeOnlyHolePixels();
    void detailed_Should_CopyOnlyFromTheDonorArea();
    void detailed_Should_LeaveThePhoto_When_Cancelled();
    void detailed_Should_GiveOtherFillsForOtherVariants();
    void detailed_Should_KeepEachSideOfAGuideLine();
};

void TestDetailedFill::methodNames_Should_RoundTrip()
{
    for (const FillMethod method : { FillMethod::Classic, FillMethod::Detailed })
        QCOMPARE(fillMethodFromName(fillMethodName(method)), method);
    // A name is also accepted with a capital letter. An unknown one gives an empty result and not
    // a default, which leaves the choice of a fallback to the caller.
    QCOMPARE(fillMethodFromName(QStringLiteral("Detailed")), FillMethod::Detailed);
    QVERIFY(!fillMethodFromName(QStringLiteral("smooth")));
    // A new FillInput is set to Classic, so each test of the detailed method has to set the method
    // itself.
    QCOMPARE(FillInput().method, FillMethod::Classic);
}

void TestDetailedFill::detailed_Should_BeRepeatable_With_OrWithoutSecondThread()
{
    FillInput input = catInput();
    const FillOutput first = fill(input);
    const FillOutput second = fill(input);
    // The second thread may change the speed but not a single pixel, so the result must not depend
    // on the timing of the threads.
    input.secondThread = false;
    const FillOutput oneThread = fill(input);
    input.method = FillMethod::Classic;
    const FillOutput classic = fill(input);

    // Two runs that both failed could have equal regions too, so the status is checked before the
    // regions are compared.
    QCOMPARE(first.status, FillStatus::Filled);
    QCOMPARE(second.region, first.region);
    QCOMPARE(oneThread.region, first.region);
    QVERIFY2(classic.region != first.region, "the detailed method must not be the classic one");
}

void TestDetailedFill::detailed_Should_ChangeOnlyHolePixels()
{
    FillInput input = catInput();
    // Some of the selection is also donor area: those pixels are not holes and keep their words.
    for (int y = input.maskRect.top(); y < input.maskRect.top() + 10; ++y) {
        // QRect::right() is the last column inside the rectangle, left() + width() - 1, hence the
        // <=. The loops turn the top ten rows of the rectangle into donor area.
        for (int x = input.maskRect.left(); x <= input.maskRect.right(); ++x)
            input.donor.setPixel(x, y, LayerPixels::DonorWord);
    }

    const FillOutput output = fill(input);

    QCOMPARE(output.status, FillStatus::Filled);
    QCOMPARE(output.regionRect, input.maskRect);
    int changed = 0;
    for (int y = 0; y < input.maskRect.height(); ++y) {
        for (int x = 0; x < input.maskRect.width(); ++x) {
            const QPoint p = input.maskRect.topLeft() + QPoint(x, y);
            const QRgb word = output.region.pixel(x, y);
            if (!isHole(input, p.x(), p.y()))
                QCOMPARE(word, input.photo.pixel(p));
            // A hole may receive its old colour by chance, so single holes are not required to
            // change, only at least one of them. Other pixels cannot add to the count, as the
            // comparison above has already ended the test if one differs.
            changed += word != input.photo.pixel(p) ? 1 : 0;
        }
    }
    QVERIFY2(changed > 0, "the fill must change the holes");
}

void TestDetailedFill::detailed_Should_CopyOnlyFromTheDonorArea()
{
    FillInput input;
    input.method = FillMethod::Detailed;
    input.photo = noisePhoto(QSize(300, 200));
    input.mask = emptyLayer(input.photo.size());
    // A disc of radius 60 around (100, 100). The comparison is strict, so it spans 41 to 159 both
    // ways: 59 * 59 is 3481, but 60 * 60 is 3600 and left out. The donor strip starts at x = 190,
    // which leaves 30 columns between them.
    input.maskRect
        = select(&input.mask, [](int x, int y) { return (x - 100) * (x - 100) + (y - 100) * (y - 100) < 3600; });
    // A donor strip apart from the selection, with known pixels all around both.
    input.donor = emptyLayer(input.photo.size());
    const QRect donorRect(190, 40, 60, 120);
    std::unordered_set<QRgb> donorColours;
    for (int y = donorRect.top(); y <= donorRect.bottom(); ++y) {
        for (int x = donorRect.left(); x <= donorRect.right(); ++x) {
            input.donor.setPixel(x, y, LayerPixels::DonorWord);
            donorColours.insert(input.photo.pixel(x, y));
        }
    }
    // Guards the test's own set-up: with a much smaller disc the fill would have too few levels,
    // and the checks below would no longer cover the steps between them.
    QVERIFY2(fillLevelCount(input.maskRect) >= 3, "the test needs levels between the coarsest and the finest");

    input.recordSources = true;

    const FillOutput output = fill(input);

    QCOMPARE(output.status, FillStatus::Filled);
    for (int y = 0; y < input.maskRect.height(); ++y) {
        for (int x = 0; x < input.maskRect.width(); ++x) {
            const QPoint p = input.maskRect.topLeft() + QPoint(x, y);
            if (!isHole(input, p.x(), p.y()))
                continue;
            QVERIFY2(
                donorColours.count(output.region.pixel(x, y)) == 1, "a hole took a colour from outside the donor area");
            // Sources are stored row by row over maskRect but hold photo positions. With a width
            // of 119, the pixel (5, 2) is at 5 + 2 * 119 = 243. Random colours can repeat, so the
            // colour check alone does not prove the place; the recorded position does.
            const QPoint source = output.sources[size_t(x) + size_t(y) * size_t(input.maskRect.width())];
            QVERIFY2(donorRect.contains(source), "a hole's source lies outside the donor area");
            QCOMPARE(output.region.pixel(x, y), input.photo.pixel(source));
        }
    }
}

void TestDetailedFill::detailed_Should_LeaveThePhoto_When_Cancelled()
{
    const FillInput input = catInput();
    // copy() duplicates the pixels instead of sharing them, so a write into the input's own buffer
    // would show up in the comparison below.
    const QImage photo = input.photo.copy();

    const FillOutput output = fill(input, true);

    QCOMPARE(output.status, FillStatus::Cancelled);
    // A cancelled run hands back no region at all, not a half-filled one.
    QVERIFY(output.region.isNull());
    QCOMPARE(input.photo, photo);
}

void TestDetailedFill::detailed_Should_GiveOtherFillsForOtherVariants()
{
    FillInput input = catInput();
    const FillOutput first = fill(input);
    input.variant = 1;
    const FillOutput other = fill(input);
    // Runs variant 1 twice, because a fill that was merely random would also differ from variant
    // 0.
    const FillOutput otherAgain = fill(input);

    QCOMPARE(other.status, FillStatus::Filled);
    QVERIFY2(other.region != first.region, "variant 1 must fill otherwise than variant 0");
    QCOMPARE(otherAgain.region, other.region);
}

void TestDetailedFill::detailed_Should_KeepEachSideOfAGuideLine()
{
    // The same noise on both sides, a hole across the middle and a guide
    // layer of two colours split at x = 160: only the guide lines tell the
    // sides apart, and each side of the hole must be copied from its own.
    FillInput input;
    input.method = FillMethod::Detailed;
    const QSize size(320, 200);
    input.photo = noisePhoto(size);
    input.guide = QImage(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            input.guide.setPixel(x, y, x < 160 ? 0xFF0000FF : 0xFFFFFF00);
    }
    input.mask = emptyLayer(size);
    // Selects x from 111 to 209 and y from 61 to 139, which is 99 by 79 pixels. Column 160 belongs
    // to the right side, so 49 columns lie left of the split and 50 right of it.
    input.maskRect = select(&input.mask, [](int x, int y) { return std::abs(x - 160) < 50 && std::abs(y - 100) < 40; });
    input.donor = emptyLayer(size);
    paintDefaultDonor(&input.donor, input.mask, input.maskRect);
    input.guideLineCount = 1;
    input.recordSources = true;

    const FillOutput output = fill(input);

    QCOMPARE(output.status, FillStatus::Filled);
    int holes = 0;
    int ownSide = 0;
    for (int y = 0; y < input.maskRect.height(); ++y) {
        for (int x = 0; x < input.maskRect.width(); ++x) {
            const QPoint p = input.maskRect.topLeft() + QPoint(x, y);
            if (!isHole(input, p.x(), p.y()))
                continue;
            const QPoint source = output.sources[size_t(x) + size_t(y) * size_t(input.maskRect.width())];
            ++holes;
            // Counts a hole when it and its source lie on the same side of x = 160, whichever side
            // that is.
            ownSide += (source.x() < 160) == (p.x() < 160) ? 1 : 0;
        }
    }
    // Multiplies before dividing, since 95 / 100 alone would be 0 in integers. If all 7821
    // selected pixels are holes, at least 7429 have to come from their own side.
    QVERIFY2(ownSide >= holes * 95 / 100,
        qPrintable(QStringLiteral("%1 of %2 copied from their own side").arg(ownSide).arg(holes)));
}

// No widgets are used, so the test runs with a QCoreApplication and needs no display; QImage works
// without one.
QTEST_GUILESS_MAIN(TestDetailedFill)
#include "test_detailedfill.moc"
