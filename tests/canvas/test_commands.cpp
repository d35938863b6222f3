// The undo commands: layer edits with their PNG undo data, the after-state of
// MaskChangeCommand2, Clear Selection, the fill result, the guide line list,
// and what happens when undo data cannot be written.

#include "canvashelpers.h"
#include "imagechangecommand.h"
#include "layerpixels.h"
#include "mainwindow.h"
#include "maskchangecommand2.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QUndoStack>
#include <QtTest>

using namespace testsupport;
using SnapshotMode = MaskChangeCommand::SnapshotMode;

// addColumn() and QFETCH() store row values in a QVariant, so the enum has to be known to the
// meta-type system. The macro specialises a Qt template, so it has to stay outside the anonymous
// namespace and ahead of the first use of the type.
Q_DECLARE_METATYPE(MaskChangeCommand::SnapshotMode)

namespace {

// Every non-zero word of the layer lies inside rect.
bool holdsContent(const QRect& rect, const QImage& layer)
{
    // An empty layer gives a null box, and QRect::contains() returns false for a null rectangle,
    // so that case is accepted before the containment check. The test is one-sided: rect may be
    // larger than the content.
    const QRect box = contentBox(layer);
    return box.isNull() || rect.contains(box);
}

// Shared by the data slots that run the same edit under both snapshot modes. The column name and
// type have to match the QFETCH(SnapshotMode, mode) in the tests.
void addSnapshotModes()
{
    QTest::addColumn<SnapshotMode>("mode");
    QTest::newRow("whole layer") << SnapshotMode::WholeLayer;
    QTest::newRow("on demand") << SnapshotMode::OnDemand;
}

}

// Drives the undo commands against a real ScribbleArea, then compares the layer images, their
// bounding rectangles and the emitted signals after push, undo and redo. QtTest runs a slot once
// per row of the slot with the same name plus _data, and wraps each row in init() and cleanup(),
// so undo stack indexes in a test count from an empty history. Tests that build a command by hand
// keep a fixed order: construct it, change the pixels, announce the rectangle or store the result,
// then push.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void maskEdit_Should_StoreNoFileAndRestoreNullRect_When_LayerWasEmpty_data();
    void maskEdit_Should_StoreNoFileAndRestoreNullRect_When_LayerWasEmpty();
    void erase_Should_RestoreExactPixelsAndRect_When_Undone_data();
    void erase_Should_RestoreExactPixelsAndRect_When_Undone();
    void setChangedRect_Should_ClipToPhoto();
    void donorEdit_Should_KeepDonorRectWithoutSignal();
    void maskEdit_Should_AddOneDonorChildPerRedo();
    void onDemandBackup_Should_KeepBeforeStateAcrossTiles();

    void maskChangeCommand2_Should_PasteStoredAfterState_When_Redone();

    void clearMask_Should_RestoreLayersAndRects_When_Undone_data();
    void clearMask_Should_RestoreLayersAndRects_When_Undone();
    void clearMask_Should_PushOneMacro_When_NothingMarked();
    void clearLines_Should_PushNothing_When_NoLines();
    void clearLines_Should_RestoreLinesInOrder_When_Undone();

    void fillStep_Should_UndoPhotoAndSelectionTogether();

    void failedUndoData_Should_StillUndoAndRedoTheEdit_data();
    void failedUndoData_Should_StillUndoAndRedoTheEdit();
    void failedUndoData_Should_ShowStatusMessage();

private:
    // Both objects are made anew for each test row by init() and released by cleanup(), which also
    // runs when a check fails and returns early.
    ScribbleArea* area = nullptr;
    RecordingTool* tool = nullptr;
};

void TestCommands::init()
{
    area = new ScribbleArea;
    tool = new RecordingTool(area);
    area->setTool(tool);
    // The 120 x 80 size is relied on by the tests: the last valid pixel is (119, 79), and the
    // loops that paint whole layers use these limits.
    loadPhoto(area, 120, 80);
}

