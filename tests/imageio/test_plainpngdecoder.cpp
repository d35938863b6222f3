// The quick PNG decoder: a plain, sound file gives exactly what Qt's reader
// gives (pixels, format, resolution), whatever filters its rows use; any
// other file is refused without a pixel written, so that Qt's reader decides
// as before.

#include "imagedecoder.h"
#include "plainpngdecoder.h"
#include "testenvironment.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

using testsupport::fixture;

namespace {

// Shifts of 24, 16, 8 and 0 put the most significant byte first, as PNG stores its integers
// whatever the machine's byte order: 3780, or 0x0EC4, becomes 00 00 0E C4.
void appendBigEndian(QByteArray* data, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        data->append(char(value >> shift & 0xFF));
}

// Length, type, body and CRC, 12 bytes more than the body. The length counts the body alone, while
// the CRC covers type and body. The type must have at least four characters, since exactly four
// bytes are copied from it.
QByteArray chunk(const char* type, const QByteArray& body)
{
    QByteArray data;
    appendBigEndian(&data, quint32(body.size()));
    const QByteArray typed = QByteArray(type, 4) + body;
    data.append(typed);
    appendBigEndian(&data, quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
    return data;
}

// The body comes to the 13 bytes an IHDR needs. Colour type 0 is grey, 2 is RGB and 6 is RGBA; the
// two zero bytes name PNG's only compression and filter methods.
QByteArray header(int width, int height, int colourType, int bitDepth = 8, int interlace = 0)
{
    QByteArray body;
    appendBigEndian(&body, quint32(width));
    appendBigEndian(&body, quint32(height));
    body.append(char(bitDepth));
    body.append(char(colourType));
    body.append('\0');
    body.append('\0');
    body.append(char(interlace));
    return chunk("IHDR", body);
}

// Unit 1 means that x and y count pixels per metre; with unit 0 they give only the shape of a
// pixel.
QByteArray resolution(quint32 x, quint32 y, int unit)
{
    QByteArray body;
    appendBigEndian(&body, x);
    appendBigEndian(&body, y);
    body.append(char(unit));
    return chunk("pHYs", body);
}

QByteArray zlibStream(const QByteArray& raw)
{
    // The size goes in as the room available and comes back as the length used. compressBound
    // gives the most the stream can need, and the final resize drops the unused tail, which would
    // otherwise count as data after the stream.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray stream(int(size), '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
        uLong(raw.size()), 6);
    stream.resize(int(size));
    return stream;
}

// Rows of random bytes below range behind the filter types given, one per
// row in turn.
QByteArray filteredRows(
    int width, int height, int bytesPerPixel, const QList<int>& filters, quint32 seed, int range = 256)
{
    // A fixed seed gives the same bytes on each run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    QByteArray raw;
    for (int y = 0; y < height; ++y) {
        // The random bytes that follow are filtered values, not pixels, and any value is valid
        // there. A row takes 1 + width * bytesPerPixel bytes: 61 for 20 RGB pixels.
        raw.append(char(filters.at(y % filters.size())));
        for (int i = 0; i < width * bytesPerPixel; ++i)
            raw.append(char(random.bounded(range)));
    }
    return raw;
}

// The stream cut into IDAT chunks of at most piece bytes.
QByteArray imageData(const QByteArray& stream, int piece)
{
    // The last piece may be shorter: 250 bytes cut at 97 give chunks of 97, 97 and 56. An empty
    // stream gives no chunk.
    QByteArray data;
    for (int at = 0; at < stream.size(); at += piece)
        data.append(chunk("IDAT", stream.mid(at, piece)));
    return data;
}

QByteArray chromaticities()
{
    QByteArray body;
    // Coordinates are stored times 100000, x before y, in the order white, red, green, blue: 31270
    // is a white x of 0.3127.
    for (quint32 value : { 31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u })
        appendBigEndian(&body, value);
    return chunk("cHRM", body);
}

QByteArray iccProfile(const QByteArray& profile)
{
    // The length of 7 is given because the array holds zero bytes: five letters, the name's
    // terminator and compression method 0. Without it the string would end at the first zero.
    return chunk("iCCP", QByteArray("Photo\0\0", 7) + zlibStream(profile));
}

QByteArray compressedText(const char* key, const char* text)
{
    return QByteArray(key) + QByteArray(2, '\0') + zlibStream(QByteArray(text));
}

const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);

