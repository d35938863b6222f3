// vellify-fill's progress bar: drawn from the command's own thread while the
// fill runs, and ending at 100 %. Grey pictures make Qt convert them on its
// thread pool before the fill starts, so under ThreadSanitizer
// (scripts/test.sh --thread) this also checks that those threads and the
// progress thread get along.

#include "headlessfill.h"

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

QTEST_GUILESS_MAIN(TestHeadlessProgress)
#include "test_headlessprogress.moc"
