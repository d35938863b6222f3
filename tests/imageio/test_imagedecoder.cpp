// The decoder every reader goes through: the size it promises from the header
// is the size the picture is decoded to, formats that cannot promise one are
// refused whatever the file is called, and decoding prints nothing.

#include "errorstreamcapture.h"
#include "imagedecoder.h"
#include "maskfile.h"
#include "photometadata.h"
#include "photoreader.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

using testsupport::fixture;
using testsupport::testData;

namespace {

// Only joins the name to the test data folder; nothing here looks whether the file exists.
QString badFile(const QString& name)
{
    return testData(QStringLiteral("badfiles/") + name);
}

// Appends the low 16 bits of value, low byte first, as GIF stores its numbers: 300 is 0x012C and
// becomes 2C 01. Higher bits are dropped, so the extents given to gif() must stay within 0 to
// 65535.
void appendWord(QByteArray* data, int value)
{
    data->append(char(value & 0xFF));
    data->append(char(value >> 8 & 0xFF));
}

// A one-frame GIF: logical screen, then a frame of the given extent placed at
// (left, top), all of colour 0.
QByteArray gif(int screenWidth, int screenHeight, int left, int top, int frameWidth, int frameHeight)
{
    QByteArray data("GIF89a");
    appendWord(&data, screenWidth);
    appendWord(&data, screenHeight);
    // The length is passed because the bytes contain zeros; append() without it would stop at the
    // first one.
    data.append("\x80\x00\x00", 3); // global colour table of two entries
    data.append("\x00\x00\x00\xff\xff\xff", 6);
    data.append(',');
    appendWord(&data, left);
    appendWord(&data, top);
    appendWord(&data, frameWidth);
    appendWord(&data, frameHeight);
    data.append('\x00');
    // The same few bytes follow whatever extent the frame declares, so the file stays tiny and the
    // sizes under test come from the headers alone.
    data.append("\x02\x02\x44\x01\x00", 5); // LZW minimum code size 2, one tiny block
    data.append(';');
    return data;
}

// Gives the path written, or an empty string when the file cannot be opened or is written short.
// An existing file of that name is replaced. The QFile closes on return, so the data is on disk
// before a caller opens the path.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& data)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

// QImage::save picks the format from the suffix of the name, so the same small opaque picture
// serves for each suffix. An empty string means that Qt could not write that format.
QString writeImage(const QTemporaryDir& folder, const QString& name)
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(0xFF336699);
    const QString path = folder.filePath(name);
    return picture.save(path) ? path : QString();
}

// An unreadable file gives an empty array, the same as an empty file does.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#if defined(Q_OS_LINUX)
// The process's peak resident memory in kB since the last reset, or -1.
qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The line looks like "VmHWM:    12345 kB": mid(6) drops the label, trimmed() the padding,
        // and the first part of the split is 12345.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Writing 5 to clear_refs makes Linux set the peak back to the current resident size, so that
// peakResidentKb() then counts from here and not from process start. False means that the system
// does not offer or allow it.
bool resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}
#endif

}

// Qt Test calls a slot ending in _data first, to fill a table, and then the slot of the same name
// once for each row. Files that a _data slot writes must therefore all have different names, as
// they exist together before the first row runs.
class TestImageDecoder : public QObject {
    Q_OBJECT

private slots:
    void size_Should_BeWhatTheDecoderGives_data();
    void size_Should_BeWhatTheDecoderGives();
    void size_Should_BeTheGifScreen_data();
    void size_Should_BeTheGifScreen();
    void decoder_Should_Refuse_When_FormatHasNoTrustworthySize_data();
    void decoder_Should_Refuse_When_FormatHasNoTrustworthySize();
    void nameFilter_Should_ListOnlySuffixesThatOpen();
    void readers_Should_RefuseTheMngThatCrashedTheDecoder();
    void gifScreen_Should_BeMeasuredBeforeDecoding();
    void photoReader_Should_RefuseFromHeader_When_OverTheLimit_data();
    void photoReader_Should_RefuseFromHeader_When_OverTheLimit();
    void decoder_Should_PrintNothing_When_PngIsDamaged();
    void errorStream_Should_BeBack_When_ThreadsDecodeAtOnce();
    void formatDetection_Should_DecodeNothing();
    void keptBadFiles_Should_BeReadOrRefused_data();
    void keptBadFiles_Should_BeReadOrRefused();

private:
    // Shared by all the tests and deleted with the test object. A test that writes a name again
    // replaces the earlier file.
    QTemporaryDir folder;
};