// The extra chunks go between IHDR and IDAT, where PNG wants gamma, colour space and resolution.
// The raw rows must already fit the width, height and colour type. With the default piece of
// 1048576 bytes the small photos get a single IDAT.
QByteArray plainFile(int width, int height, int colourType, const QByteArray& raw, const QByteArray& beforeData = {},
    int piece = 1 << 20)
{
    return Signature + header(width, height, colourType) + beforeData + imageData(zlibStream(raw), piece)
        + chunk("IEND", {});
}

QImage readByQt(const QByteArray& file)
{
    // QBuffer needs an array it may change, so it works on a copy, declared first so that it
    // outlives the device. A file Qt cannot read gives a null image.
    QByteArray bytes = file;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "png");
    return reader.read();
}

// A file that cannot be opened gives an empty array; in decodesAsQtDoes this fails at the check
// that Qt's image is not null.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

class TestPlainPngDecoder : public QObject {
    Q_OBJECT

private slots:
    void decodesAsQtDoes_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QList<int> everyFilter { 0, 1, 2, 3, 4 };
        // Fifteen rows use each of the five filters three times. The first row has filter 0, so
        // the others always have a real row above them.
        QTest::newRow("RGB, every filter") << plainFile(37, 15, 2, filteredRows(37, 15, 3, everyFilter, 1));
        QTest::newRow("RGBA, every filter") << plainFile(37, 15, 6, filteredRows(37, 15, 4, everyFilter, 2));
        // Here the first row is Paeth too, with no row above it: PNG has the missing neighbours
        // count as zero.
        QTest::newRow("RGB, Paeth on every row") << plainFile(64, 32, 2, filteredRows(64, 32, 3, { 4 }, 3));
        // Few values make the predictors' distances tie often: the tie rules count.
        QTest::newRow("RGB, Paeth with ties") << plainFile(64, 32, 2, filteredRows(64, 32, 3, { 4 }, 14, 3));
        QTest::newRow("RGBA, Paeth with ties") << plainFile(64, 32, 6, filteredRows(64, 32, 4, { 4 }, 15, 3));
        QTest::newRow("RGBA, average on every row") << plainFile(64, 32, 6, filteredRows(64, 32, 4, { 3 }, 4));
        // No pixel has a left neighbour, so the filters that look left must take zero there
        // instead of the end of the row above.
        QTest::newRow("one pixel wide") << plainFile(1, 20, 2, filteredRows(1, 20, 3, everyFilter, 5));
        // A single row takes the first filter of the list, type 0.
        QTest::newRow("one row") << plainFile(50, 1, 6, filteredRows(50, 1, 4, everyFilter, 6));
        // Rows are 121 bytes and pieces 97, so chunk borders do not follow the rows, and inflating
        // must carry on from one chunk to the next.
        QTest::newRow("image data in many chunks")
            << plainFile(40, 40, 2, filteredRows(40, 40, 3, everyFilter, 7), {}, 97);
        // The two values differ, so swapped axes would show.
        QTest::newRow("resolution in metres")
            << plainFile(30, 20, 2, filteredRows(30, 20, 3, everyFilter, 8), resolution(3780, 5906, 1));
        // What editors and raw converters write besides the pixels: Qt's
        // reader decides what each gives (a colour space, texts, a
        // resolution), damaged ones included.
        const QByteArray rows = filteredRows(30, 20, 3, everyFilter, 16);
        // 0x0000B18F is 45455, a gamma of 0.45455 times 100000, or about 1/2.2.
        const QByteArray gamma = chunk("gAMA", QByteArray("\x00\x00\xb1\x8f", 4));
        QTest::newRow("gamma") << plainFile(30, 20, 2, rows, gamma);
        QTest::newRow("gamma and chromaticities") << plainFile(30, 20, 2, rows, gamma + chromaticities());
        QTest::newRow("sRGB") << plainFile(30, 20, 2, rows, chunk("sRGB", QByteArray(1, '\0')));
        QTest::newRow("ICC profile") << plainFile(30, 20, 6, filteredRows(30, 20, 4, everyFilter, 17),
            iccProfile(QColorSpace(QColorSpace::AdobeRgb).iccProfile()));
        // Chunk, CRC and zlib stream are all sound; only the 200 bytes inflated from them are no
        // profile.
        QTest::newRow("damaged ICC profile") << plainFile(30, 20, 2, rows, iccProfile(QByteArray(200, 'x')));
        QTest::newRow("texts, time and background") << plainFile(30, 20, 2, rows,
            chunk("tEXt", QByteArray("Title\0cat", 9)) + chunk("zTXt", compressedText("Comment", "a cat"))
                + chunk("bKGD", QByteArray(6, '\0')) + chunk("tIME", QByteArray("\x07\xe6\x01\x02\x03\x04\x05", 7)));
        // Built by hand, as plainFile has no place for chunks between the image data and IEND.
        QTest::newRow("text after the data") << Signature + header(30, 20, 2) + imageData(zlibStream(rows), 1 << 20)
                + chunk("tEXt", QByteArray("Author\0me", 9)) + chunk("IEND", {});
        QTest::newRow("empty gamma") << plainFile(30, 20, 2, rows, chunk("gAMA", {}));
        // The small first letter marks a chunk that a reader may skip when it does not know it;
        // compare ABCD among the refused files.
        QTest::newRow("unknown ancillary chunk") << plainFile(30, 20, 2, rows, chunk("juNk", QByteArray(40, 'j')));
        QTest::newRow("resolution without unit") << plainFile(30, 20, 2, rows, resolution(72, 72, 0));
        QTest::newRow("resolution of 0") << plainFile(30, 20, 2, rows, resolution(0, 3780, 1));
        QTest::newRow("two resolutions") << plainFile(
            30, 20, 2, rows, resolution(3780, 3780, 1) + resolution(5906, 5906, 1));
        // Two signed 32-bit numbers, 5 and 7, then unit 0 for pixels.
        QTest::newRow("offset") << plainFile(30, 20, 2, rows, chunk("oFFs", QByteArray("\0\0\0\x05\0\0\0\x07\0", 9)));
        QTest::newRow("photo fixture") << fileBytes(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")));
        QTest::newRow("RGBA fixture") << fileBytes(fixture(QStringLiteral("astronaut_256x192_rgba8_alpha.png")));
        QTest::newRow("one row fixture") << fileBytes(fixture(QStringLiteral("retina_1000x1_rgb8.png")));
        QTest::newRow("one column fixture") << fileBytes(fixture(QStringLiteral("retina_1x1000_rgb8.png")));
    }

