// A fill always has something to copy from, or says so: a dust speck marked
// with a dot of one or two pixels gets a default donor area around it and is
// filled, and a selection that leaves no donor pixel (the whole photo) is
// refused with a message, in the program and in vellify-fill, changing nothing.

#include "commandrun.h"
#include "layerpixels.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QAction>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

constexpr QRgb Grey = 0xFF808080;
constexpr QRgb Speck = 0xFF000000;
// The window and the command have to use exactly this wording, since both refusal tests compare
// the whole text.
const QString NoDonorMessage
    = QStringLiteral("There are no pixels left to fill from. Make the selection smaller or mark a donor area.");

// A grey photo with a black speck, and the mask that selects the speck.
struct SpeckedPhoto {
    // Both images have the same size, and a mask word of 0 means the pixel is not selected.
    QImage photo;
    QImage mask;
};

// The rectangle must lie within the 40 x 30 photo, because setPixel() does not write outside an
// image.
SpeckedPhoto speckedPhoto(const QRect& speck)
{
    SpeckedPhoto made { QImage(40, 30, QImage::Format_RGB32), QImage(40, 30, QImage::Format_ARGB32) };
    // A new QImage has undefined content, so both images are filled before the speck is drawn.
    made.photo.fill(Grey);
    made.mask.fill(0);
    // bottom() and right() are the last row and column inside a QRect, hence the <=. QRect(10, 10,
    // 2, 2) covers 10 and 11 both ways, four pixels.
    for (int y = speck.top(); y <= speck.bottom(); ++y) {
        for (int x = speck.left(); x <= speck.right(); ++x) {
            made.photo.setPixel(x, y, Speck);
            made.mask.setPixel(x, y, LayerPixels::MaskWord);
        }
    }
    return made;
}

using Run = testsupport::CommandRun;

Run runCommand(const QStringList& arguments)
{
    return testsupport::runProgram(QStringLiteral(VELLIFY_FILL_COMMAND), arguments);
}

// Compares the whole 32-bit word, alpha included, and adds each match as 1. If the result equals
// the area's width times its height, every pixel has that word.
int pixelsOf(const QImage& image, const QRect& area, QRgb word)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == word;
    return count;
}

}

// Each speck is filled twice over, once through the window and once through the command, with the
// same rows. The window is new for every row, while the folder lasts for the whole run, so the
// command tests use file names of their own.
class TestDonorlessFill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fill_Should_FillSpeck_data();
    void fill_Should_FillSpeck();
    void command_Should_FillSpeck_data();
    void command_Should_FillSpeck();
    void fill_Should_RefuseAndChangeNothing_When_WholePhotoSelected();
    void command_Should_Refuse_When_WholePhotoSelected();

private:
    void open(const SpeckedPhoto& specked);

    QTemporaryDir folder;
    std::unique_ptr<testsupport::TemporarySettings> settings;
    std::unique_ptr<MainWindow> window;
};

void TestDonorlessFill::initTestCase()
{
    // Resources that are linked in from a static library have to be registered by hand, before the
    // first window looks for them.
    Q_INIT_RESOURCE(vellify);
}

void TestDonorlessFill::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    window = std::make_unique<MainWindow>();
    // The unique_ptr owns the window. If closing deleted it too, it would be destroyed twice.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestDonorlessFill::cleanup()
{
    // A running fill still works on the window, so it has to end first; the macro keeps events
    // going meanwhile. The window is then destroyed before the settings it was created under.
    QTRY_VERIFY(!window->fillRunning());
    window.reset();
    settings.reset();
}

void TestDonorlessFill::open(const SpeckedPhoto& specked)
{
    // PNG stores the pixels without loss, so the grey and the speck come back exactly as drawn.
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY(specked.photo.save(path));
    window->loadFile(path);
    QVERIFY(window->canvas->image);
    // loadMaskImage() takes a pointer to a non-const image, so it gets a local copy and the
    // caller's mask stays as it was.
    QImage mask = specked.mask;
    window->canvas->loadMaskImage(&mask);
}

