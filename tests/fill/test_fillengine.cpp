/*
 * Runs the fill engine on small photos and checks its pixels, its status, its progress counters
 * and what it leaves untouched. Most tests build a FillInput with catInput or gradientInput,
 * change one setting and pass it to fill, which calls runFill with fresh counters and returns the
 * outcome as a Run. Expected pixels come from a stored reference image, from a second run with
 * another setting, or from FillOracle, which fills over the whole photo. The out-of-memory test
 * has to stay the first to run a fill, because it measures the process's address space before any
 * second thread has started.
 */
#include "defaultdonor.h"
#include "fillengine.h"
#include "fillimages.h"
#include "filloracle.h"
#include "fillvariant.h"
#include "fillwindow.h"
#include "guideimage.h"
#include "simdrun.h"
#include "testenvironment.h"

#include <QtTest>

#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <set>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

using namespace testsupport;

namespace {

// Set VELLIFY_WRITE_FILL_RESULTS=1 to write each fresh result next to its
// reference (as *.actual.png) for review.
const char* const WriteResultsVariable = "VELLIFY_WRITE_FILL_RESULTS";

// The outcome of one run with the last values of its two progress counters. The value -5 stands
// for a counter that the run has not written.
struct Run {
    FillOutput output;
    int levelsDone = -5;
    int levelProgress = -5;
};

// Both counters start at -5 so that a test can tell whether runFill stored anything in them. The
// cancel flag is set before the run begins or not at all, so a cancelled run sees it from its
// first look.
Run fill(const FillInput& input, bool cancelled = false)
{
    const std::atomic<bool> cancel(cancelled);
    std::atomic<int> levelsDone(-5);
    std::atomic<int> levelProgress(-5);
    Run run;
    run.output = runFill(input, cancel, levelsDone, levelProgress);
    run.levelsDone = levelsDone.load();
    run.levelProgress = levelProgress.load();
    return run;
}

// The cat with the fixture mask and its default donor area.
FillInput catInput()
{
    FillInput input;
    input.photo = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")).convertToFormat(QImage::Format_RGB32);
    const QImage stored
        = QImage(testsupport::fixture("mask_cat_451x300_rgba_red.png")).convertToFormat(QImage::Format_ARGB32);
    input.mask = emptyLayer(input.photo.size());
    // Only pixels that hold exactly MaskWord are selected; any other word in the stored mask
    // counts as unselected.
    input.maskRect = select(&input.mask, [&](int x, int y) { return stored.pixel(x, y) == LayerPixels::MaskWord; });
    input.donor = emptyLayer(input.photo.size());
    // The donor area is derived from the mask and its rectangle, so both must be ready by now.
    // input.donorRect stays unset, which leaves the run to find the donors' bounds itself.
    paintDefaultDonor(&input.donor, input.mask, input.maskRect);
    return input;
}

// A photo of the given size with a smooth gradient, a selected disc in the
// middle and its default donor area.
FillInput gradientInput(const QSize& size, int radius = 20)
{
    FillInput input;
    input.photo = QImage(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            input.photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    }
    input.mask = emptyLayer(size);
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    // The comparison is strict, so radius 20 selects offsets from -19 to 19, a disc 39 pixels
    // wide. It has to fit the photo: at 64 x 48 it covers rows 5 to 43.
    input.maskRect = select(
        &input.mask, [&](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < radius * radius; });
    input.donor = emptyLayer(size);
    paintDefaultDonor(&input.donor, input.mask, input.maskRect);
    return input;
}

// The region a plain fill over the whole photo gives: the oracle's cells on
// the pyramid of the whole photo, written over the photo's words where the
// holes are.
QImage oracleRegion(const FillInput& input, double guideWeight)
{
    const int levelCount = fillLevelCount(input.maskRect);
    std::vector<cv::Mat> levels(static_cast<size_t>(levelCount));
    levels[0] = levelOf(input.photo);
    // An empty size makes pyrDown halve each side and round up, so a width of 451 becomes 226 and
    // then 113.
    for (size_t i = 1; i < levels.size(); ++i)
        cv::pyrDown(levels[i - 1], levels[i], cv::Size(), cv::BORDER_DEFAULT);
    FillOracle oracle;
    // The guide layer is handed over only when there are guide lines; a guide without lines must
    // not influence the fill.
    oracle.load(levels[0], input.mask, input.donor, input.guideLineCount > 0 ? input.guide : QImage());
    // The coarsest level comes first, since each finer level starts from the cells that the one
    // before it has solved. With three levels j runs 2, 1, 0, and the last pass leaves cells at
    // the photo's own size.
    for (int j = levelCount - 1; j >= 0; --j) {
        oracle.resampleFrom(levels[size_t(j)]);
        oracle.solve(levels[size_t(j)], j, levelCount, guideWeight);
    }
    const QRect& r = input.maskRect;
    QImage region = input.photo.copy(r);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // Cells are indexed over the whole photo, while the region starts at the rectangle's
            // corner. Pixels that are not validly filled holes keep the word copied from the
            // photo.
            const FillCell& cell = oracle.cells[size_t(x) + size_t(y) * size_t(oracle.width)];
            if (cell.kind == FillCell::Hole && cell.state == FillCell::Valid)
                region.setPixel(x - r.left(), y - r.top(), qRgb(cell.colour.r, cell.colour.g, cell.colour.b));
        }
    }
    return region;
}