    void decodesAsQtDoes()
    {
        QFETCH(QByteArray, file);
        const QImage expected = readByQt(file);
        // Two null images would compare equal and prove nothing, so Qt must have read the file
        // first.
        QVERIFY(!expected.isNull());
        QImage image;
        QVERIFY(PlainPngDecoder::decode(file, &image));
        QCOMPARE(image.format(), expected.format());
        QCOMPARE(image, expected);
        // Comparing QImages leaves out resolution, offset and texts, so these are checked one by
        // one.
        QCOMPARE(image.dotsPerMeterX(), expected.dotsPerMeterX());
        QCOMPARE(image.dotsPerMeterY(), expected.dotsPerMeterY());
        QCOMPARE(image.colorSpace(), expected.colorSpace());
        QCOMPARE(image.offset(), expected.offset());
        QCOMPARE(image.textKeys(), expected.textKeys());
        for (const QString& key : expected.textKeys())
            QCOMPARE(image.text(key), expected.text(key));
    }

    void decodesIntoTheImageGiven_data()
    {
        QTest::addColumn<int>("colourType");
        QTest::addColumn<int>("bytesPerPixel");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("RGB, in the image's own memory") << 2 << 3 << QImage::Format_RGB32;
        QTest::newRow("RGBA") << 6 << 4 << QImage::Format_ARGB32;
    }

