// Every save reaches the disk in the order that survives a power loss: the
// new file's data flushed before the rename that replaces the old file, and
// the folder flushed after it, so that the name never points at a file whose
// data was not written, nor back at the old one once the save has reported
// success. The calls to the C library are watched by functions of the same
// names in this program, which the dynamic linker puts before the library's
// (Linux only).

#include "jpegpatchwriter.h"
#include "maskfile.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "photowriter.h"
#include "testenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#if defined(Q_OS_LINUX)
#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

namespace {

// Guards the pointer below and the list it points to, since the replaced functions can be called
// from any thread.
std::mutex callsLock;
// Null except during the save under test. It points to a local list of the test function, so it
// must be cleared before that function returns.
QStringList* watchedCalls = nullptr;

// Asks /proc which file the descriptor stands for, and gives an empty string if that fails.
// readlink adds no terminating zero, so the length it returns sets the end of the name.
QString pathOf(int descriptor)
{
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
    const ssize_t length = readlink(link.constData(), target, sizeof(target));
    return length > 0 ? QFile::decodeName(QByteArray(target, int(length))) : QString();
}

void record(const QString& call)
{
    const std::lock_guard<std::mutex> lock(callsLock);
    if (watchedCalls)
        watchedCalls->append(call);
}

// RTLD_NEXT skips this program's own definition and finds the next one. A plain lookup could find
// the function below again, which would then call itself without end.
template <typename Function> Function libraryFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}

// C linkage keeps the plain symbol name the dynamic linker matches. The call is recorded before it
// is passed on, and the library's result is returned unchanged, so saving works as usual.
extern "C" int fsync(int descriptor)
{
    static const auto library = libraryFunction<int (*)(int)>("fsync");
    record(QStringLiteral("flush ") + pathOf(descriptor));
    return library(descriptor);
}

// Recorded with the same word as fsync, so either call satisfies the test.
extern "C" int fdatasync(int descriptor)
{
    static const auto library = libraryFunction<int (*)(int)>("fdatasync");
    record(QStringLiteral("flush ") + pathOf(descriptor));
    return library(descriptor);
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto library = libraryFunction<int (*)(const char*, const char*)>("rename");
    // Made absolute so that a relative target would still match the full path the test looks for.
    record(QStringLiteral("rename to ") + QFileInfo(QFile::decodeName(to)).absoluteFilePath());
    return library(from, to);
}
#endif

namespace {

enum class Save { Jpeg, Png, KeepingJpeg, Mask };

QImage photo()
{
    return QImage(testsupport::fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")))
        .convertToFormat(QImage::Format_RGB32);
}

bool save(Save kind, const QString& path)
{
    switch (kind) {
    case Save::Jpeg:
    case Save::Png:
        return PhotoWriter::write(photo(), path, 85, PhotoMetadata(), false);
    case Save::KeepingJpeg: {
        const QString source = testsupport::fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg"));
        QImage opened;
        PhotoMetadata metadata;
        bool wasIndexed8 = false;
        PhotoSource recorded;
        if (!PhotoReader::read(source, &opened, &metadata, &wasIndexed8, &recorded))
            return false;
        // A deep copy: the writer compares the edited picture with the opened one, so the red
        // pixel must not show in both.
        QImage edited = opened.copy();
        edited.setPixel(10, 10, qRgb(255, 0, 0));
        // Starts as a failure, so that Applies can only come from the writer.
        JpegPatchWriter::Verdict verdict = JpegPatchWriter::Verdict::OutOfMemory;
        return JpegPatchWriter::write(edited, opened, recorded, path, 85, metadata, wasIndexed8, nullptr, &verdict)
            && verdict == JpegPatchWriter::Verdict::Applies;
    }
    case Save::Mask: {
        QImage mask(451, 300, QImage::Format_ARGB32);
        mask.fill(0);
        mask.setPixel(5, 5, 0xFFFF0000u);
        return MaskFile::write(mask, path);
    }
    }
    return false;
}

}

Q_DECLARE_METATYPE(Save)

class TestDurableSave : public QObject {
    Q_OBJECT

private slots:
    void save_Should_FlushFileBeforeRenameAndFolderAfter_data();
    void save_Should_FlushFileBeforeRenameAndFolderAfter();
};

void TestDurableSave::save_Should_FlushFileBeforeRenameAndFolderAfter_data()
{
    QTest::addColumn<Save>("kind");
    QTest::addColumn<QString>("name");

    QTest::newRow("JPEG") << Save::Jpeg << "photo.jpg";
    QTest::newRow("PNG") << Save::Png << "photo.png";
    QTest::newRow("JPEG keeping the unchanged blocks") << Save::KeepingJpeg << "kept.jpg";
    QTest::newRow("mask") << Save::Mask << "mask.png";
}

void TestDurableSave::save_Should_FlushFileBeforeRenameAndFolderAfter()
{
#if defined(Q_OS_LINUX)
    QFETCH(Save, kind);
    QFETCH(QString, name);
    QTemporaryDir folder;
    // The links in /proc give resolved paths. If the temporary folder were reached through a
    // symbolic link, the recorded names would not match without this.
    const QString folderPath = QFileInfo(folder.path()).canonicalFilePath();
    const QString path = QDir(folderPath).filePath(name);
    // An old file to replace.
    QVERIFY(save(kind, path));
    QStringList calls;
    {
        // Watching starts after the first save, so the list holds the calls of the replacing save
        // alone.
        const std::lock_guard<std::mutex> lock(callsLock);
        watchedCalls = &calls;
    }

    const bool saved = save(kind, path);

    {
        // Stops before the checks: a failing QVERIFY returns at once, and the pointer would be
        // left aimed at a destroyed list.
        const std::lock_guard<std::mutex> lock(callsLock);
        watchedCalls = nullptr;
    }
    QVERIFY(saved);
    const QString renamed = QStringLiteral("rename to ") + path;
    QCOMPARE(calls.count(renamed), 1);
    const int renaming = calls.indexOf(renamed);
    // The slash tells a file inside the folder from the folder itself, which is recorded without
    // one. The file's own name is left open, as the data may be flushed under a temporary name.
    const auto isFileFlush = [&](const QString& call) {
        return call.startsWith(QStringLiteral("flush ") + folderPath + QLatin1Char('/'));
    };
    // Only entries before the rename count. In "flush folder/x, rename to folder/photo.jpg, flush
    // folder" the rename has index 1, so just entry 0 is searched.
    QVERIFY2(std::any_of(calls.begin(), calls.begin() + renaming, isFileFlush), qPrintable(calls.join(", ")));
    // The search starts at the rename and gives -1 if no folder flush follows, which fails the
    // comparison too.
    QVERIFY2(calls.indexOf(QStringLiteral("flush ") + folderPath, renaming) > renaming, qPrintable(calls.join(", ")));
#else
    QSKIP("watches the C library's calls (Linux)");
#endif
}

QTEST_GUILESS_MAIN(TestDurableSave)
#include "test_durablesave.moc"
