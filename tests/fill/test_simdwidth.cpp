/*
 * Each row of the first test hands chooseSimdWidth a request and the widest width of a supposed
 * processor, so the results don't depend on the machine running the test. The test then compares
 * the width returned and checks whether a note was written. The second test pins the names, which
 * the first one relies on when it looks for the chosen width in the note.
 */
#include "simdwidth.h"

#include <QtTest>

// VELLIFY_SIMD forces a vector width: a width the processor lacks falls back
// to the next narrower one it has, an unknown value to the widest, and both
// say why.
class TestSimdWidth : public QObject {
    Q_OBJECT

private slots:
    void chooseSimdWidth_Should_TakeTheRequestOrFallBack_data();
    void chooseSimdWidth_Should_TakeTheRequestOrFallBack();
    void simdWidthName_Should_NameEveryWidthOnce();
};

// QVariant carries the columns from the data function to QFETCH, so the enum has to be a known
// metatype.
Q_DECLARE_METATYPE(SimdWidth)

void TestSimdWidth::chooseSimdWidth_Should_TakeTheRequestOrFallBack_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<SimdWidth>("widest");
    QTest::addColumn<SimdWidth>("chosen");
    QTest::addColumn<bool>("noted");

    QTest::newRow("unset: the widest") << QByteArray() << SimdWidth::Avx2 << SimdWidth::Avx2 << false;
    QTest::newRow("empty: the widest") << QByteArray("") << SimdWidth::Avx512 << SimdWidth::Avx512 << false;
    QTest::newRow("narrower than the widest") << QByteArray("sse2") << SimdWidth::Avx512 << SimdWidth::Sse2 << false;
    QTest::newRow("scalar on any processor") << QByteArray("scalar") << SimdWidth::Avx2 << SimdWidth::Scalar << false;
    QTest::newRow("the widest itself") << QByteArray("avx2") << SimdWidth::Avx2 << SimdWidth::Avx2 << false;
    QTest::newRow("avx512 lacking: avx2") << QByteArray("avx512") << SimdWidth::Avx2 << SimdWidth::Avx2 << true;
    QTest::newRow("avx2 lacking: sse2") << QByteArray("avx2") << SimdWidth::Sse2 << SimdWidth::Sse2 << true;
    QTest::newRow("no vectors at all") << QByteArray("sse2") << SimdWidth::Scalar << SimdWidth::Scalar << true;
    QTest::newRow("unknown: the widest") << QByteArray("neon") << SimdWidth::Avx2 << SimdWidth::Avx2 << true;
    // Ignoring case would choose Avx2 without a note; the expected Avx512 with a note shows that
    // "AVX2" counts as unknown.
    QTest::newRow("names are lower case") << QByteArray("AVX2") << SimdWidth::Avx512 << SimdWidth::Avx512 << true;
}

void TestSimdWidth::chooseSimdWidth_Should_TakeTheRequestOrFallBack()
{
    QFETCH(QByteArray, request);
    QFETCH(SimdWidth, widest);
    QFETCH(SimdWidth, chosen);
    QFETCH(bool, noted);

    QString note;
    // A null QByteArray still gives a non-null constData(), so the unset case has to be turned
    // into nullptr here.
    const SimdWidth width = chooseSimdWidth(request.isNull() ? nullptr : request.constData(), widest, &note);

    QCOMPARE(width, chosen);
    QCOMPARE(!note.isEmpty(), noted);
    if (noted) {
        // For "avx512" on an Avx2 processor the note must contain both "avx512" and "avx2".
        QVERIFY2(note.contains(QString::fromLatin1(request)), qPrintable(note));
        QVERIFY2(note.contains(QLatin1String(simdWidthName(chosen))), qPrintable(note));
    }
}

void TestSimdWidth::simdWidthName_Should_NameEveryWidthOnce()
{
    const QStringList names { simdWidthName(SimdWidth::Scalar), simdWidthName(SimdWidth::Sse2),
        simdWidthName(SimdWidth::Avx2), simdWidthName(SimdWidth::Avx512) };
    QCOMPARE(names, QStringList({ "scalar", "sse2", "avx2", "avx512" }));
}

QTEST_GUILESS_MAIN(TestSimdWidth)
#include "test_simdwidth.moc"