void TestCommands::cleanup()
{
    // The area goes first, so the tool handed to it through setTool() still exists while the area
    // is being destroyed.
    delete area;
    delete tool;
}

void TestCommands::maskEdit_Should_StoreNoFileAndRestoreNullRect_When_LayerWasEmpty_data()
{
    addSnapshotModes();
}

// With nothing on the layer beforehand there are no old pixels to keep, so the command should hold
// neither a file nor a snapshot, whichever mode is used. Undo then has to empty the layer and
// bring back a null rectangle, not an empty one at some position.
void TestCommands::maskEdit_Should_StoreNoFileAndRestoreNullRect_When_LayerWasEmpty()
{
    QFETCH(SnapshotMode, mode);
    QSignalSpy spy(area, &ScribbleArea::maskChanged);

    editLayer(area, ScribbleArea::MaskMode, QRect(10, 10, 20, 15), mode);
    auto* command = static_cast<const MaskChangeCommand*>(area->undoStack->command(0));
    QVERIFY(!command->undoFile);
    QVERIFY(command->snapshot.isNull());
    QCOMPARE(area->maskRect, QRect(10, 10, 20, 15));
    // The latest signal is read, since the number of emissions is not what matters here; its
    // argument tells whether a mask exists.
    QCOMPARE(spy.last().at(0).toBool(), true);

    area->undoStack->undo();

    QCOMPARE(contentBox(*area->maskImage), QRect());
    QCOMPARE(area->maskRect, QRect());
    QCOMPARE(spy.last().at(0).toBool(), false);
}

void TestCommands::erase_Should_RestoreExactPixelsAndRect_When_Undone_data()
{
    addSnapshotModes();
}

void TestCommands::erase_Should_RestoreExactPixelsAndRect_When_Undone()
{
    QFETCH(SnapshotMode, mode);
    editLayer(area, ScribbleArea::MaskMode, QRect(10, 10, 40, 30));
    // A pattern, so a restore that only refills the rectangle would show.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 50; ++x)
            if ((x * 7 + y * 3) % 5 == 0)
                area->maskImage->setPixel(x, y, 0);
    // QImage shares its data until one side is written, so this copy keeps the old pixels once the
    // layer is edited. The pattern was set directly on the image, so it adds no undo step and
    // leaves maskRect at the full 40 x 30 rectangle.
    const QImage before = *area->maskImage;
    area->setEraser(true);

    // The erased area covers columns 30 to 69 and the mask columns 10 to 49, so columns 10 to 29
    // survive. After erasing, maskRect has to shrink to the real content, which is why its right
    // edge must fall below 30.
    editLayer(area, ScribbleArea::MaskMode, QRect(30, 0, 40, 60), mode);
    area->setEraser(false);
    QCOMPARE(area->maskRect, contentBox(*area->maskImage));
    QVERIFY(area->maskRect.right() < 30);
    // Index 1 is the erase, as index 0 holds the edit that made the mask. This time the layer had
    // pixels, so undo data has to exist.
    QVERIFY(static_cast<const MaskChangeCommand*>(area->undoStack->command(1))->undoFile);

    QSignalSpy spy(area, &ScribbleArea::maskChanged);
    area->undoStack->undo();

    QCOMPARE(*area->maskImage, before);
    QCOMPARE(area->maskRect, QRect(10, 10, 40, 30));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
}

void TestCommands::setChangedRect_Should_ClipToPhoto()
{
    editLayer(area, ScribbleArea::MaskMode, QRect(100, 70, 10, 5));
    LayerPixels::fillRect(area->maskImage, QRect(110, 60, 10, 20), LayerPixels::MaskWord);
    auto* command = new MaskChangeCommand(area, ScribbleArea::MaskMode);

    // The rectangle spans x -5 to 194 and y 60 to 99, and clipping to the photo leaves x 0 to 119
    // and y 60 to 79.
    command->setChangedRect(QRect(-5, 60, 200, 40));
    area->undoStack->push(command);

    QCOMPARE(command->changedRect, QRect(QPoint(0, 60), QPoint(119, 79)));
    QCOMPARE(command->oldBoundingRect, QRect(100, 70, 10, 5));
    // When pixels are added, the mask rectangle is the old one united with the announced one, not
    // a scan of the content: it starts at x = 0 although the painted pixels start at x = 100. The
    // old rectangle lies inside the new, so the union equals changedRect.
    QCOMPARE(area->maskRect, command->changedRect);
}