// A pixel is a hole when it is selected and not donor area as well. Where the two layers overlap
// the donor area wins, and the pixel must come out unchanged.
bool isHole(const FillInput& input, int x, int y)
{
    return input.mask.pixel(x, y) != 0 && input.donor.pixel(x, y) == 0;
}

// Qt takes a plain function as message handler, which cannot carry any state, so the messages and
// the handler to put back are kept here.
QtMessageHandler previousHandler = nullptr;
QStringList debugMessages;

// Replaces the installed handler for the length of one run. Messages of other types are dropped
// while it is in place, not passed on to the previous handler.
void collectDebugMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        debugMessages.append(message);
}

}

// Qt Test calls initTestCase first and then the test slots in the order in which they are
// declared, so the order below matters. A slot whose name ends in _data supplies the rows for the
// test of the same name, which runs once for each row.
class TestFillEngine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // OpenCV's pool starts its threads in the background when a loop first
        // asks for them and aborts when one cannot start, which would race the
        // address-space limit below; its loops give the same pixels on one thread.
        cv::setNumThreads(1);
        verifyRequestedSimdWidthRuns();
    }
    // First, before any run has started the search's second thread: the
    // allocator keeps that thread's heap, and where the main heap cannot grow
    // it takes room reserved there, which the address-space limit does not see.
    void runFill_Should_ReportOutOfMemory_When_AllocationFails_data();
    void runFill_Should_ReportOutOfMemory_When_AllocationFails();
    void fillLevelCount_Should_GiveCoarsestLevelOfAtMost2500Pixels_data();
    void fillLevelCount_Should_GiveCoarsestLevelOfAtMost2500Pixels();
    void runFill_Should_TouchNothing_When_NothingToFill_data();
    void runFill_Should_TouchNothing_When_NothingToFill();
    void runFill_Should_ReproduceStoredReference();
    void runFill_Should_BeRepeatable();
    void runFill_Should_GiveTheSamePixels_With_OrWithoutSecondThread_data();
    void runFill_Should_GiveTheSamePixels_With_OrWithoutSecondThread();
    void variantZero_Should_StartFromOpenCVsDefaultState();
    void variants_Should_DifferInsideTheHolesOnlyAndRepeat();
    void guideColours_Should_FollowTheVariant();
    void runFill_Should_ChangeOnlyHolePixelsAndKeepAlpha_data();
    void runFill_Should_ChangeOnlyHolePixelsAndKeepAlpha();
    void sources_Should_NameTheDonorPixelOfEveryFilledPixel_data();
    void sources_Should_NameTheDonorPixelOfEveryFilledPixel();
    void runFill_Should_NeverWriteItsInputs();
    void runFill_Should_WeighGuideColours_When_GuideLinesAreGiven();
    void runFill_Should_CountLevels();
    void runFill_Should_GiveNoRegion_When_Cancelled();
    void runFill_Should_FreeTheSecondThread_When_ItEnds_data();
    void runFill_Should_FreeTheSecondThread_When_ItEnds();
    void runFill_Should_LogDurationOnly_When_DebugTiming_data();
    void runFill_Should_LogDurationOnly_When_DebugTiming();
    void runFill_Should_AgreeWithOracle_When_ItReadsOnlyTheReachableWindow_data();
    void runFill_Should_AgreeWithOracle_When_ItReadsOnlyTheReachableWindow();
    void runFill_Should_GiveTheWholePhotosPixels_By_EitherMethod_data();
    void runFill_Should_GiveTheWholePhotosPixels_By_EitherMethod();
};

void TestFillEngine::fillLevelCount_Should_GiveCoarsestLevelOfAtMost2500Pixels_data()
{
    QTest::addColumn<QRect>("maskRect");
    QTest::addColumn<int>("levels");
    QTest::newRow("1 x 1") << QRect(5, 5, 1, 1) << 1;
    // The limit itself still fits: 50 x 50 is exactly 2500 pixels and needs one level, while 51 x
    // 50 is 2550 and needs a second.
    QTest::newRow("50 x 50") << QRect(10, 20, 50, 50) << 1;
    QTest::newRow("51 x 50") << QRect(10, 20, 51, 50) << 2;
    // Each level has about a quarter of the pixels of the one below: 40000, 10000, 2500 makes
    // three levels. For 6000 x 4000, seven halvings of the sides leave about 1465 pixels, and six
    // would still leave about 5859.
    QTest::newRow("200 x 200") << QRect(0, 0, 200, 200) << 3;
    QTest::newRow("6000 x 4000") << QRect(0, 0, 6000, 4000) << 8;
}

void TestFillEngine::fillLevelCount_Should_GiveCoarsestLevelOfAtMost2500Pixels()
{
    QFETCH(QRect, maskRect);
    QFETCH(int, levels);
    QCOMPARE(fillLevelCount(maskRect), levels);
}

