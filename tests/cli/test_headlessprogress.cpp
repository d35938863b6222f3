// vellify-fill's progress bar: drawn from the command's own thread while the
// fill runs, and ending at 100 %; a batch's progress line, drawn from the
// thread that runs the batch while photos are filled on others. Grey pictures make Qt convert them on its
// thread pool before the fill starts, so under ThreadSanitizer
// (scripts/test.sh --thread) this also checks that those threads and the
// progress thread get along.

#include "headlessfill.h"
#include "testenvironment.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// A grey picture large enough for Qt to convert it in several parts at once.
QImage greyPicture(bool selection)
{
    QImage picture(1200, 900, QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* level = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            level[x] = selection ? uchar(x >= 500 && x < 540 && y >= 400 && y < 430 ? 255 : 0) : uchar((x ^ y) & 0xFF);
    }
    return picture;
}

}

class TestHeadlessProgress : public QObject {
    Q_OBJECT

private slots:
    void progressBar_Should_EndAtOneHundredPercent();
    void batchProgress_Should_CountPhotosAndGiveWayToTheSummary();
};

void TestHeadlessProgress::progressBar_Should_EndAtOneHundredPercent()
{
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.png"));
    const QString mask = folder.filePath(QStringLiteral("mask.png"));
    const QString output = folder.filePath(QStringLiteral("out.png"));
    QVERIFY(greyPicture(false).save(photo));
    QVERIFY(greyPicture(true).save(mask));
    QString printed;
    QString progress;
    QTextStream out(&printed);
    QTextStream errors(&progress);

    const int status = HeadlessFill::run(
        { QStringLiteral("vellify-fill"), QStringLiteral("--mask"), mask, photo, output }, out, errors, true);

    QCOMPARE(status, int(HeadlessFill::Success));
    QVERIFY(printed.isEmpty());
    QVERIFY2(progress.startsWith(QStringLiteral("\r[")), qPrintable(progress));
    QVERIFY2(progress.endsWith(QStringLiteral("] 100%\n")), qPrintable(progress));
    QCOMPARE(QImage(output).size(), QSize(1200, 900));
}

void TestHeadlessProgress::batchProgress_Should_CountPhotosAndGiveWayToTheSummary()
{
    QTemporaryDir folder;
    QStringList arguments = { QStringLiteral("vellify-fill"), QStringLiteral("--mask"),
        testsupport::fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")), QStringLiteral("--jobs"),
        QStringLiteral("2"), QStringLiteral("--output-dir"), folder.path() };
    for (const char* name : { "cat_451x300_exif_orientation1.jpg", "cat_451x300_exif_orientation8.jpg",
             "rocket_640x427_exif_iptc_xmp_icc.jpg", "cat_451x300_rgb8_no_exif.png" })
        arguments << testsupport::fixture(QString::fromLatin1(name));
    QString printed;
    QString progress;
    QTextStream out(&printed);
    QTextStream errors(&progress);

    const int status = HeadlessFill::run(arguments, out, errors, true);

    QCOMPARE(status, int(HeadlessFill::Success));
    QCOMPARE(printed, QStringLiteral("2 filled, 2 skipped, 0 failed\n"));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\r0 of 4 photos, \\d+:\\d\\d elapsed")).match(progress).hasMatch(),
        qPrintable(progress));
    // Each skipped photo's line replaces the progress line, which is then
    // drawn again; at the end it is wiped for the summary.
    const QStringList lines = progress.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(
        lines.at(0).endsWith(QStringLiteral("orientation8.jpg: skipped: the photo is 300 x 451 pixels, the mask ")
            + testsupport::fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")) + QStringLiteral(" is 451 x 300")),
        qPrintable(lines.at(0)));
    QVERIFY(lines.at(1).contains(QStringLiteral("rocket_640x427_exif_iptc_xmp_icc.jpg: skipped")));
    QVERIFY2(lines.at(2).contains(QStringLiteral("of 4 photos, ")), qPrintable(lines.at(2)));
    QVERIFY(lines.at(2).endsWith(QLatin1Char('\r')));
    QVERIFY(lines.at(2).section(QLatin1Char('\r'), -2, -2).trimmed().isEmpty());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

QTEST_GUILESS_MAIN(TestHeadlessProgress)
#include "test_headlessprogress.moc"