void TestCommands::donorEdit_Should_KeepDonorRectWithoutSignal()
{
    QSignalSpy spy(area, &ScribbleArea::maskChanged);

    editLayer(area, ScribbleArea::DonorMode, QRect(5, 5, 10, 10));
    editLayer(area, ScribbleArea::DonorMode, QRect(50, 30, 10, 10));

    // The two squares end at (14, 14) and (59, 39), so their union runs from (5, 5) to (59, 39).
    // Painting the donor layer by hand also ends the automatic donor area, hence defaultDonor is
    // false and the command gets no donor child.
    QCOMPARE(area->donorRect, QRect(QPoint(5, 5), QPoint(59, 39)));
    QVERIFY(!area->defaultDonor);
    QCOMPARE(area->undoStack->command(1)->childCount(), 0);
    area->undoStack->undo();
    QCOMPARE(area->donorRect, QRect(5, 5, 10, 10));
    QCOMPARE(contentBox(*area->donorImage), QRect(5, 5, 10, 10));
    QCOMPARE(spy.count(), 0);
}

// Each redo of a mask edit computes the donor area again and appends a child command for it, so
// children pile up: one from the push and two from the later redos make three. A single undo must
// still unwind them all and leave the donor layer empty.
void TestCommands::maskEdit_Should_AddOneDonorChildPerRedo()
{
    selectRect(area, QRect(40, 30, 10, 10));
    const QUndoCommand* command = area->undoStack->command(0);
    QCOMPARE(command->childCount(), 1);

    area->undoStack->undo();
    area->undoStack->redo();
    area->undoStack->undo();
    area->undoStack->redo();

    QCOMPARE(command->childCount(), 3);
    // The margin is 10 / 3 = 3 on each side, so the 10 x 10 object at (40, 30) gives a 16 x 16
    // donor area at (37, 27).
    QCOMPARE(area->donorRect, QRect(37, 27, 16, 16));
    area->undoStack->undo();
    QCOMPARE(area->donorRect, QRect());
    QCOMPARE(contentBox(*area->donorImage), QRect());
}

void TestCommands::onDemandBackup_Should_KeepBeforeStateAcrossTiles()
{
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            if ((x / 3 + y / 5) % 2 == 0)
                area->maskImage->setPixel(x, y, LayerPixels::MaskWord);
    // The pixels were written straight to the image, so the rectangle has to be set by hand to
    // agree with them before a command reads it.
    area->maskRect = area->maskImage->rect();
    const QImage before = *area->maskImage;
    area->setEraser(true);
    auto* command = new MaskChangeCommand(area, ScribbleArea::MaskMode, SnapshotMode::OnDemand);

    // Overlapping announcements across tile borders, each changed right after.
    for (const QRect& r : { QRect(60, 60, 10, 10), QRect(50, 10, 30, 50), QRect(0, 0, 70, 5) }) {
        // In this mode the old pixels are saved piece by piece, so saveBeforeState() has to run
        // before the pixels in r change. Called afterwards, it would record the erased state and
        // undo would restore that.
        QVERIFY(command->saveBeforeState(r));
        LayerPixels::fillRect(area->maskImage, r, 0);
    }
    command->setChangedRect(QRect(60, 60, 10, 10));
    area->undoStack->push(command);
    area->setEraser(false);

    // Only the first rectangle was passed to setChangedRect(), yet the result covers all the
    // announced ones: columns 0 to 79 and rows 0 to 69. Undo therefore reaches every piece that
    // was saved.
    QCOMPARE(command->changedRect, QRect(QPoint(0, 0), QPoint(79, 69)));
    area->undoStack->undo();
    QCOMPARE(*area->maskImage, before);
}