void TestFillEngine::runFill_Should_TouchNothing_When_NothingToFill_data()
{
    QTest::addColumn<QRect>("maskRect");
    QTest::addColumn<QSize>("maskSize");
    QTest::newRow("null rectangle") << QRect() << QSize(64, 48);
    QTest::newRow("left beyond right") << QRect(QPoint(30, 10), QPoint(20, 20)) << QSize(64, 48);
    QTest::newRow("top beyond bottom") << QRect(QPoint(10, 30), QPoint(20, 20)) << QSize(64, 48);
    QTest::newRow("outside the photo") << QRect(100, 100, 10, 10) << QSize(64, 48);
    // This mask has as many pixels as the photo, 48 x 64 against 64 x 48, so comparing pixel
    // counts would not be enough to refuse it.
    QTest::newRow("mask of another size") << QRect(10, 10, 10, 10) << QSize(48, 64);
}

void TestFillEngine::runFill_Should_TouchNothing_When_NothingToFill()
{
    QFETCH(QRect, maskRect);
    QFETCH(QSize, maskSize);
    // The input is a usable one in which only the rectangle or the mask's size is then spoilt. The
    // mask is selected throughout, so an empty selection cannot be the reason for the refusal.
    FillInput input = gradientInput(QSize(64, 48));
    input.maskRect = maskRect;
    input.mask = emptyLayer(maskSize);
    input.mask.fill(LayerPixels::MaskWord);

    const Run run = fill(input);

    QCOMPARE(run.output.status, FillStatus::NothingToFill);
    QVERIFY(run.output.region.isNull());
    // Both counters still hold the value that fill gave them, so the run returned before it
    // reported any progress.
    QCOMPARE(run.levelsDone, -5);
    QCOMPARE(run.levelProgress, -5);
}