void TestImageDecoder::size_Should_BeWhatTheDecoderGives_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("PNG") << fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")) << QSize(451, 300);
    // The decoder reports and gives the picture as stored. Turning it upright, to 300 x 451, is
    // left to PhotoReader.
    QTest::newRow("JPEG with orientation 6, stored size")
        << fixture(QStringLiteral("cat_451x300_exif_orientation6.jpg")) << QSize(451, 300);
    QTest::newRow("GIF") << fixture(QStringLiteral("coffee_300x200_indexed8.gif")) << QSize(300, 200);
    QTest::newRow("TIFF") << fixture(QStringLiteral("coffee_300x200_rgb8_lzw.tif")) << QSize(300, 200);
    QTest::newRow("BMP") << fixture(QStringLiteral("coffee_300x200_rgb24.bmp")) << QSize(300, 200);
    QTest::newRow("16-bit PNG") << fixture(QStringLiteral("motorcycle_247x166_rgb16.png")) << QSize(247, 166);
    // The content decides and not the suffix: PNG bytes under a JPEG name still give the PNG's
    // size.
    QTest::newRow("PNG named .jpg") << writeFile(
        folder, QStringLiteral("cat.jpg"), fileBytes(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png"))))
                                    << QSize(451, 300);
    // From here on the files are refused. QSize() is -1 x -1, which isValid() rejects, and that is
    // what size() must return for them.
    QTest::newRow("text named .png") << fixture(QStringLiteral("bad_text_file.png")) << QSize();
    QTest::newRow("empty file") << fixture(QStringLiteral("bad_empty.jpg")) << QSize();
    QTest::newRow("JPEG cut in its header")
        << fixture(QStringLiteral("bad_truncated_in_header_100x100.jpg")) << QSize();
    QTest::newRow("missing file") << fixture(QStringLiteral("no_such_file.png")) << QSize();
}

void TestImageDecoder::size_Should_BeWhatTheDecoderGives()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    ImageDecoder decoder(path);
    // The size is asked before the picture is read, from the same decoder, so measuring must leave
    // the file in a state from which read() still works.
    const QSize promised = decoder.size();
    const QImage decoded = decoder.read();

    QCOMPARE(promised, size);
    // A refused file gives a null QImage, whose size is 0 x 0 and not the invalid -1 x -1, hence
    // the translation.
    QCOMPARE(decoded.size(), size.isValid() ? size : QSize(0, 0));
}

void TestImageDecoder::size_Should_BeTheGifScreen_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size");

    QTest::newRow("screen larger than the frame") << gif(40, 30, 0, 0, 1, 1) << QSize(40, 30);
    QTest::newRow("frame larger than the screen") << gif(5, 5, 0, 0, 10, 10) << QSize(5, 5);
    // A zero extent is replaced by the far edge of the frame, offset included: 100 + 30 = 130 wide
    // and 100 + 20 = 120 high.
    QTest::newRow("screen 0 x 0 takes the frame's extent") << gif(0, 0, 100, 100, 30, 20) << QSize(130, 120);
    // Each direction is settled on its own: the width 10 stands although the frame is 30 wide,
    // while the height 0 becomes 0 + 20 = 20.
    QTest::newRow("screen 10 x 0") << gif(10, 0, 0, 0, 30, 20) << QSize(10, 20);
}

void TestImageDecoder::size_Should_BeTheGifScreen()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    // Each row overwrites the same file, so the decoder has to be made after this line.
    const QString path = writeFile(folder, QStringLiteral("screen.gif"), data);

    ImageDecoder decoder(path);
    const QSize promised = decoder.size();
    const QImage decoded = decoder.read();

    QCOMPARE(promised, size);
    QCOMPARE(decoded.size(), size);
}