// MaskChangeCommand2 serves edits that are already on the layer when pushed. The constructor takes
// the before-state, setChangedRect() stores the after-state, and skipRedo lets the redo() that
// QUndoStack::push() makes at once pass without pasting. Later redos paste the stored pixels.
void TestCommands::maskChangeCommand2_Should_PasteStoredAfterState_When_Redone()
{
    editLayer(area, ScribbleArea::MaskMode, QRect(0, 0, 30, 30));
    const QImage before = *area->maskImage;
    auto* command = new MaskChangeCommand2(area, ScribbleArea::MaskMode);
    QVERIFY(!command->snapshot.isNull());
    // What a flood fill would leave: an irregular area next to the old mask.
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 20 + y; ++x)
            area->maskImage->setPixel(x, y, LayerPixels::MaskWord);
    const QImage after = *area->maskImage;
    command->setChangedRect(QRect(QPoint(20, 20), QPoint(79, 59)));
    QVERIFY(command->redoFile);
    QVERIFY(command->skipRedo);

    area->undoStack->push(command);
    QVERIFY(!command->skipRedo);
    QCOMPARE(*area->maskImage, after);

    area->undoStack->undo();
    QCOMPARE(*area->maskImage, before);
    QCOMPARE(area->maskRect, QRect(0, 0, 30, 30));

    area->undoStack->redo();
    QCOMPARE(*area->maskImage, after);
    // The old mask ends at (29, 29) and the announced area at (79, 59), so their union starts at
    // (0, 0) and ends at (79, 59).
    QCOMPARE(area->maskRect, QRect(QPoint(0, 0), QPoint(79, 59)));
}

void TestCommands::clearMask_Should_RestoreLayersAndRects_When_Undone_data()
{
    QTest::addColumn<bool>("withMask");
    QTest::newRow("mask and donor") << true;
    QTest::newRow("donor only") << false;
}

void TestCommands::clearMask_Should_RestoreLayersAndRects_When_Undone()
{
    QFETCH(bool, withMask);
    editLayer(area, ScribbleArea::DonorMode, QRect(70, 5, 30, 30));
    if (withMask)
        editLayer(area, ScribbleArea::MaskMode, QRect(10, 40, 12, 9));
    // More of the user's donor pixels, after the mask edit.
    editLayer(area, ScribbleArea::DonorMode, QRect(60, 50, 20, 20));
    // A hole inside the mask makes sure that undo brings back the pixels themselves and does not
    // just refill the rectangle. In the donor-only row the pixel is already 0, so nothing changes.
    area->maskImage->setPixel(11, 41, 0);
    const QImage mask = *area->maskImage;
    const QImage donor = *area->donorImage;
    const QRect maskRect = area->maskRect;
    const QRect donorRect = area->donorRect;
    const int steps = area->undoStack->count();

    area->clearMask();
    QCOMPARE(contentBox(*area->maskImage), QRect());
    QCOMPARE(contentBox(*area->donorImage), QRect());
    QCOMPARE(area->maskRect, QRect());
    QCOMPARE(area->donorRect, QRect());
    QVERIFY(area->defaultDonor);

    QSignalSpy spy(area, &ScribbleArea::maskChanged);
    area->undoStack->undo();

    QVERIFY(!area->defaultDonor);
    // Clearing both layers has to count as one step. The count stays the same after undo, because
    // QUndoStack keeps the undone command for redo and only moves its index.
    QCOMPARE(area->undoStack->count(), steps + 1);
    QCOMPARE(*area->maskImage, mask);
    QCOMPARE(*area->donorImage, donor);
    QCOMPARE(area->maskRect, maskRect);
    QCOMPARE(area->donorRect, donorRect);
    // Bringing back donor pixels alone does not alter the mask, so no signal is expected in that
    // row.
    QCOMPARE(spy.count(), withMask ? 1 : 0);
    if (withMask)
        QCOMPARE(spy.at(0).at(0).toBool(), true);
}

