// The --batch list: which lines are photos, where relative paths lead, and a
// bad line refused with its number before any photo is filled.

#include "batchlist.h"

#include <QtTest>

// The parser is called directly with bytes and folder names, so no path in these tests has to
// exist. Each test function runs once per row of the _data function that shares its name.
class TestBatchList : public QObject {
    Q_OBJECT

private slots:
    void parse_Should_ReadEachPhotoLine_data();
    void parse_Should_ReadEachPhotoLine();
    void parse_Should_RefuseABadLine_data();
    void parse_Should_RefuseABadLine();
};

void TestBatchList::parse_Should_ReadEachPhotoLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("outputDir");
    QTest::addColumn<QStringList>("expected"); // input|mask|output|donor for each photo

    // Without a DONOR field the donor is empty, which shows as the bar at the end of the expected
    // text.
    QTest::newRow("relative to the list's folder")
        << QByteArray("a.jpg\tmasks/a.png\tout/a.jpg\n") << QString()
        << QStringList { "/shoot/a.jpg|/shoot/masks/a.png|/shoot/out/a.jpg|" };
    // The output folder moves only OUTPUT; INPUT, MASK and DONOR stay relative to the list. The
    // last line counts even without a line feed.
    QTest::newRow("output relative to the output folder")
        << QByteArray("a.jpg\ta.png\ta.jpg\td.png") << QStringLiteral("/results")
        << QStringList { "/shoot/a.jpg|/shoot/a.png|/results/a.jpg|/shoot/d.png" };
    QTest::newRow("absolute paths stay") << QByteArray("/x/a.jpg\t/y/a.png\t/z/a.jpg\n") << QStringLiteral("/results")
                                         << QStringList { "/x/a.jpg|/y/a.png|/z/a.jpg|" };
    // If the byte order mark were kept, the first line would not begin with # and would be read as
    // a photo. A carriage return left in place would end up in the output's name.
    QTest::newRow("comments, blank lines, CR LF, byte order mark, spaces in names")
        << QByteArray("\xEF\xBB\xBF# photos of the shop\r\n\r\n  # indented\r\n   \r\n"
                      "my photo.jpg\tmy mask.png\tmy result.jpg\r\nb.png\tb.png\tc.png\r\n")
        << QString()
        << QStringList { "/shoot/my photo.jpg|/shoot/my mask.png|/shoot/my result.jpg|",
               "/shoot/b.png|/shoot/b.png|/shoot/c.png|" };
    QTest::newRow("UTF-8 names") << QByteArray("f\xC3\xB6to.jpg\tm.png\to.jpg\n") << QString()
                                 << QStringList { QStringLiteral("/shoot/f\u00F6to.jpg|/shoot/m.png|/shoot/o.jpg|") };
    // A list without photos is not an error for the parser: it succeeds and adds no jobs.
    QTest::newRow("only comments") << QByteArray("# nothing yet\n") << QString() << QStringList();
}

void TestBatchList::parse_Should_ReadEachPhotoLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, outputDir);
    QFETCH(QStringList, expected);
    QVector<PhotoJob> jobs;
    QString error;

    QVERIFY2(BatchList::parse(content, QStringLiteral("list.txt"), QStringLiteral("/shoot"), outputDir, &jobs, &error),
        qPrintable(error));

    // Each job is flattened to one string, so a single comparison checks all four paths, the
    // number of photos and their order.
    QStringList read;
    for (const PhotoJob& job : jobs)
        read << QStringList { job.input, job.mask, job.output, job.donor }.join(QLatin1Char('|'));
    QCOMPARE(read, expected);
}

void TestBatchList::parse_Should_RefuseABadLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    // The first line is good, so this row also shows that one bad line refuses the whole list.
    QTest::newRow("spaces for tabs") << QByteArray("a.jpg\tm.png\to.jpg\nb.jpg m.png o.jpg\n")
                                     << "list.txt, line 2: expected INPUT<TAB>MASK<TAB>OUTPUT[<TAB>DONOR], found 1 "
                                        "tab-separated fields";
    QTest::newRow("two fields") << QByteArray("\n\na.jpg\tm.png\n")
                                << "list.txt, line 3: expected INPUT<TAB>MASK<TAB>OUTPUT[<TAB>DONOR], found 2 "
                                   "tab-separated fields";
    QTest::newRow("five fields") << QByteArray("a.jpg\tm.png\to.jpg\td.png\tx\n")
                                 << "list.txt, line 1: expected INPUT<TAB>MASK<TAB>OUTPUT[<TAB>DONOR], found 5 "
                                    "tab-separated fields";
    QTest::newRow("empty mask") << QByteArray("a.jpg\t\to.jpg\n") << "list.txt, line 1: MASK is empty";
    // A tab at the end makes a fourth, empty field, which is refused and not taken as a missing
    // DONOR.
    QTest::newRow("trailing tab") << QByteArray("a.jpg\tm.png\to.jpg\t\n") << "list.txt, line 1: DONOR is empty";
}

void TestBatchList::parse_Should_RefuseABadLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    // The list starts with one job so that the size check at the end can tell whether a refused
    // list added to it or cleared it.
    QVector<PhotoJob> jobs { { QStringLiteral("kept.jpg"), QStringLiteral("kept-out.jpg"), QString(), QString() } };
    QString message;

    QVERIFY(
        !BatchList::parse(content, QStringLiteral("list.txt"), QStringLiteral("/shoot"), QString(), &jobs, &message));

    QCOMPARE(message, error);
    QCOMPARE(jobs.size(), 1);
}

QTEST_GUILESS_MAIN(TestBatchList)
#include "test_batchlist.moc"