void TestImageDecoder::decoder_Should_Refuse_When_FormatHasNoTrustworthySize_data()
{
    QTest::addColumn<QString>("path");

    // Read once and written out again below under other suffixes, to show that a misleading name
    // does not get the format past the decoder.
    const QByteArray mng = fileBytes(badFile(QStringLiteral("13_mng_declares_20000x20000_opened_past_size_limit.mng")));
    const QByteArray svg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10"/></svg>)");
    QTest::newRow("MNG") << badFile(QStringLiteral("13_mng_declares_20000x20000_opened_past_size_limit.mng"));
    QTest::newRow("MNG named .png") << writeFile(folder, QStringLiteral("animation.png"), mng);
    QTest::newRow("MNG named .gif") << writeFile(folder, QStringLiteral("animation.gif"), mng);
    QTest::newRow("icon") << writeImage(folder, QStringLiteral("icon.ico"));
    // The icon is first saved as other.ico, because saving straight to a .bmp name would make Qt
    // write a real BMP.
    QTest::newRow("icon named .bmp") << writeFile(
        folder, QStringLiteral("icon.bmp"), fileBytes(writeImage(folder, QStringLiteral("other.ico"))));
    QTest::newRow("cursor") << writeImage(folder, QStringLiteral("pointer.cur"));
    QTest::newRow("SVG") << writeFile(folder, QStringLiteral("drawing.svg"), svg);
}

void TestImageDecoder::decoder_Should_Refuse_When_FormatHasNoTrustworthySize()
{
    QFETCH(QString, path);
    // A missing file would be refused as well and the test would pass for the wrong reason. This
    // also catches the empty path that a failed writeFile or writeImage returns.
    QVERIFY(QFile::exists(path));

    ImageDecoder decoder(path);

    // The three ways in are checked separately, since a caller may use read() without having asked
    // canOpen() or size() first.
    QVERIFY(!ImageDecoder::canOpen(path));
    QVERIFY(!decoder.size().isValid());
    QVERIFY(decoder.read().isNull());
}

// Makes a sample for every suffix that the filter offers and opens it, so a suffix added to the
// filter without a working decoder fails here.
void TestImageDecoder::nameFilter_Should_ListOnlySuffixesThatOpen()
{
    // Qt writes all of them but GIF and TGA (a TGA needs its footer to be recognised).
    QByteArray tga("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x01\x00\x18\x00", 18);
    tga += QByteArray(6, '\x7f');
    // The footer is 26 bytes: 8 zeros and an 18-byte signature. The text has 17 characters; the
    // length 18 takes in the closing zero of the literal, which belongs to the signature.
    tga += QByteArray(8, '\x00') + QByteArray("TRUEVISION-XFILE.", 18);
    // Keyed by the pattern as the filter spells it. A suffix that Qt can read but not write needs
    // an entry here, or its sample cannot be made.
    const QMap<QString, QByteArray> notWritten = { { QStringLiteral("*.tga"), tga },
        { QStringLiteral("*.gif"), fileBytes(fixture(QStringLiteral("coffee_300x200_indexed8.gif"))) } };

    const QStringList patterns = ImageDecoder::nameFilter().split(QLatin1Char(' '));
    QVERIFY(patterns.contains(QStringLiteral("*.jpg")));
    QVERIFY(!patterns.contains(QStringLiteral("*.mng")));
    for (const QString& pattern : patterns) {
        // mid(1) drops the asterisk: "*.jpg" gives "sample.jpg".
        const QString name = QStringLiteral("sample") + pattern.mid(1);
        const QString path
            = notWritten.contains(pattern) ? writeFile(folder, name, notWritten[pattern]) : writeImage(folder, name);
        // A sample that could not be written fails the test instead of leaving its suffix
        // unchecked.
        QVERIFY2(!path.isEmpty(), qPrintable(name));

        ImageDecoder decoder(path);

        QVERIFY2(ImageDecoder::canOpen(path), qPrintable(name));
        QVERIFY2(!decoder.read().isNull(), qPrintable(name));
    }
}