// Clearing an unmarked photo still adds one step with a single child, and listeners are told twice
// that there is no mask. Code that counts steps or signals has to allow for this.
void TestCommands::clearMask_Should_PushOneMacro_When_NothingMarked()
{
    QSignalSpy spy(area, &ScribbleArea::maskChanged);

    area->clearMask();

    QCOMPARE(area->undoStack->count(), 1);
    QCOMPARE(area->undoStack->command(0)->childCount(), 1);
    QCOMPARE(area->undoStack->command(0)->text(), QString());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

// Unlike clearMask(), clearing an empty line list is no step at all and sends no signal.
void TestCommands::clearLines_Should_PushNothing_When_NoLines()
{
    QSignalSpy spy(area, &ScribbleArea::linesChanged);

    area->clearLines();

    QCOMPARE(area->undoStack->count(), 0);
    QCOMPARE(spy.count(), 0);
}

void TestCommands::clearLines_Should_RestoreLinesInOrder_When_Undone()
{
    const QVector<QLine> lines { QLine(1, 2, 30, 40), QLine(50, 5, 5, 50), QLine(7, 7, 8, 70) };
    // Assigning the list directly adds no undo step, so the single undo below reverts clearLines()
    // itself. The two expected signals are false for the clearing and true for the undo.
    area->lines = lines;
    QSignalSpy spy(area, &ScribbleArea::linesChanged);

    area->clearLines();
    QVERIFY(area->lines.isEmpty());
    area->undoStack->undo();

    QCOMPARE(area->lines, lines);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
}

// A gradient photo is used because a restore with the wrong pixels or offset would show, which a
// plain colour would hide. The factors keep the channels within a byte: at most 119 * 2 = 238 and
// 79 * 3 = 237.
void TestCommands::fillStep_Should_UndoPhotoAndSelectionTogether()
{
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            area->image->setPixel(x, y, qRgb(x * 2, y * 3, 40));
    const QImage photo = *area->image;
    editLayer(area, ScribbleArea::MaskMode, QRect(30, 20, 25, 15));
    area->lines = { QLine(0, 0, 100, 70) };
    const QImage mask = *area->maskImage;
    const QImage donor = *area->donorImage;

    // What the fill job does around a successful run.
    auto* change = new ImageChangeCommand(area);
    // The command takes its area from the mask, so it has to be built while the selection still
    // exists and before the photo is filled. storeResult() has to follow the fill, as it records
    // what redo pastes.
    QCOMPARE(change->rect, QRect(30, 20, 25, 15));
    LayerPixels::fillRect(area->image, change->rect, 0xFF336699);
    const QImage filled = *area->image;
    change->storeResult();
    // clearMask() opens its own macro inside this one, and nested macros become part of the outer
    // step. The stack therefore holds two entries, the mask edit and the whole fill, and one undo
    // brings back the photo, both layers and the guide line.
    area->undoStack->beginMacro(QString());
    area->undoStack->push(change);
    area->clearMask();
    area->undoStack->endMacro();
    QCOMPARE(*area->image, filled);
    QCOMPARE(area->undoStack->count(), 2);

    area->undoStack->undo();
    QCOMPARE(*area->image, photo);
    QCOMPARE(*area->maskImage, mask);
    QCOMPARE(*area->donorImage, donor);
    QCOMPARE(area->lines.size(), 1);

    area->undoStack->redo();
    QCOMPARE(*area->image, filled);
    QCOMPARE(area->maskRect, QRect());
    QVERIFY(area->lines.isEmpty());
}

void TestCommands::failedUndoData_Should_StillUndoAndRedoTheEdit_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("paint over mask") << "paint";
    QTest::newRow("erase mask") << "erase";
    QTest::newRow("after-state of a wand selection") << "wand";
    QTest::newRow("clear selection") << "clear";
    QTest::newRow("photo change of a fill") << "fill";
}