void TestFillEngine::runFill_Should_ReproduceStoredReference()
{
    const FillInput input = catInput();
    const QString reference = testsupport::testData("fill_cat_451x300_reference.png");

    const Run run = fill(input);

    QCOMPARE(run.output.status, FillStatus::Filled);
    QCOMPARE(run.output.regionRect, input.maskRect);
    // The result is saved before the comparison, since a failed QCOMPARE leaves the function and
    // the picture is wanted just then.
    if (qEnvironmentVariableIntValue(WriteResultsVariable)) {
        const QString actual = testsupport::testData("fill_cat_451x300_reference.actual.png");
        QVERIFY2(run.output.region.save(actual), qPrintable(actual));
    }
    const QImage expected(reference);
    QVERIFY2(!expected.isNull(), qPrintable("cannot load " + reference));
    // Images of different formats compare as unequal even when they look the same, and the format
    // of a loaded PNG depends on the file, so both sides are converted.
    QCOMPARE(run.output.region.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

void TestFillEngine::runFill_Should_BeRepeatable()
{
    const FillInput input = catInput();

    const Run first = fill(input);
    // The second run follows in the same process, so anything the first left behind that changes
    // the search would show as different pixels.
    const Run second = fill(input);

    QCOMPARE(first.output.status, FillStatus::Filled);
    QCOMPARE(second.output.regionRect, first.output.regionRect);
    QCOMPARE(second.output.region, first.output.region);
}

void TestFillEngine::runFill_Should_GiveTheSamePixels_With_OrWithoutSecondThread_data()
{
    // Other variants draw other random donors, so the two shares' winners fall elsewhere.
    QTest::addColumn<int>("variant");
    QTest::newRow("variant 0") << 0;
    QTest::newRow("variant 1") << 1;
    QTest::newRow("variant 5") << 5;
}

void TestFillEngine::runFill_Should_GiveTheSamePixels_With_OrWithoutSecondThread()
{
    QFETCH(int, variant);
    FillInput input = catInput();
    input.variant = variant;

    // Both runs use the same input but for this switch. How the work is shared may change the time
    // a fill takes, but not which donor wins.
    input.secondThread = true;
    const Run shared = fill(input);
    input.secondThread = false;
    const Run alone = fill(input);

    QCOMPARE(alone.output.status, FillStatus::Filled);
    QCOMPARE(shared.output.regionRect, alone.output.regionRect);
    QCOMPARE(shared.output.region, alone.output.region);
}

void TestFillEngine::variantZero_Should_StartFromOpenCVsDefaultState()
{
    // Variant 0 has to match a default-constructed cv::RNG, so that the plain fill draws the same
    // sequence as code that never chose a state.
    QCOMPARE(cv::RNG(fillvariant::generatorState(0)).state, cv::RNG().state);
    std::set<quint64> states;
    // The states are read back through cv::RNG, which replaces a seed of 0 by its default state. A
    // variant whose state came out as 0 would therefore collide with variant 0 here and make the
    // set smaller than 1000.
    for (int variant = 0; variant < 1000; ++variant)
        states.insert(cv::RNG(fillvariant::generatorState(variant)).state);
    QCOMPARE(states.size(), size_t(1000));
}

void TestFillEngine::variants_Should_DifferInsideTheHolesOnlyAndRepeat()
{
    FillInput input = catInput();
    QVector<QImage> regions;
    for (int variant = 0; variant < 3; ++variant) {
        input.variant = variant;
        const Run first = fill(input);
        const Run second = fill(input);
        QCOMPARE(first.output.status, FillStatus::Filled);
        QCOMPARE(first.output.regionRect, input.maskRect);
        QCOMPARE(second.output.region, first.output.region);
        regions << first.output.region.convertToFormat(QImage::Format_ARGB32);
    }

    const QImage reference(testsupport::testData("fill_cat_451x300_reference.png"));
    QVERIFY(!reference.isNull());
    // Variant 0 is the plain fill, so it has to match the stored reference as well.
    QCOMPARE(regions[0], reference.convertToFormat(QImage::Format_ARGB32));
    int differing[3] = {};
    int holes = 0;
    for (int y = 0; y < input.maskRect.height(); ++y) {
        for (int x = 0; x < input.maskRect.width(); ++x) {
            const QPoint p = input.maskRect.topLeft() + QPoint(x, y);
            for (int i = 0; i < 3; ++i) {
                const QRgb word = regions[i].pixel(x, y);
                // Each variant is compared with the next one, and the last with the first, so
                // three counters cover the three pairs.
                const QRgb other = regions[(i + 1) % 3].pixel(x, y);
                // Outside the holes each variant must hold the photo's word, so only hole pixels
                // can add to the differences counted below.
                if (!isHole(input, p.x(), p.y()))
                    QCOMPARE(word, input.photo.pixel(p));
                else
                    holes += i == 0 ? 1 : 0;
                // Holes are counted for the first variant only, as the inner loop passes each
                // pixel three times. With 1000 holes, a pair must differ in at least 251 of them
                // to pass.
                differing[i] += word != other ? 1 : 0;
            }
        }
    }
    // A good part of the hole, not a stray pixel: 0 against 1, 1 against 2, 2 against 0.
    for (int count : differing)
        QVERIFY2(count > holes / 4, qPrintable(QStringLiteral("%1 of %2").arg(count).arg(holes)));
}

void TestFillEngine::guideColours_Should_FollowTheVariant()
{
    const QVector<QLine> lines { QLine(10, 10, 80, 40), QLine(50, 5, 20, 60) };
    const QRect donorRect(0, 0, 100, 70);
    // Each call paints on a fresh empty layer, so two results can differ only by the colours drawn
    // and not by what an earlier call left.
    auto paint = [&](int variant) {
        QImage guide = emptyLayer(QSize(100, 70));
        paintGuideImage(&guide, lines, donorRect, variant);
        return guide;
    };

    // Variant 0 draws from rand() as it always did: srand(1) is the sequence
    // of a program that never seeds it. Other variants leave rand() alone.
    std::srand(1);
    const QImage usual = paint(0);
    std::srand(1);
    const QImage first = paint(1);
    const QImage second = paint(2);
    // rand() was set back to 1 before variants 1 and 2 were painted. This gives the usual colours
    // again only if neither of them took a number from rand().
    QCOMPARE(paint(0), usual);

    // The call for variant 0 has moved rand() on, so equal images here show that the other
    // variants' colours depend on their number alone.
    QCOMPARE(paint(1), first);
    QCOMPARE(paint(2), second);
    QVERIFY(first != usual);
    QVERIFY(second != first);
}

void TestFillEngine::sources_Should_NameTheDonorPixelOfEveryFilledPixel_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("classic") << int(FillMethod::Classic);
    QTest::newRow("detailed") << int(FillMethod::Detailed);
}

// A photo kept at 16 bits takes each filled pixel's full value from the pixel
// named here, so the name must be a donor whose colour is the fill colour.
void TestFillEngine::sources_Should_NameTheDonorPixelOfEveryFilledPixel()
{
    QFETCH(int, method);
    FillInput input = catInput();
    input.method = FillMethod(method);
    // This run comes before recording is switched on and serves as the comparison: noting the
    // sources must not change a pixel.
    const QImage withoutSources = fill(input).output.region;
    input.recordSources = true;

    const FillOutput output = fill(input).output;

    QCOMPARE(output.region, withoutSources);
    const QRect rect = output.regionRect;
    QCOMPARE(output.sources.size(), size_t(rect.width()) * size_t(rect.height()));
    int filled = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // Sources are stored row by row over the region's rectangle, not over the photo. In a
            // rectangle 10 wide, the pixel 2 to the right and 3 down has index 32. The point
            // stored there is in photo coordinates.
            const QPoint source
                = output.sources[size_t(y - rect.top()) * size_t(rect.width()) + size_t(x - rect.left())];
            if (!isHole(input, x, y)) {
                // Pixels that were not filled are marked with (-1, -1), so a reader must test for
                // that before using the point.
                QCOMPARE(source, QPoint(-1, -1));
                continue;
            }
            ++filled;
            QVERIFY(input.photo.rect().contains(source));
            // The source must lie in the donor area, so a filled pixel cannot name another hole
            // whose colour it happened to share.
            QVERIFY(input.donor.pixel(source) != 0);
            // Both sides are made opaque first, so that only the three colour channels are
            // compared.
            QCOMPARE(qRgb(qRed(output.region.pixel(x - rect.left(), y - rect.top())),
                         qGreen(output.region.pixel(x - rect.left(), y - rect.top())),
                         qBlue(output.region.pixel(x - rect.left(), y - rect.top()))),
                input.photo.pixel(source) | 0xFF000000);
        }
    }
    // Without this the test would pass on a selection with no holes, where the checks above are
    // not reached.
    QVERIFY(filled > 1000);
}