void TestImageDecoder::readers_Should_RefuseTheMngThatCrashedTheDecoder()
{
    const QString crash = badFile(QStringLiteral("13_mng_declares_100000x100000_crashed_decoder.mng"));
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;

    QVERIFY(!PhotoReader::read(crash, &photo, &metadata, &wasIndexed8));
    // The expected size equals the declared one, so a mismatch in size cannot be what refuses the
    // mask. The next line tries a size that does not match.
    QVERIFY(MaskFile::read(crash, QSize(100000, 100000)).isNull());
    QVERIFY(MaskFile::read(crash, QSize(1, 1)).isNull());
}

void TestImageDecoder::gifScreen_Should_BeMeasuredBeforeDecoding()
{
    // Qt reports the first frame, 1 x 1, and would decode a 1 GB screen.
    const QString bomb = badFile(QStringLiteral("13_gif_screen_16000x16000_first_frame_1x1.gif"));

    // Only measures; the temporary decoder is gone before anything is decoded. 16000 x 16000 is
    // 256 megapixels, just under the photo limit of 268, so that limit alone would let this screen
    // through.
    const QSize promised = ImageDecoder(bomb).size();
    // 1 x 1 is the extent of the first frame. A reader that compared the frame with the expected
    // size would find a match and go on to decode the whole screen.
    const QImage mask = MaskFile::read(bomb, QSize(1, 1));

    QCOMPARE(promised, QSize(16000, 16000));
    QVERIFY(mask.isNull());
}

void TestImageDecoder::photoReader_Should_RefuseFromHeader_When_OverTheLimit_data()
{
    QTest::addColumn<QString>("path");

    // Both once opened as a 400-megapixel photo, above the 268-megapixel limit.
    QTest::newRow("MNG canvas 20000 x 20000")
        << badFile(QStringLiteral("13_mng_declares_20000x20000_opened_past_size_limit.mng"));
    QTest::newRow("GIF screen 20000 x 20000")
        << badFile(QStringLiteral("13_gif_screen_20000x20000_first_frame_1x1.gif"));
}

void TestImageDecoder::photoReader_Should_RefuseFromHeader_When_OverTheLimit()
{
    QFETCH(QString, path);
    QImage photo;
    PhotoMetadata metadata;

    const bool read = PhotoReader::readUpright(path, &photo, &metadata);

    QVERIFY(!read);
    QVERIFY(photo.isNull());
}

void TestImageDecoder::decoder_Should_PrintNothing_When_PngIsDamaged()
{
    const QString damaged = fixture(QStringLiteral("bad_crc_idat_cat_112x75.png"));
    ErrorStreamCapture capture;
    QVERIFY(capture.isCapturing());

    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    const bool photoRead = PhotoReader::read(damaged, &photo, &metadata, &wasIndexed8);
    // 112 x 75 is the picture's real size, so the mask is refused for its damage and not for a
    // mismatch.
    const QImage mask = MaskFile::read(damaged, QSize(112, 75));
    // Taken before the checks, so that it covers just the two reads.
    const QByteArray printed = capture.text();

    QVERIFY(!photoRead);
    QVERIFY(mask.isNull());
    QCOMPARE(printed, QByteArray());
}