// A temporary folder that cannot be written (full, or gone) must not leave a
// step in the history that undo cannot carry out: the edit is undone and
// redone exactly, and the user is told.
void TestCommands::failedUndoData_Should_StillUndoAndRedoTheEdit()
{
    QFETCH(QString, edit);
    editLayer(area, ScribbleArea::MaskMode, QRect(10, 10, 30, 30));
    editLayer(area, ScribbleArea::DonorMode, QRect(80, 10, 20, 20));
    const QImage mask = *area->maskImage;
    const QImage donor = *area->donorImage;
    const QImage photo = area->image->copy();
    const QRect maskRect = area->maskRect;
    QSignalSpy failures(area, &ScribbleArea::undoDataFailed);

    {
        BrokenTemporaryFolder broken;
        QTemporaryFile probe;
        // Confirms that the folder really refuses files; otherwise the test would pass without
        // meeting a failure.
        QVERIFY(!probe.open());
        if (edit == "paint") {
            // The new square overlaps the old mask at 30 to 39 in both directions. On an empty
            // part there would be no old pixels to store.
            editLayer(area, ScribbleArea::MaskMode, QRect(30, 30, 40, 40));
        } else if (edit == "erase") {
            area->setEraser(true);
            editLayer(area, ScribbleArea::MaskMode, QRect(0, 0, 25, 80));
            area->setEraser(false);
        } else if (edit == "wand") {
            auto* command = new MaskChangeCommand2(area, ScribbleArea::MaskMode);
            LayerPixels::fillRect(area->maskImage, QRect(60, 50, 20, 20), LayerPixels::MaskWord);
            command->setChangedRect(QRect(60, 50, 20, 20));
            area->undoStack->push(command);
        } else if (edit == "clear") {
            area->clearMask();
        } else {
            auto* change = new ImageChangeCommand(area);
            LayerPixels::fillRect(area->image, area->maskRect, 0xFF123456);
            change->storeResult();
            area->undoStack->push(change);
        }
    }
    QVERIFY(failures.count() > 0);
    const QImage editedMask = *area->maskImage;
    const QImage editedDonor = *area->donorImage;
    const QImage editedPhoto = area->image->copy();
    const QRect editedMaskRect = area->maskRect;

    // The folder works again by now, but the data was not written while it was broken, so undo has
    // to rely on what the commands kept by other means.
    area->undoStack->undo();

    QCOMPARE(*area->maskImage, mask);
    QCOMPARE(*area->donorImage, donor);
    QCOMPARE(*area->image, photo);
    QCOMPARE(area->maskRect, maskRect);

    // The plain layer edit made here repaints nothing on redo (the tools'
    // commands repaint their strokes); the others paste their after-states.
    if (edit == "paint" || edit == "erase")
        return;
    area->undoStack->redo();

    QCOMPARE(*area->maskImage, editedMask);
    QCOMPARE(*area->donorImage, editedDonor);
    QCOMPARE(*area->image, editedPhoto);
    QCOMPARE(area->maskRect, editedMaskRect);
    // The restored rectangles may be larger than the content, but must not miss any of it, since
    // pixels outside them would be left out of later work based on the rectangle.
    QVERIFY(holdsContent(area->maskRect, *area->maskImage));
    QVERIFY(holdsContent(area->donorRect, *area->donorImage));
}

void TestCommands::failedUndoData_Should_ShowStatusMessage()
{
    // Declared before the window so that it is in place while the window is built and outlives it.
    testsupport::TemporarySettings settings;
    MainWindow window;
    loadPhoto(window.canvas, 60, 40);
    editLayer(window.canvas, ScribbleArea::MaskMode, QRect(5, 5, 20, 20));

    {
        BrokenTemporaryFolder broken;
        // The second square overlaps the first at 15 to 24, so there are old pixels to save and
        // the write fails. The first edit met an empty layer and needed no such data.
        editLayer(window.canvas, ScribbleArea::MaskMode, QRect(15, 15, 20, 20));
    }

    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Undo data could not be written or read."));
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestCommands)
#include "test_commands.moc"
