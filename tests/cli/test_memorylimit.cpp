// vellify-fill on a photo at the pixel limit under an address-space limit, as
// batch clusters set one: every photo is filled or ends with a line saying
// memory was short, never a hang (Qt's threaded conversions waited for
// threads that could not start), a signal or another reason. The limit is set
// in the command's process only.

#include "commandrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>

#include <zlib.h>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELLIFY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELLIFY_SANITIZED 1
#endif
#endif

namespace {

constexpr int Side = 16384; // 2^28 pixels

QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), length.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))), crc.data());
    return length + typed + crc;
}

// An 8-bit grey PNG of Side x Side pixels, black, with a white square of side
// 8 in the middle when marked: a photo, and the mask that selects the square.
// Grey, so that the command converts both to 32-bit words.
bool writeGreyPng(const QString& path, bool marked)
{
    QByteArray rows(qsizetype(Side) * (Side + 1), '\0');
    if (marked) {
        for (int y = Side / 2; y < Side / 2 + 8; ++y)
            std::memset(rows.data() + qsizetype(y) * (Side + 1) + 1 + Side / 2, 0xFF, 8);
    }
    const QByteArray compressed = qCompress(rows, 1).mid(4); // without Qt's length prefix
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(Side, header.data());
    qToBigEndian<quint32>(Side, header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 0; // grey
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", compressed)
               + chunk("IEND", QByteArray()))
        > 0;
}

#if defined(Q_OS_UNIX)
// A process whose address space is limited to limitBytes.
class LimitedProcess : public QProcess {
public:
    explicit LimitedProcess(qint64 limitBytes)
        : limit(rlim_t(limitBytes))
    {
    }

protected:
    void setupChildProcess() override
    {
        const rlimit limited { limit, limit };
        setrlimit(RLIMIT_AS, &limited);
    }

private:
    const rlim_t limit;
};
#endif

}

class TestMemoryLimit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void command_Should_ReportShortMemory_When_AddressSpaceIsLimited_data();
    void command_Should_ReportShortMemory_When_AddressSpaceIsLimited();

private:
    QTemporaryDir folder;
    QString photo;
    QString mask;
};

void TestMemoryLimit::initTestCase()
{
#if !defined(Q_OS_UNIX)
    QSKIP("needs an address-space limit (POSIX)");
#elif defined(VELLIFY_SANITIZED)
    QSKIP("a sanitizer's shadow memory does not fit under an address-space limit");
#else
    photo = folder.filePath(QStringLiteral("photo_16384x16384.png"));
    mask = folder.filePath(QStringLiteral("mask_16384x16384.png"));
    QVERIFY(writeGreyPng(photo, false));
    QVERIFY(writeGreyPng(mask, true));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("photos")));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("filled")));
    for (int i = 1; i <= 4; ++i)
        QVERIFY(QFile::copy(photo, folder.filePath(QStringLiteral("photos/%1.png").arg(i))));
#endif
}

void TestMemoryLimit::command_Should_ReportShortMemory_When_AddressSpaceIsLimited_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("batch");

    for (const int gigabytes : { 2, 3, 4 }) {
        const qint64 limit = qint64(gigabytes) << 30;
        QTest::addRow("%d GB, one photo", gigabytes) << limit << false;
        QTest::addRow("%d GB, four photos, --jobs 4", gigabytes) << limit << true;
    }
}

void TestMemoryLimit::command_Should_ReportShortMemory_When_AddressSpaceIsLimited()
{
#if defined(Q_OS_UNIX)
    QFETCH(qint64, limit);
    QFETCH(bool, batch);
    const QDir work(folder.path());
    QDir filled(work.filePath(QStringLiteral("filled")));
    for (const QString& earlier : filled.entryList(QDir::Files))
        QVERIFY(filled.remove(earlier));
    QStringList arguments { QStringLiteral("--quiet"), QStringLiteral("--mask"), mask };
    if (batch) {
        arguments << QStringLiteral("--jobs") << QStringLiteral("4") << QStringLiteral("--output-dir")
                  << work.filePath(QStringLiteral("filled"));
        for (int i = 1; i <= 4; ++i)
            arguments << work.filePath(QStringLiteral("photos/%1.png").arg(i));
    } else {
        arguments << photo << work.filePath(QStringLiteral("filled/one.png"));
    }
    LimitedProcess process(limit);

    process.start(QStringLiteral(VELLIFY_FILL_COMMAND), arguments);
    // Not a measure of speed: the hang this guards against lasts for ever.
    const bool ended = process.waitForFinished(240000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    const QByteArray errors = process.readAllStandardError();

    QVERIFY2(ended, "the command hung");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Each photo is filled, where the limit leaves room for it, or fails
    // with a line saying memory was short; nothing else.
    const QList<QByteArray> lines = errors.isEmpty() ? QList<QByteArray>() : errors.trimmed().split('\n');
    for (const QByteArray& line : lines)
        QVERIFY2(line.startsWith("vellify-fill: ") && line.contains("not enough memory"), line.constData());
    const int photos = batch ? 4 : 1;
    const QFileInfoList written = filled.entryInfoList(QDir::Files);
    // A run over several photos reads their one selection first; without
    // room for it, it stops before any photo, on one line.
    const bool stoppedBeforePhotos = batch && written.isEmpty() && lines.size() == 1;
    QVERIFY2(int(written.size()) + int(lines.size()) == photos || stoppedBeforePhotos, errors.constData());
    for (const QFileInfo& file : written)
        QVERIFY(file.size() > 0);
    QCOMPARE(process.exitCode(), lines.isEmpty() ? 0 : 1);
#endif
}

QTEST_GUILESS_MAIN(TestMemoryLimit)
#include "test_memorylimit.moc"
