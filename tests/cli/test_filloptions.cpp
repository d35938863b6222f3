// The command line's fill method: --method names it in every form of the
// call, without it the default method fills, and a name the command does not
// know is refused with a one-line error.

#include "filloptions.h"

#include <QtTest>

Q_DECLARE_METATYPE(FillMethod)

namespace {

// What a call without --method fills with.
constexpr FillMethod DefaultMethod = FillMethod::Classic;

const QStringList OnePhoto
    = { QStringLiteral("--mask"), QStringLiteral("m.png"), QStringLiteral("in.jpg"), QStringLiteral("out.jpg") };
const QStringList SharedMask = { QStringLiteral("--mask"), QStringLiteral("m.png"), QStringLiteral("--output-dir"),
    QStringLiteral("clean"), QStringLiteral("shoot") };
const QStringList List = { QStringLiteral("--batch"), QStringLiteral("photos.txt") };

}

class TestFillOptions : public QObject {
    Q_OBJECT

private slots:
    void method_Should_BeReadInEveryForm_data();
    void method_Should_BeReadInEveryForm();
    void unknownMethod_Should_BeRefused_data();
    void unknownMethod_Should_BeRefused();
};

void TestFillOptions::method_Should_BeReadInEveryForm_data()
{
    QTest::addColumn<QStringList>("call");
    QTest::addColumn<FillMethod>("method");
    QTest::addColumn<int>("variant");

    const QStringList detailed = { QStringLiteral("--method"), QStringLiteral("detailed") };
    const QStringList classic = { QStringLiteral("--method"), QStringLiteral("classic") };
    const QStringList variant = { QStringLiteral("--variant"), QStringLiteral("3") };
    QTest::newRow("one photo, no --method") << OnePhoto << DefaultMethod << 0;
    QTest::newRow("one photo, detailed") << detailed + OnePhoto << FillMethod::Detailed << 0;
    QTest::newRow("one photo, classic") << classic + OnePhoto << FillMethod::Classic << 0;
    QTest::newRow("one photo, detailed variant 3") << detailed + variant + OnePhoto << FillMethod::Detailed << 3;
    QTest::newRow("one photo, classic variant 3") << variant + classic + OnePhoto << FillMethod::Classic << 3;
    QTest::newRow("one photo, name in capitals")
        << QStringList { QStringLiteral("--method"), QStringLiteral("Classic") } + OnePhoto << FillMethod::Classic << 0;
    QTest::newRow("one photo, given as --method=")
        << QStringList { QStringLiteral("--method=detailed") } + OnePhoto << FillMethod::Detailed << 0;
    QTest::newRow("shared mask, no --method") << SharedMask << DefaultMethod << 0;
    QTest::newRow("shared mask, detailed") << SharedMask + detailed << FillMethod::Detailed << 0;
    QTest::newRow("shared mask, classic variant 3") << SharedMask + classic + variant << FillMethod::Classic << 3;
    QTest::newRow("list, no --method") << List << DefaultMethod << 0;
    QTest::newRow("list, detailed variant 3") << List + detailed + variant << FillMethod::Detailed << 3;
    QTest::newRow("list, classic") << List + classic << FillMethod::Classic << 0;
}

void TestFillOptions::method_Should_BeReadInEveryForm()
{
    QFETCH(QStringList, call);
    QFETCH(FillMethod, method);
    QFETCH(int, variant);
    FillOptions options;
    QString error;

    QVERIFY2(
        FillOptions::parse(QStringList { QStringLiteral("vellify-fill") } + call, &options, &error), qPrintable(error));

    QCOMPARE(options.method, method);
    QCOMPARE(options.variant, variant);
}

void TestFillOptions::unknownMethod_Should_BeRefused_data()
{
    QTest::addColumn<QStringList>("call");
    QTest::addColumn<QString>("error");

    QTest::newRow("another name") << QStringList { QStringLiteral("--method"), QStringLiteral("smooth") } + OnePhoto
                                  << "bad --method 'smooth': expected detailed or classic";
    QTest::newRow("empty name") << QStringList { QStringLiteral("--method=") } + OnePhoto
                                << "bad --method '': expected detailed or classic";
    QTest::newRow("a number") << SharedMask + QStringList { QStringLiteral("--method"), QStringLiteral("1") }
                              << "bad --method '1': expected detailed or classic";
    QTest::newRow("a prefix") << List + QStringList { QStringLiteral("--method"), QStringLiteral("detail") }
                              << "bad --method 'detail': expected detailed or classic";
    QTest::newRow("no value at all") << List + QStringList { QStringLiteral("--method") }
                                     << "Missing value after '--method'.";
}

void TestFillOptions::unknownMethod_Should_BeRefused()
{
    QFETCH(QStringList, call);
    QFETCH(QString, error);
    FillOptions options;
    QString message;

    QVERIFY(!FillOptions::parse(QStringList { QStringLiteral("vellify-fill") } + call, &options, &message));

    QCOMPARE(message, error);
}

QTEST_MAIN(TestFillOptions)
#include "test_filloptions.moc"