void TestDonorlessFill::fill_Should_FillSpeck_data()
{
    QTest::addColumn<QRect>("speck");

    QTest::newRow("1 x 1") << QRect(20, 15, 1, 1);
    QTest::newRow("2 x 2") << QRect(10, 10, 2, 2);
    // In the corner a surrounding donor area can only reach to the right and downwards.
    QTest::newRow("2 x 1 in the corner") << QRect(0, 0, 2, 1);
}

void TestDonorlessFill::fill_Should_FillSpeck()
{
    QFETCH(QRect, speck);
    open(speckedPhoto(speck));
    // Counted after the photo and the mask are in place, so that steps made by loading them are
    // not taken for the fill.
    const int steps = window->canvas->undoStack->count();

    window->vellifyAct->trigger();

    // Everything outside the speck has the same grey, so whichever donor pixels are chosen, the
    // result must be exactly that grey. For the 2 x 2 speck this means 4 matches.
    QCOMPARE(pixelsOf(*window->canvas->image, speck, Grey), speck.width() * speck.height());
    QCOMPARE(window->canvas->undoStack->count(), steps + 1);
}

void TestDonorlessFill::command_Should_FillSpeck_data()
{
    // Shares the rows, so the window and the command are held to the same specks.
    fill_Should_FillSpeck_data();
}

void TestDonorlessFill::command_Should_FillSpeck()
{
    QFETCH(QRect, speck);
    const SpeckedPhoto specked = speckedPhoto(speck);
    const QString photo = folder.filePath(QStringLiteral("speck.png"));
    const QString mask = folder.filePath(QStringLiteral("speck-mask.png"));
    const QString output = folder.filePath(QStringLiteral("speck-out.png"));
    QVERIFY(specked.photo.save(photo));
    QVERIFY(specked.mask.save(mask));

    const Run run = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask, photo, output });

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pixelsOf(QImage(output), speck, Grey), speck.width() * speck.height());
}

void TestDonorlessFill::fill_Should_RefuseAndChangeNothing_When_WholePhotoSelected()
{
    open(speckedPhoto(QRect(0, 0, 40, 30)));
    // These copies are deep, so they keep the state before the fill even if the canvas writes into
    // its images in place.
    const QImage photo = window->canvas->image->copy();
    const QImage mask = window->canvas->maskImage->copy();
    const QRect maskRect = window->canvas->maskRect;
    const int steps = window->canvas->undoStack->count();
    // Has to be ready before the trigger, as the refusal is shown while the action runs.
    const auto shown = testsupport::answerMessage(window.get());

    window->vellifyAct->trigger();

    QCOMPARE(*shown, NoDonorMessage);
    QCOMPARE(*window->canvas->image, photo);
    QCOMPARE(*window->canvas->maskImage, mask);
    QCOMPARE(window->canvas->maskRect, maskRect);
    QCOMPARE(window->canvas->undoStack->count(), steps);
    QVERIFY(!window->isWindowModified());
}

void TestDonorlessFill::command_Should_Refuse_When_WholePhotoSelected()
{
    const SpeckedPhoto specked = speckedPhoto(QRect(0, 0, 40, 30));
    const QString photo = folder.filePath(QStringLiteral("whole.png"));
    const QString mask = folder.filePath(QStringLiteral("whole-mask.png"));
    const QString output = folder.filePath(QStringLiteral("whole-out.png"));
    QVERIFY(specked.photo.save(photo));
    QVERIFY(specked.mask.save(mask));

    const Run run = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask, photo, output });

    QCOMPARE(run.exitCode, 1);
    // The error output must be the program's name, the message and one line break, with nothing
    // else, even under --quiet.
    QCOMPARE(run.errors, QByteArray("vellify-fill: ") + NoDonorMessage.toUtf8() + '\n');
    // No other test writes whole-out.png, so if it exists this run created it.
    QVERIFY(!QFile::exists(output));
}

QTEST_MAIN(TestDonorlessFill)
#include "test_donorlessfill.moc"
