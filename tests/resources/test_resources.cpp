/*
 * Checks the pictures and style sheet compiled into the program's resources, reading them through
 * ":/" paths. One list of names drives the folder check and the rows of the SVG tests, where the
 * file name's ending or prefix decides which checks a picture gets. SVGs are drawn into a
 * transparent square and judged by their pixels, mostly the fully opaque ones, while raster
 * pictures are decoded and compared with fixed sizes, formats, colours and tolerances. The
 * resources are registered before the first test, since every later step opens them by path.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QtTest>

#include <cstdlib>

// Every picture the program loads from ":/img/" by name, from code or from the
// style sheet.
static const QStringList pictureNames = {
    QStringLiteral("open.svg"),
    QStringLiteral("save.svg"),
    QStringLiteral("save-disabled.svg"),
    QStringLiteral("undo.svg"),
    QStringLiteral("undo-disabled.svg"),
    QStringLiteral("redo.svg"),
    QStringLiteral("redo-disabled.svg"),
    QStringLiteral("preferences.png"),
    QStringLiteral("preferences@2x.png"),
    QStringLiteral("clear.svg"),
    QStringLiteral("clear-disabled.svg"),
    QStringLiteral("run.svg"),
    QStringLiteral("run-disabled.svg"),
    QStringLiteral("run-again.svg"),
    QStringLiteral("run-again-disabled.svg"),
    QStringLiteral("zoom-in.svg"),
    QStringLiteral("zoom-in-disabled.svg"),
    QStringLiteral("normal-view.svg"),
    QStringLiteral("normal-view-disabled.svg"),
    QStringLiteral("zoom-out.svg"),
    QStringLiteral("zoom-out-disabled.svg"),
    QStringLiteral("zoom-to-fit.svg"),
    QStringLiteral("zoom-to-fit-disabled.svg"),
    QStringLiteral("view-diff.svg"),
    QStringLiteral("view-diff-disabled.svg"),
    QStringLiteral("information.svg"),
    QStringLiteral("help.svg"),
    QStringLiteral("marker.svg"),
    QStringLiteral("heal.svg"),
    QStringLiteral("eraser.svg"),
    QStringLiteral("lasso.svg"),
    QStringLiteral("polygon.svg"),
    QStringLiteral("magic-wand.svg"),
    QStringLiteral("line.svg"),
    QStringLiteral("red.svg"),
    QStringLiteral("green.svg"),
    QStringLiteral("vellify-icon.png"),
    QStringLiteral("vellify-icon@2x.png"),
    QStringLiteral("welcome.png"),
    QStringLiteral("texture.jpg"),
    QStringLiteral("texture@2x.jpg"),
    QStringLiteral("menubar-item.png"),
    QStringLiteral("arrow-down.svg"),
    QStringLiteral("arrow-up.svg"),
    QStringLiteral("checkbox-indicator.svg"),
    QStringLiteral("more-horizontal.svg"),
    QStringLiteral("more-vertical.svg"),
};

// qRgb sets alpha to 255, so comparing a whole pixel with this also demands that it is opaque.
static const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
static const QRgb disabledGrey = qRgb(0x96, 0x96, 0x96);

static QString imagePath(const QString& name)
{
    return QStringLiteral(":/img/") + name;
}

// These two hold a coloured disc, so the white-glyph test leaves them out and a test of their own
// covers them.
static bool isModeIcon(const QString& name)
{
    return name == QLatin1String("red.svg") || name == QLatin1String("green.svg");
}

// The ending decides the expected colour: grey for these names, white for the other glyphs.
static bool isDisabledIcon(const QString& name)
{
    return name.endsWith(QLatin1String("-disabled.svg"));
}

// Unpremultiplied, so that a pixel's colour can be compared whatever its alpha.
static QImage renderSvg(const QString& path, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the glyph covers only part of them, so the ground
    // has to be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(path).render(&painter);
    // The painter must let go of the image before its pixels are converted.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Drops the colour, so a white and a grey drawing of the same shape compare equal, soft edges
// included.
static QImage alphaMask(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Alpha8);
}

// Counts only alpha 255. An antialiased edge pixel with alpha 254 does not count, so a result
// above 0 means that some pixel is fully covered.
static int opaquePixelCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    }
    return count;
}

// Passes for an image without opaque pixels, so a caller that needs something drawn must also
// count them.
static bool opaquePixelsAreAll(const QImage& image, QRgb rgb)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Half-covered edge pixels are skipped because their colour is rounded when the alpha
            // is divided out. The mask removes the alpha byte, leaving red, green and blue to
            // compare.
            if (qAlpha(pixel) == 255 && (pixel & RGB_MASK) != (rgb & RGB_MASK))
                return false;
        }
    }
    return true;
}

// Mean grey step between two columns of the image.
static double columnStep(const QImage& image, int left, int right)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum += std::abs(qGray(image.pixel(left, y)) - qGray(image.pixel(right, y)));
    return sum / image.height();
}

// The JPEG's 8-pixel blocks make the steps at block edges larger than inside a
// block, and the wrap-around edge is a block edge: compare it with the others.
static double wrapStepOverBlockEdgeStep(const QImage& image)
{
    const int last = image.width() - 1;
    double sum = 0;
    int edges = 0;
    // Column 7 is the last of the first block. At a width of 400 the loop compares 7 with 8, 15
    // with 16, up to 391 with 392, which makes 49 inner edges; column 399 is left for the
    // wrap-around.
    for (int x = 7; x < last; x += 8) {
        sum += columnStep(image, x, x + 1);
        ++edges;
    }
    // A result of 1 means that the last and first columns meet like an average inner block edge; 2
    // would be a step twice as large. The image must be wider than 8 pixels, or there is no inner
    // edge to average.
    return columnStep(image, last, 0) / (sum / edges);
}

// Swaps x and y, so the pixel at (3, 10) moves to (10, 3) and the column measurements above can
// serve for rows.
static QImage transposed(const QImage& image)
{
    return image.transformed(QTransform(0, 1, 1, 0, 0, 0));
}

// Qt Test calls initTestCase first, then the other slots in the order declared. A slot ending in
// _data fills the table for the slot of the same name, which then runs once per row.
class TestResources : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void styleSheet_Should_BeInTheBundleAndNotEmpty();
    void imageFolder_Should_HoldExactlyThePicturesTheProgramLoads();

    void svg_Should_RenderWithItsViewBox_data();
    void svg_Should_RenderWithItsViewBox();
    void icon_Should_BeAWhiteGlyphOnATransparentGround_data();
    void icon_Should_BeAWhiteGlyphOnATransparentGround();
    void disabledIcon_Should_BeTheSameGlyphInGrey_data();
    void disabledIcon_Should_BeTheSameGlyphInGrey();
    void modeIcon_Should_BeAColouredDiscInsideAWhiteRing_data();
    void modeIcon_Should_BeAColouredDiscInsideAWhiteRing();

    void raster_Should_HaveItsSizeAndAlpha_data();
    void raster_Should_HaveItsSizeAndAlpha();
    void welcomePicture_Should_BePlainWhite();
    void texture_Should_BeDarkGreyAndTileWithoutSeams_data();
    void texture_Should_BeDarkGreyAndTileWithoutSeams();
    void doubleSizePicture_Should_ShowTheSamePicture_data();
    void doubleSizePicture_Should_ShowTheSamePicture();
    void menubarItem_Should_BeTransparentAboveABottomStrip();
};

void TestResources::initTestCase()
{
    // Resources linked in from a static library are not registered by themselves; without this
    // call their ":/" paths would not be found.
    Q_INIT_RESOURCE(vellify);
}

void TestResources::styleSheet_Should_BeInTheBundleAndNotEmpty()
{
    QFile styleSheet(QStringLiteral(":/style.css"));

    QVERIFY(styleSheet.open(QIODevice::ReadOnly | QIODevice::Text));
    // Trimming makes a file of nothing but blanks and line breaks count as empty.
    QVERIFY(!styleSheet.readAll().trimmed().isEmpty());
}

// Compares both ways: a listed name without a file fails in the loop, and a file without a listed
// name is left over in the set.
void TestResources::imageFolder_Should_HoldExactlyThePicturesTheProgramLoads()
{
    for (const QString& name : pictureNames)
        QVERIFY2(QFile::exists(imagePath(name)), qPrintable(imagePath(name)));

    // Lists only files directly in the folder; a subfolder would not be noticed.
    const QStringList bundled = QDir(QStringLiteral(":/img")).entryList(QDir::Files);
    QSet<QString> strays(bundled.cbegin(), bundled.cend());
    strays.subtract(QSet<QString>(pictureNames.cbegin(), pictureNames.cend()));

    // The failure message names all the strays, not just the first.
    QVERIFY2(strays.isEmpty(), qPrintable(strays.values().join(QLatin1Char(' '))));
}

void TestResources::svg_Should_RenderWithItsViewBox_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("side");
    for (const QString& name : pictureNames) {
        if (!name.endsWith(QLatin1String(".svg")))
            continue;
        // The arrows are drawn in a view box of 100 units, the other SVGs in one of 64.
        const bool isArrow = name.startsWith(QLatin1String("arrow-"));
        QTest::newRow(qPrintable(name)) << imagePath(name) << (isArrow ? 100 : 64);
    }
}

void TestResources::svg_Should_RenderWithItsViewBox()
{
    QFETCH(QString, path);
    QFETCH(int, side);

    QSvgRenderer renderer(path);

    QVERIFY(renderer.isValid());
    // The view box has to start at the origin as well as have the right size.
    QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, side, side));
    // Drawn at one pixel per unit. A valid file that paints nothing would pass the checks above
    // but fails here.
    QVERIFY(opaquePixelCount(renderSvg(path, side)) > 0);
}

void TestResources::icon_Should_BeAWhiteGlyphOnATransparentGround_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& name : pictureNames) {
        // The arrows stay in this table, though their view box is 100 units: rendering scales it
        // to the 64-pixel image.
        if (name.endsWith(QLatin1String(".svg")) && !isModeIcon(name) && !isDisabledIcon(name))
            QTest::newRow(qPrintable(name)) << imagePath(name);
    }
}

void TestResources::icon_Should_BeAWhiteGlyphOnATransparentGround()
{
    QFETCH(QString, path);

    const QImage image = renderSvg(path, 64);

    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(63, 63)), 0);
    // Needed before the colour check, which an empty picture would pass.
    QVERIFY(opaquePixelCount(image) > 0);
    QVERIFY(opaquePixelsAreAll(image, white));
}

void TestResources::disabledIcon_Should_BeTheSameGlyphInGrey_data()
{
    QTest::addColumn<QString>("normalPath");
    QTest::addColumn<QString>("disabledPath");
    for (const QString& name : pictureNames) {
        if (isDisabledIcon(name)) {
            QString normal = name;
            // Turns "save-disabled.svg" into "save.svg", so every disabled icon needs a normal one
            // under the matching name.
            normal.remove(QLatin1String("-disabled"));
            QTest::newRow(qPrintable(name)) << imagePath(normal) << imagePath(name);
        }
    }
}

void TestResources::disabledIcon_Should_BeTheSameGlyphInGrey()
{
    QFETCH(QString, normalPath);
    QFETCH(QString, disabledPath);

    const QImage normal = renderSvg(normalPath, 64);
    const QImage disabled = renderSvg(disabledPath, 64);

    QVERIFY(disabled != normal);
    // Equal alpha at every pixel means the same outline and the same soft edges, so the two icons
    // may differ only in colour.
    QCOMPARE(alphaMask(disabled), alphaMask(normal));
    QVERIFY(opaquePixelsAreAll(disabled, disabledGrey));
}

void TestResources::modeIcon_Should_BeAColouredDiscInsideAWhiteRing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRgb>("discColour");
    QTest::newRow("mask") << imagePath(QStringLiteral("red.svg")) << qRgb(0xDC, 0x00, 0x00);
    QTest::newRow("donor") << imagePath(QStringLiteral("green.svg")) << qRgb(0x00, 0xDC, 0x00);
}

void TestResources::modeIcon_Should_BeAColouredDiscInsideAWhiteRing()
{
    QFETCH(QString, path);
    QFETCH(QRgb, discColour);

    // At 640 px one unit of the 64-unit view box is ten pixels, so the disc's
    // radius of 20 units is easy to tell from 19 or 21.
    const QImage image = renderSvg(path, 640);
    // The middle of the 640-pixel image, 32 units into the view box.
    const int centre = 320;

    QCOMPARE(image.pixel(centre, centre), discColour);
    // 195 pixels are 19.5 units, just inside the disc's edge, and 205 pixels are 20.5 units, just
    // outside. Right and up are tested from inside, left and down from outside, so a disc that is
    // shifted or of the wrong radius is likely to miss one of them.
    QCOMPARE(image.pixel(centre + 195, centre), discColour);
    QCOMPARE(image.pixel(centre, centre - 195), discColour);
    QVERIFY(image.pixel(centre - 205, centre) != discColour);
    QVERIFY(image.pixel(centre, centre + 205) != discColour);

    // Walks right from x = 525 and stops at the first pure white pixel. A blended or transparent
    // pixel does not match, so the ring must cover at least one pixel fully.
    bool ringFound = false;
    for (int x = centre + 205; x < 640 && !ringFound; ++x)
        ringFound = image.pixel(x, centre) == white;
    QVERIFY2(ringFound, "no white ring right of the disc");
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

// Each @2x row holds exactly twice the width and height of its 1x row, for instance 64 x 64
// against 32 x 32.
void TestResources::raster_Should_HaveItsSizeAndAlpha_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hasAlpha");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("preferences") << imagePath(QStringLiteral("preferences.png")) << QSize(32, 32) << true
                                 << QByteArray("png");
    QTest::newRow("preferences @2x") << imagePath(QStringLiteral("preferences@2x.png")) << QSize(64, 64) << true
                                     << QByteArray("png");
    QTest::newRow("program icon") << imagePath(QStringLiteral("vellify-icon.png")) << QSize(128, 128) << true
                                  << QByteArray("png");
    QTest::newRow("program icon @2x") << imagePath(QStringLiteral("vellify-icon@2x.png")) << QSize(256, 256) << true
                                      << QByteArray("png");
    QTest::newRow("welcome") << imagePath(QStringLiteral("welcome.png")) << QSize(500, 375) << false
                             << QByteArray("png");
    QTest::newRow("texture") << imagePath(QStringLiteral("texture.jpg")) << QSize(400, 400) << false
                             << QByteArray("jpeg");
    QTest::newRow("texture @2x") << imagePath(QStringLiteral("texture@2x.jpg")) << QSize(800, 800) << false
                                 << QByteArray("jpeg");
    QTest::newRow("menu bar item") << imagePath(QStringLiteral("menubar-item.png")) << QSize(300, 10) << true
                                   << QByteArray("png");
}

void TestResources::raster_Should_HaveItsSizeAndAlpha()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, hasAlpha);
    QFETCH(QByteArray, format);

    QImageReader reader(path);
    // Asked before read(), because format() can come back empty once the image has been read.
    const QByteArray actualFormat = reader.format();
    const QImage image = reader.read();

    QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
    QCOMPARE(actualFormat, format);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.hasAlphaChannel(), hasAlpha);
    // An alpha channel may exist and still be opaque everywhere, so the corner pixel must really
    // be transparent.
    if (hasAlpha) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(argb.pixel(0, 0)), 0);
    }
}

void TestResources::welcomePicture_Should_BePlainWhite()
{
    const QImage image = QImage(imagePath(QStringLiteral("welcome.png"))).convertToFormat(QImage::Format_ARGB32);

    QVERIFY(!image.isNull());
    // With every pixel counted as opaque, the colour check that follows skips none of them.
    QCOMPARE(opaquePixelCount(image), image.width() * image.height());
    QVERIFY(opaquePixelsAreAll(image, white));
}

// Tiled behind dialogs and the photo: it has to stay dark enough for the light
// text, and its opposite edges have to meet like any two neighbouring rows.
void TestResources::texture_Should_BeDarkGreyAndTileWithoutSeams_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("1x") << QStringLiteral("texture.jpg");
    QTest::newRow("2x") << QStringLiteral("texture@2x.jpg");
}

void TestResources::texture_Should_BeDarkGreyAndTileWithoutSeams()
{
    QFETCH(QString, name);
    const QImage image = QImage(imagePath(name)).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Grey must lie between 38 and 58 of 255.
            QVERIFY2(qGray(pixel) >= 0x26 && qGray(pixel) <= 0x3A, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            // The grey value alone would let a tint through: red 80, green 40, blue 0 gives (880 +
            // 640 + 0) / 32 = 47, which is in range, but red and blue differ by 80.
            QVERIFY(std::abs(qRed(pixel) - qBlue(pixel)) <= 4);
        }
    }

    // The first call joins the right edge to the left one, the second, on the transposed image,
    // the bottom to the top. Each wrap-around step may be up to 1.4 times the mean inner block
    // edge.
    QVERIFY(wrapStepOverBlockEdgeStep(image) < 1.4);
    QVERIFY(wrapStepOverBlockEdgeStep(transposed(image)) < 1.4);
}

void TestResources::doubleSizePicture_Should_ShowTheSamePicture_data()
{
    // The rows hold bare names, since the test adds ".png" for one file and "@2x.png" for the
    // other.
    QTest::addColumn<QString>("name");
    QTest::newRow("preferences") << QStringLiteral("preferences");
    QTest::newRow("program icon") << QStringLiteral("vellify-icon");
}

// Halved, the @2x picture is the 1x one give or take the edges' antialiasing.
void TestResources::doubleSizePicture_Should_ShowTheSamePicture()
{
    QFETCH(QString, name);
    const QImage single = QImage(imagePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_ARGB32);
    const QImage halved = QImage(imagePath(name + QStringLiteral("@2x.png")))
                              .scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!single.isNull());

    double difference = 0;
    for (int y = 0; y < single.height(); ++y) {
        for (int x = 0; x < single.width(); ++x) {
            const QRgb a = single.pixel(x, y);
            const QRgb b = halved.pixel(x, y);
            // Adds the alpha and grey differences, so one pixel contributes from 0 to 510.
            difference += std::abs(qAlpha(a) - qAlpha(b)) + std::abs(qGray(a) - qGray(b));
        }
    }
    // The limit is a mean of 8 per pixel: for a 32 x 32 picture the sum must stay below 8192. The
    // message prints that sum, not the mean.
    QVERIFY2(difference / (single.width() * single.height()) < 8.0, qPrintable(QString::number(difference)));
}

void TestResources::menubarItem_Should_BeTransparentAboveABottomStrip()
{
    const QImage image = QImage(imagePath(QStringLiteral("menubar-item.png"))).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());

    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // At a height of 10 pixels, rows 6 to 9 must be fully opaque and rows 0 to 5 fully
            // transparent, with no soft edge between them.
            const bool inStrip = y >= image.height() - 4;
            QCOMPARE(qAlpha(image.pixel(x, y)), inStrip ? 255 : 0);
        }
    }
}

// Creates the application object before the tests run.
QTEST_MAIN(TestResources)
#include "test_resources.moc"