// Each decoder sends the process's error stream to the null device while it
// decodes; threads decoding at once must not leave it there, nor take one
// another's null device for the stream to put back.
void TestImageDecoder::errorStream_Should_BeBack_When_ThreadsDecodeAtOnce()
{
    const QString damaged = fixture(QStringLiteral("bad_crc_idat_cat_112x75.png"));
    ErrorStreamCapture capture;
    QVERIFY(capture.isCapturing());
    // Atomic because four threads add to it. It counts the reads that succeeded, which must be
    // none of the 4 x 200 = 800.
    std::atomic<int> read(0);

    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // The lambda holds references to locals of the test, which stay valid because the threads
        // are joined before it ends. Results are counted and not checked inside, since a failing
        // QVERIFY would only return from the lambda.
        threads.emplace_back([&]() {
            for (int i = 0; i < 200; ++i) {
                QImage photo;
                PhotoMetadata metadata;
                read += PhotoReader::readUpright(damaged, &photo, &metadata) ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The probe: if a decoder had left the stream on the null device, this text would be lost, and
    // if one had printed, more than this text would be captured.
    std::fputs("after the decoders\n", stderr);
    std::fflush(stderr);

    QCOMPARE(read.load(), 0);
    QCOMPARE(capture.text(), QByteArray("after the decoders\n"));
}

void TestImageDecoder::formatDetection_Should_DecodeNothing()
{
#if defined(Q_OS_LINUX)
    // Named .gif, with a damaged signature and a 8224 x 20016 "screen": Qt's
    // GIF plug-in, chosen by the name, decoded its first frame (658 MB) only
    // to tell whether it could read the file.
    const QString file = badFile(QStringLiteral("13_fuzz_gif_bad_signature_658mb_decoded_to_detect_format.gif"));
    // Without the reset, a higher peak left by an earlier test could hide the growth measured
    // here.
    if (!resetPeakResident())
        QSKIP("the peak resident memory cannot be reset here");
    const qint64 before = peakResidentKb();
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;

    const bool dropped = ImageDecoder::canOpen(file);
    const bool read = PhotoReader::read(file, &photo, &metadata, &wasIndexed8);
    const QImage mask = MaskFile::read(file, QSize(8224, 20016));
    // Read before the checks and after all three ways in, so one figure covers the detection and
    // both readers.
    const qint64 grown = peakResidentKb() - before;

    QVERIFY(!dropped);
    QVERIFY(!read);
    QVERIFY(mask.isNull());
    // 64 MB leaves room for ordinary allocations yet is far below the 8224 x 20016 x 4 bytes,
    // about 658 MB, of the full screen.
    QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grown)));
#else
    QSKIP("reads the peak resident memory from /proc");
#endif
}

void TestImageDecoder::keptBadFiles_Should_BeReadOrRefused_data()
{
    QTest::addColumn<QString>("path");
    const QDir kept(testData(QStringLiteral("badfiles")));
    // The folder is listed at run time, so a file added to it is tested without a change here.
    // Sorting by name keeps the order of the rows stable.
    for (const QString& name : kept.entryList(QDir::Files, QDir::Name)) {
        if (name != QLatin1String("README.md"))
            QTest::newRow(qPrintable(name)) << kept.filePath(name);
    }
}

// Every kept file, whatever it broke: it is refused, or read as the size its
// header promised (a photo perhaps turned upright) in the format the canvas
// works on. Files promising more than 16 megapixels have tests of their own.
void TestImageDecoder::keptBadFiles_Should_BeReadOrRefused()
{
    QFETCH(QString, path);
    const QSize promised = ImageDecoder(path).size();
    // The product is formed in 64 bits, as 100000 x 100000 does not fit an int. A file without a
    // valid size is not skipped: it goes on to both readers, which must cope with it.
    if (promised.isValid() && qint64(promised.width()) * promised.height() > (qint64(1) << 24))
        QSKIP("too large to decode here");
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;

    const bool read = PhotoReader::read(path, &photo, &metadata, &wasIndexed8);
    const QImage mask = MaskFile::read(path, promised);

    // A refusal is a valid outcome, so the checks apply only to what was read. Depth 32 admits
    // both working formats, with and without alpha.
    if (read) {
        QCOMPARE(photo.depth(), 32);
        QVERIFY(photo.size() == promised || photo.size() == promised.transposed());
    }
    // Unlike the photo, a mask must have exactly the promised size; a turned one is not accepted.
    if (!mask.isNull()) {
        QCOMPARE(mask.size(), promised);
        QCOMPARE(mask.format(), QImage::Format_ARGB32);
    }
}

// Runs without a GUI application, which QImage and the readers tested here do not need.
QTEST_GUILESS_MAIN(TestImageDecoder)
#include "test_imagedecoder.moc"