void TestFillEngine::runFill_Should_ChangeOnlyHolePixelsAndKeepAlpha_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("method");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("translucentSources"); // at least so many filled pixels
    const QPoint middle(128, 96);
    const QPoint corner(30, 30);
    const int straight = QImage::Format_ARGB32;
    const int premultiplied = QImage::Format_ARGB32_Premultiplied;
    // The middle selection demands no translucent fill, so its last number is 0. Near the corner
    // at least 100 filled pixels must come out translucent, which a fill that writes opaque words
    // would miss.
    QTest::newRow("straight, middle") << straight << int(FillMethod::Classic) << middle << 0;
    QTest::newRow("straight, corner") << straight << int(FillMethod::Classic) << corner << 100;
    QTest::newRow("straight, corner, detailed") << straight << int(FillMethod::Detailed) << corner << 100;
    QTest::newRow("premultiplied, corner") << premultiplied << int(FillMethod::Classic) << corner << 100;
}

// A filled pixel of a photo with alpha takes its source's alpha: both methods
// copy whole pixels, so it is its source's word, in either kind of word.
void TestFillEngine::runFill_Should_ChangeOnlyHolePixelsAndKeepAlpha()
{
    QFETCH(int, format);
    QFETCH(int, method);
    QFETCH(QPoint, centre);
    QFETCH(int, translucentSources);
    FillInput input;
    input.photo
        = QImage(testsupport::fixture("astronaut_256x192_rgba8_alpha.png")).convertToFormat(QImage::Format(format));
    QVERIFY(!input.photo.isNull());
    input.method = FillMethod(method);
    input.mask = emptyLayer(input.photo.size());
    // The selection is a diamond: the distances across and down must add up to less than 60. In
    // the middle it is 119 pixels wide and high; at the corner the photo's edges cut it off.
    input.maskRect
        = select(&input.mask, [&](int x, int y) { return std::abs(x - centre.x()) + std::abs(y - centre.y()) < 60; });
    input.donor = emptyLayer(input.photo.size());
    paintDefaultDonor(&input.donor, input.mask, input.maskRect);
    // Some of the selection is also donor area: those pixels are not holes and keep their words.
    for (int y = centre.y() - 6; y < centre.y() + 4; ++y) {
        // The patch is ten by ten pixels, 100 in all, and for either centre it lies wholly inside
        // the diamond. It is painted after the default area, which was worked out from the
        // selection alone.
        for (int x = centre.x() - 8; x < centre.x() + 2; ++x)
            input.donor.setPixel(x, y, LayerPixels::DonorWord);
    }
    const FillOutput withoutSources = fill(input).output;
    input.recordSources = true;

    const FillOutput output = fill(input).output;

    QCOMPARE(output.status, FillStatus::Filled);
    QCOMPARE(output.regionRect, input.maskRect);
    QCOMPARE(output.region.format(), QImage::Format(format));
    QCOMPARE(withoutSources.region, output.region);
    // The list stays empty unless it was asked for, so callers must not index it without having
    // set recordSources.
    QVERIFY(withoutSources.sources.empty());
    // Reads the stored word as it is. QImage::pixel would turn a premultiplied word back into a
    // straight one and could hide a difference in the stored bytes.
    const auto wordAt
        = [](const QImage& image, int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; };
    // The two counters show that translucent pixels were really met, both among the kept pixels
    // and among the filled ones. Comparing words alone would prove nothing about alpha where
    // everything is opaque.
    int translucentKept = 0;
    int translucentFilled = 0;
    for (int y = 0; y < input.maskRect.height(); ++y) {
        for (int x = 0; x < input.maskRect.width(); ++x) {
            const QPoint p = input.maskRect.topLeft() + QPoint(x, y);
            const QRgb word = wordAt(output.region, x, y);
            if (isHole(input, p.x(), p.y())) {
                const QPoint source = output.sources[size_t(y) * size_t(input.maskRect.width()) + size_t(x)];
                QCOMPARE(word, wordAt(input.photo, source.x(), source.y()));
                translucentFilled += qAlpha(word) < 255 ? 1 : 0;
            } else {
                QCOMPARE(word, wordAt(input.photo, p.x(), p.y()));
                translucentKept += qAlpha(word) < 255 ? 1 : 0;
            }
        }
    }
    QVERIFY2(translucentKept > 0, "the test needs translucent pixels next to the selection");
    QVERIFY2(translucentFilled >= translucentSources, "the fill came out opaque");
}

