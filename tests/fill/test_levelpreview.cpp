// The pictures of a running fill: each finished level but the finest reaches
// the taker with the grid's lattice colours, a fill gives the same pixels with
// pictures as without, and the hand-over between the worker and a taker on
// another thread is clean (also run under ThreadSanitizer, scripts/test.sh
// --thread).

#include "defaultdonor.h"
#include "fillengine.h"
#include "fillgrid.h"
#include "fillimages.h"
#include "levelpreview.h"
#include "testenvironment.h"

#include <QtTest>

#include <thread>

using namespace testsupport;

namespace {

// The cat with a wide stroke across it and the default donor around it: three
// pyramid levels.
FillInput catInput()
{
    FillInput input;
    input.photo = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")).convertToFormat(QImage::Format_RGB32);
    input.mask = emptyLayer(input.photo.size());
    input.maskRect = select(&input.mask, [](int x, int y) { return x >= 100 && x < 300 && y >= 100 && y < 200; });
    input.donor = emptyLayer(input.photo.size());
    paintDefaultDonor(&input.donor, input.mask, input.maskRect);
    return input;
}

FillOutput fill(const FillInput& input)
{
    const std::atomic<bool> cancel(false);
    std::atomic<int> levelsDone(0);
    std::atomic<int> levelProgress(0);
    return runFill(input, cancel, levelsDone, levelProgress);
}

}

class TestLevelPreview : public QObject {
    Q_OBJECT

private slots:
    void take_Should_GiveTheLatticeColoursOnce();
    void publish_Should_ReplaceAPictureNotTakenYet();
    void fill_Should_GiveTheSamePixels_With_Pictures();
    void pictures_Should_BeHandedOverWhileTheFillRuns();
};

void TestLevelPreview::take_Should_GiveTheLatticeColoursOnce()
{
    const QImage photo
        = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")).convertToFormat(QImage::Format_RGB32);
    FillGrid grid;
    grid.load(levelOf(photo), emptyLayer(photo.size()), emptyLayer(photo.size()), QImage());
    LevelPreview preview;
    LevelPreview::Picture picture;
    QVERIFY(!preview.take(&picture));

    // Lattice of step 4 over a rectangle whose corners are off the lattice.
    preview.publish(grid, QRect(QPoint(10, 21), QPoint(101, 60)), 4, 4, 2);

    QVERIFY(preview.take(&picture));
    QCOMPARE(picture.level, 2);
    QCOMPARE(picture.origin, QPoint(8, 20));
    QCOMPARE(picture.step, QPoint(4, 4));
    QCOMPARE(picture.colours.size(), QSize(101 / 4 - 2 + 1, 60 / 4 - 5 + 1));
    for (int j = 0; j < picture.colours.height(); ++j)
        for (int i = 0; i < picture.colours.width(); ++i)
            QCOMPARE(picture.colours.pixel(i, j), photo.pixel(8 + 4 * i, 20 + 4 * j));
    QVERIFY(!preview.take(&picture));
}

void TestLevelPreview::publish_Should_ReplaceAPictureNotTakenYet()
{
    const QImage photo
        = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")).convertToFormat(QImage::Format_RGB32);
    FillGrid grid;
    grid.load(levelOf(photo), emptyLayer(photo.size()), emptyLayer(photo.size()), QImage());
    LevelPreview preview;

    preview.publish(grid, QRect(0, 0, 64, 64), 4, 4, 2);
    preview.publish(grid, QRect(0, 0, 64, 64), 2, 2, 1);

    LevelPreview::Picture picture;
    QVERIFY(preview.take(&picture));
    QCOMPARE(picture.level, 1);
    QCOMPARE(picture.colours.size(), QSize(32, 32));
    QVERIFY(!preview.take(&picture));
}

void TestLevelPreview::fill_Should_GiveTheSamePixels_With_Pictures()
{
    FillInput input = catInput();
    QCOMPARE(fillLevelCount(input.maskRect), 3);
    const FillOutput plain = fill(input);
    LevelPreview preview;
    input.preview = &preview;

    const FillOutput watched = fill(input);

    QCOMPARE(watched.status, FillStatus::Filled);
    QCOMPARE(watched.region, plain.region);
    // The finest level is the result itself; the last picture is of level 1.
    LevelPreview::Picture picture;
    QVERIFY(preview.take(&picture));
    QCOMPARE(picture.level, 1);
    QCOMPARE(picture.step, QPoint(2, 2));
}

void TestLevelPreview::pictures_Should_BeHandedOverWhileTheFillRuns()
{
    FillInput input = catInput();
    const FillOutput plain = fill(input);
    LevelPreview preview;
    input.preview = &preview;
    std::atomic<bool> done(false);
    FillOutput watched;

    std::thread worker([&]() {
        watched = fill(input);
        done.store(true, std::memory_order_release);
    });
    QVector<int> levels;
    LevelPreview::Picture picture;
    while (!done.load(std::memory_order_acquire)) {
        if (preview.take(&picture)) {
            levels << picture.level;
            // Every lattice position of a finished level has a colour: a
            // coarse level's result covers the whole selection.
            QVERIFY(!picture.colours.isNull());
        }
    }
    worker.join();
    if (preview.take(&picture))
        levels << picture.level;

    QCOMPARE(watched.region, plain.region);
    QVERIFY(!levels.isEmpty());
    for (int i = 1; i < levels.size(); ++i)
        QVERIFY(levels[i] < levels[i - 1]);
    QCOMPARE(levels.last(), 1);
}

QTEST_GUILESS_MAIN(TestLevelPreview)
#include "test_levelpreview.moc"