    void decodesIntoTheImageGiven()
    {
        QFETCH(int, colourType);
        QFETCH(int, bytesPerPixel);
        QFETCH(QImage::Format, format);
        const QByteArray file
            = plainFile(300, 4, colourType, filteredRows(300, 4, bytesPerPixel, { 0, 1, 2, 3, 4 }, 9));
        QImage image(300, 4, format);
        image.fill(0);
        // constBits does not detach, so the address stays that of the image's own memory. The same
        // address after decoding shows that the pixels went into the image given and not into a
        // new one; a second QImage sharing the data would spoil this, as writing would then
        // detach.
        const uchar* pixels = image.constBits();
        QVERIFY(PlainPngDecoder::decode(file, &image));
        QCOMPARE(image.constBits(), pixels);
        QCOMPARE(image, readByQt(file));
    }

    void leavesOtherFilesToQt_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray raw = filteredRows(20, 10, 3, { 0, 1, 2, 3, 4 }, 10);
        const QByteArray stream = zlibStream(raw);
        const QByteArray start = Signature + header(20, 10, 2);
        const QByteArray end = chunk("IEND", {});
        // The last byte of the stream belongs to zlib's checksum. The chunk's CRC is computed
        // later over the changed bytes, so it is right and only the inner checksum fails.
        QByteArray badChecksum = stream;
        badChecksum[badChecksum.size() - 1] = char(badChecksum.at(badChecksum.size() - 1) ^ 1);
        QByteArray badCrc = start + chunk("IDAT", stream) + end;
        // Past the start come 4 bytes of length, 4 of type and the stream, so this index is the
        // first byte of the IDAT's CRC.
        badCrc[start.size() + 8 + stream.size()] = char(badCrc.at(start.size() + 8 + stream.size()) ^ 1);
        // Each row has 1 + 20 * 3 = 61 bytes, so index 61 starts the second row; PNG's filter
        // types end at 4.
        QByteArray unknownFilter = raw;
        unknownFilter[61] = char(5); // the filter type of the second row