void TestFillEngine::runFill_Should_NeverWriteItsInputs()
{
    FillInput input = catInput();
    input.photo = input.photo.convertToFormat(QImage::Format_ARGB32);
    input.guide = emptyLayer(input.photo.size());
    input.guide.fill(0xFF336699);
    // One guide line is enough to make the run use the guide layer, so the check covers a guide
    // that is really read.
    input.guideLineCount = 1;
    // copy() makes deep copies. A plain assignment would share the pixels, and a write through a
    // raw pointer would then change both images and go unnoticed.
    const QImage photo = input.photo.copy();
    const QImage mask = input.mask.copy();
    const QImage donor = input.donor.copy();
    const QImage guide = input.guide.copy();
    // constBits does not detach, so the same address after the run shows that the photo's pixels
    // still sit in the same buffer and were not replaced by a copy.
    const uchar* photoBits = input.photo.constBits();

    const Run run = fill(input);

    QCOMPARE(run.output.status, FillStatus::Filled);
    QCOMPARE(input.photo.constBits(), photoBits);
    QCOMPARE(input.photo, photo);
    QCOMPARE(input.mask, mask);
    QCOMPARE(input.donor, donor);
    QCOMPARE(input.guide, guide);
}

void TestFillEngine::runFill_Should_WeighGuideColours_When_GuideLinesAreGiven()
{
    // Two very different guide layers: they change the result only when the
    // run has guide lines.
    FillInput input = catInput();
    QImage stripes = emptyLayer(input.photo.size());
    QImage rings = emptyLayer(input.photo.size());
    for (int y = 0; y < stripes.height(); ++y) {
        for (int x = 0; x < stripes.width(); ++x) {
            stripes.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, 40));
            rings.setPixel(x, y, qRgb(((x - 200) * (x - 200) + y * y) % 256, 90, (y * 3) % 256));
        }
    }
    input.guide = stripes;
    // No guide line is counted yet, so the layer is present but must be ignored. The first two
    // runs therefore have to agree although their guides differ.
    const QImage unguidedStripes = fill(input).output.region;
    input.guide = rings;
    const QImage unguidedRings = fill(input).output.region;
    input.guideLineCount = 1;
    const QImage guidedRings = fill(input).output.region;
    input.guide = stripes;
    const QImage guidedStripes = fill(input).output.region;

    QCOMPARE(unguidedRings, unguidedStripes);
    // With a line counted, the guide has to matter in two ways: against the unguided fill, and
    // between one guide layer and the other.
    QVERIFY(guidedRings != unguidedRings);
    QVERIFY(guidedStripes != guidedRings);
}

void TestFillEngine::runFill_Should_CountLevels()
{
    const FillInput input = catInput();
    const int levels = fillLevelCount(input.maskRect);
    // With a single level the count could not be told from a constant 1, so the selection must
    // need at least two.
    QVERIFY(levels >= 2);

    const Run run = fill(input);

    QCOMPARE(run.levelsDone, levels);
    // The progress within a level is back at 1 when the run ends, whatever it reached while the
    // last level was being solved.
    QCOMPARE(run.levelProgress, 1);
    // The progress a window shows ends where the run's counters end.
    QCOMPARE(fillProgressMaximum(input), run.levelsDone * 100);
}

void TestFillEngine::runFill_Should_GiveNoRegion_When_Cancelled()
{
    const FillInput input = catInput();

    const Run run = fill(input, true);

    QCOMPARE(run.output.status, FillStatus::Cancelled);
    QVERIFY(run.output.region.isNull());
    // A cancelled run also leaves the counter at the full number of levels, so whoever waits for
    // that value is not left waiting.
    QCOMPARE(run.levelsDone, fillLevelCount(input.maskRect));
}

void TestFillEngine::runFill_Should_FreeTheSecondThread_When_ItEnds_data()
{
    // Work beside the fill waits for the flag: a run that never set it would
    // leave that work waiting for ever.
    QTest::addColumn<bool>("usable");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<int>("status");
    QTest::newRow("filled") << true << false << int(FillStatus::Filled);
    QTest::newRow("cancelled") << true << true << int(FillStatus::Cancelled);
    // This case returns before any search begins, so the flag has to be set on the early way out
    // too.
    QTest::newRow("nothing to fill") << false << false << int(FillStatus::NothingToFill);
}

void TestFillEngine::runFill_Should_FreeTheSecondThread_When_ItEnds()
{
    QFETCH(bool, usable);
    QFETCH(bool, cancelled);
    QFETCH(int, status);
    FillInput input = catInput();
    if (!usable)
        input.maskRect = QRect();
    // The flag starts out false, so only the run can have set it. The input holds just a pointer
    // to it, so the flag has to outlive the run.
    std::atomic<bool> secondThreadFree(false);
    input.secondThreadFree = &secondThreadFree;

    const Run run = fill(input, cancelled);

    QCOMPARE(int(run.output.status), status);
    QVERIFY(secondThreadFree.load());
}

void TestFillEngine::runFill_Should_ReportOutOfMemory_When_AllocationFails_data()
{
    // The address-space limit above what the process holds before the run: the
    // first leaves no room for the cells' colours (12 MB: the selection is large
    // enough for its search to reach the whole photo), the second room for them
    // but not for the sources and stamps (12 MB more).
    QTest::addColumn<int>("radius");
    // The headroom is given in units of 2^20 bytes. At 2000 x 1500 pixels and four bytes each, the
    // colours take 12 million bytes: 2 units cannot hold them, while 18 units, about 18.9 million
    // bytes, hold them but not the 12 million that follow.
    QTest::addColumn<qint64>("headroom");
    QTest::newRow("no room for the colours") << 400 << qint64(2);
    QTest::newRow("no room for the sources and stamps") << 400 << qint64(18);
}

void TestFillEngine::runFill_Should_ReportOutOfMemory_When_AllocationFails()
{
#if !defined(Q_OS_LINUX) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers reserve huge address ranges for themselves, so a limit close to the present
    // size would not measure the fill's own needs.
    QSKIP("needs an address-space limit, which only a plain Linux build can set");
#else
    QFETCH(int, radius);
    QFETCH(qint64, headroom);
    // The input and the copy of the photo are made before the size is read, so that their memory
    // is part of the measured base and does not use up the headroom.
    const FillInput input = gradientInput(QSize(2000, 1500), radius);
    const QImage photo = input.photo.copy();
    QFile status("/proc/self/status");
    QVERIFY(status.open(QIODevice::ReadOnly));
    qint64 addressSpace = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The line gives the size in units of 1024 bytes after the seven characters of its name:
        // 250000 kB becomes 256000000 bytes.
        if (line.startsWith("VmSize:"))
            addressSpace = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    }
    QVERIFY(addressSpace > 0);
    rlimit original {};
    QCOMPARE(getrlimit(RLIMIT_AS, &original), 0);
    rlimit limited = original;
    // Only the soft limit is lowered. The hard limit stays as it was, since an ordinary process
    // could not raise it again afterwards.
    limited.rlim_cur = rlim_t(addressSpace + (headroom << 20));

    QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
    const Run run = fill(input);
    // The limit is lifted before any check, because a failed check returns at once and would leave
    // the remaining tests short of memory.
    setrlimit(RLIMIT_AS, &original);

    QCOMPARE(run.output.status, FillStatus::OutOfMemory);
    QVERIFY(run.output.region.isNull());
    QCOMPARE(input.photo, photo);
#endif
}