        QTest::newRow("grey") << plainFile(20, 10, 0, filteredRows(20, 10, 1, { 1 }, 11));
        // plainFile writes 8 bits without interlacing, so this file and the next set their headers
        // directly.
        QTest::newRow("16 bits") << Signature + header(20, 10, 2, 16) + chunk("IDAT", stream) + end;
        QTest::newRow("interlaced") << Signature + header(20, 10, 2, 8, 1) + chunk("IDAT", stream) + end;
        // Six bytes name one RGB colour as transparent, which gives the photo an alpha that its
        // colour type does not show.
        QTest::newRow("transparent colour") << plainFile(20, 10, 2, raw, chunk("tRNS", QByteArray(6, '\0')));
        QTest::newRow("suggested palette") << plainFile(20, 10, 2, raw, chunk("PLTE", QByteArray(3, '\0')));
        // A capital first letter marks a critical chunk: a reader that does not know it cannot
        // trust its own result.
        QTest::newRow("unknown critical chunk") << plainFile(20, 10, 2, raw, chunk("ABCD", QByteArray(3, '\0')));
        QByteArray badTextCrc = chunk("tEXt", QByteArray("Title\0cat", 9));
        badTextCrc[badTextCrc.size() - 1] = char(badTextCrc.at(badTextCrc.size() - 1) ^ 1);
        QTest::newRow("text with a wrong CRC") << plainFile(20, 10, 2, raw, badTextCrc);
        // Both halves have right CRCs and together make the whole stream; what breaks PNG's rules
        // is the chunk between them, as IDAT chunks must follow one another.
        QTest::newRow("image data split by a text") << start + chunk("IDAT", stream.left(10))
                + chunk("tEXt", QByteArray("Title\0cat", 9)) + chunk("IDAT", stream.mid(10)) + end;
        QTest::newRow("wrong CRC") << badCrc;
        QTest::newRow("wrong stream checksum") << start + chunk("IDAT", badChecksum) + end;
        QTest::newRow("stream cut short") << start + chunk("IDAT", stream.left(stream.size() - 9)) + end;
        QTest::newRow("data after the stream") << start + chunk("IDAT", stream + QByteArray(4, 'x')) + end;
        // Nine of the ten rows, 549 of 610 bytes, in a stream that is complete in itself: only the
        // count of rows against the header tells.
        QTest::newRow("a row short") << start + chunk("IDAT", zlibStream(raw.left(raw.size() - 61))) + end;
        QTest::newRow("unknown filter type") << start + chunk("IDAT", zlibStream(unknownFilter)) + end;
        QTest::newRow("no IEND") << start + chunk("IDAT", stream);
        QTest::newRow("bytes after IEND") << start + chunk("IDAT", stream) + end + "x";
        QTest::newRow("no image data") << start + end;
        QTest::newRow("damaged fixture") << fileBytes(fixture(QStringLiteral("bad_crc_idat_cat_112x75.png")));
        QTest::newRow("palette fixture") << fileBytes(fixture(QStringLiteral("coffee_300x200_indexed8.png")));
        QTest::newRow("not a PNG") << QByteArray("GIF89a");
    }

    void leavesOtherFilesToQt()
    {
        QFETCH(QByteArray, file);
        // The size and format fit the generated RGB files, so it is the file and not the image
        // that causes their refusal. The copy below has its own pixels to compare with.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(0);
        const QImage zeroed = image.copy();
        QVERIFY(!PlainPngDecoder::decode(file, &image));
        QCOMPARE(image, zeroed);
        // A null image must stay null: a refusal may not leave behind an image made on the way.
        QImage none;
        QVERIFY(!PlainPngDecoder::decode(file, &none));
        QVERIFY(none.isNull());
    }

    void leavesAnImageOfAnotherSizeOrFormatUntouched_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::newRow("other size") << QImage(21, 10, QImage::Format_RGB32);
        QTest::newRow("other format") << QImage(20, 10, QImage::Format_ARGB32);
    }

    void leavesAnImageOfAnotherSizeOrFormatUntouched()
    {
        QFETCH(QImage, image);
        // A new QImage has undefined pixels; filling it gives the comparison below a known start.
        // The file itself is sound, so the refusal is due to the image.
        image.fill(0);
        const QImage zeroed = image.copy();
        const QByteArray file = plainFile(20, 10, 2, filteredRows(20, 10, 3, { 4 }, 12));
        QVERIFY(!PlainPngDecoder::decode(file, &image));
        QCOMPARE(image, zeroed);
    }

    // The whole reader, with the photo large enough to be decoded into an
    // image laid on huge pages.
    void readerGivesWhatQtGives()
    {
        // The rows take 500 * 2101 = 1050500 bytes and random bytes hardly shrink, so pieces of
        // 8192 give well over a hundred IDAT chunks.
        const QByteArray file
            = plainFile(700, 500, 2, filteredRows(700, 500, 3, { 0, 1, 2, 3, 4 }, 13), resolution(3937, 3937, 1), 8192);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("photo.png"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(file), qint64(file.size()));
        // Closing writes out what QFile still buffers, before the decoder opens the same path.
        out.close();
        ImageDecoder decoder(path);
        const QImage image = decoder.read();
        const QImage expected = readByQt(file);
        QCOMPARE(image, expected);
        QCOMPARE(image.dotsPerMeterX(), 3937);
    }
};

QTEST_GUILESS_MAIN(TestPlainPngDecoder)
#include "test_plainpngdecoder.moc"