void TestFillEngine::runFill_Should_LogDurationOnly_When_DebugTiming_data()
{
    QTest::addColumn<bool>("debugTiming");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestFillEngine::runFill_Should_LogDurationOnly_When_DebugTiming()
{
    QFETCH(bool, debugTiming);
    FillInput input = gradientInput(QSize(80, 60));
    input.debugTiming = debugTiming;
    // The list outlives the test function, so messages from the previous row must be cleared away
    // first.
    debugMessages.clear();
    previousHandler = qInstallMessageHandler(collectDebugMessage);

    const Run run = fill(input);

    // The handler is put back before the first check: a failing check returns early and would
    // otherwise leave the collector installed for later tests.
    qInstallMessageHandler(previousHandler);
    QCOMPARE(run.output.status, FillStatus::Filled);
    if (debugTiming) {
        // One message for the whole run, not one for each level. The expected text has two spaces
        // after the number, as in "Vellify took: 12  milliseconds."
        QCOMPARE(debugMessages.size(), 1);
        QVERIFY2(QRegularExpression("^Vellify took: \\d+  milliseconds\\.$").match(debugMessages.first()).hasMatch(),
            qPrintable(debugMessages.first()));
    } else {
        QVERIFY(debugMessages.isEmpty());
    }
}

void TestFillEngine::runFill_Should_AgreeWithOracle_When_ItReadsOnlyTheReachableWindow_data()
{
    // Selections small enough for the search to reach only part of the cat
    // photo (451 x 300), away from its borders and against them, on one level
    // and on several; the oracle fills over the whole photo and its pyramid.
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("userDonor"); // a donor strip far to the right instead of the default area
    QTest::addColumn<bool>("guided");
    QTest::addColumn<bool>("donorRectKnown"); // else the run finds the donors' bounds itself
    QTest::newRow("spot inside, one level") << "spot" << false << false << true;
    QTest::newRow("spot inside, donor bounds found by the run") << "spot" << false << false << false;
    QTest::newRow("spot against the left border") << "left spot" << false << false << true;
    // The corner is 120 x 90 = 10800 pixels, which shrinks to 2700 and then 675, hence three
    // levels.
    QTest::newRow("corner object, three levels") << "corner" << false << false << true;
    QTest::newRow("corner object, three levels, guided") << "corner" << false << true << true;
    // The ellipse spans 85 x 59 = 5015 pixels, so one halving of the sides is enough to get below
    // 2500.
    QTest::newRow("ellipse inside, two levels") << "ellipse" << false << false << true;
    QTest::newRow("spot and a distant donor strip") << "spot" << true << false << true;
    QTest::newRow("ellipse against the bottom, distant donor strip, guided")
        << "bottom ellipse" << true << true << true;
}

void TestFillEngine::runFill_Should_AgreeWithOracle_When_ItReadsOnlyTheReachableWindow()
{
    QFETCH(QString, selection);
    QFETCH(bool, userDonor);
    QFETCH(bool, guided);
    QFETCH(bool, donorRectKnown);
    FillInput input;
    input.photo = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!input.photo.isNull());
    const QSize size = input.photo.size();
    input.mask = emptyLayer(size);
    // Integer division shapes the ellipses. The bottom one reaches 34 pixels to either side, as 34
    // * 34 / 4 = 289 is below 300 and 35 * 35 / 4 = 306 is not. Its centre lies on the photo's
    // last row, so only its upper half is selected.
    input.maskRect = select(&input.mask, [&](int x, int y) {
        if (selection == "spot")
            return (x - 200) * (x - 200) + (y - 150) * (y - 150) <= 12;
        if (selection == "left spot")
            return x * x + (y - 140) * (y - 140) <= 30;
        if (selection == "corner")
            return x < 120 && y < 90;
        if (selection == "bottom ellipse")
            return (x - 150) * (x - 150) / 4 + (y - 299) * (y - 299) < 300;
        return (x - 230) * (x - 230) / 2 + (y - 140) * (y - 140) < 900;
    });
    input.donor = emptyLayer(size);
    QRect donorRect;
    if (userDonor) {
        donorRect = QRect(400, 100, 30, 120);
        LayerPixels::fillRect(&input.donor, donorRect, LayerPixels::DonorWord);
    } else {
        donorRect = paintDefaultDonor(&input.donor, input.mask, input.maskRect);
    }
    // When the bounds are not handed over the run has to find them in the donor layer. The local
    // donorRect is still needed for the window check below.
    if (donorRectKnown)
        input.donorRect = donorRect;
    if (guided) {
        input.guide = emptyLayer(size);
        // A fixed seed keeps colours drawn from rand() the same each time, so that a mismatch can
        // be reproduced.
        std::srand(7);
        paintGuideImage(&input.guide, { QLine(0, 40, 450, 200), QLine(300, 0, 60, 299) }, input.maskRect);
        input.guideLineCount = 2;
    }
    // If the window covered the whole photo, the run and the oracle would read the same area and
    // the comparison would say nothing about the window.
    QVERIFY2(!FillWindow::of(size, input.maskRect, donorRect, fillLevelCount(input.maskRect)).isWholePhoto(),
        "the case must leave part of the photo out of reach");

    const Run run = fill(input);

    QCOMPARE(run.output.status, FillStatus::Filled);
    QCOMPARE(run.output.regionRect, input.maskRect);
    // The oracle is given the guide's weight as an argument, 10 with guide lines and 0 without, so
    // these values must stay in step with what the engine applies.
    const QImage expected = oracleRegion(input, guided ? 10.0 : 0.0);
    // The pixels are compared one at a time so that a failure can name the first differing pixel,
    // in the photo's coordinates and not the region's.
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (run.output.region.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(
                    QStringLiteral("pixel %1,%2").arg(x + input.maskRect.left()).arg(y + input.maskRect.top())));
        }
    }
}

void TestFillEngine::runFill_Should_GiveTheWholePhotosPixels_By_EitherMethod_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("classic") << int(FillMethod::Classic);
    QTest::newRow("detailed") << int(FillMethod::Detailed);
}

void TestFillEngine::runFill_Should_GiveTheWholePhotosPixels_By_EitherMethod()
{
    // Told that the donors may lie anywhere, the run reads the whole photo;
    // told their bounds, only what its search can reach around them.
    QFETCH(int, method);
    // The gradient input supplies the selection and the donor area, which depend on the size and
    // the radius only. Its photo is then replaced by the cat, scaled to the same 640 x 480 so that
    // the layers still fit.
    FillInput input = gradientInput(QSize(640, 480), 40);
    input.photo = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png"))
                      .convertToFormat(QImage::Format_RGB32)
                      .scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    input.method = FillMethod(method);
    FillInput wholePhoto = input;
    // The copy was taken before either rectangle was set, so the two inputs differ in donorRect
    // alone. The donor layer is the same in both, and the bounds only decide how much of the photo
    // is read.
    wholePhoto.donorRect = input.photo.rect();
    input.donorRect = LayerPixels::contentRect(input.donor, input.donor.rect());
    // The two runs must really read different areas, or their agreement would be no evidence.
    QVERIFY(!FillWindow::of(input.photo.size(), input.maskRect, input.donorRect, fillLevelCount(input.maskRect))
                 .isWholePhoto());

    const Run windowed = fill(input);
    const Run whole = fill(wholePhoto);

    QCOMPARE(windowed.output.status, FillStatus::Filled);
    QCOMPARE(windowed.output.region, whole.output.region);
}

// Creates a QCoreApplication and no GUI application, so these tests need no display; QImage works
// without one.
QTEST_GUILESS_MAIN(TestFillEngine)
#include "test_fillengine.moc"
