// DefaultDonorCommand: the donor area that follows the mask while the user has
// painted none, the user's donor area that it keeps, and the donor state it
// brings back on undo.

#include "canvashelpers.h"
#include "defaultdonorcommand.h"
#include "layerpixels.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using namespace testsupport;

// Checks the donor area by pushing mask edits onto a fresh 200 x 100 photo and comparing the donor
// layer pixel by pixel with an image built by donorOver(). The defaultDonor flag decides the path:
// while it is true, a mask edit recomputes the donor area from the objects in the mask; once the
// user has painted donor pixels it is false, and a mask edit just clears those that fall under the
// new mask. Undo has to bring back the pixels, the rectangle and the flag together.
class TestDefaultDonorCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void donor_Should_GrowByAThirdAndClampToPhoto_data();
    void donor_Should_GrowByAThirdAndClampToPhoto();
    void donor_Should_GiveOneRectanglePerObject();
    void donor_Should_BeEmpty_When_MaskIsErased();
    void selectionChange_Should_KeepUserDonor_data();
    void selectionChange_Should_KeepUserDonor();
    void selectionChange_Should_ComputeDefault_When_UserDonorIsGone_data();
    void selectionChange_Should_ComputeDefault_When_UserDonorIsGone();
    void undo_Should_RestorePreviousDefaultAsOneRectangle();
    void undo_Should_RestoreUserDonor_When_ClearedPixelsCouldNotBeStored();

private:
    // Expected donor layer: r filled with the donor colour except under mask
    // pixels, nothing elsewhere.
    QImage donorOver(const QVector<QRect>& rects) const;

    ScribbleArea* area = nullptr;
};

void TestDefaultDonorCommand::init()
{
    area = new ScribbleArea;
    loadPhoto(area, 200, 100);
}

void TestDefaultDonorCommand::cleanup()
{
    delete area;
}

// Reads the area's current mask, so it has to be called after the edit or undo being checked. The
// rectangles must lie inside the photo, because they are not clipped here; overlapping ones are
// harmless, as the same value is written twice.
QImage TestDefaultDonorCommand::donorOver(const QVector<QRect>& rects) const
{
    QImage donor(area->donorImage->size(), QImage::Format_ARGB32);
    donor.fill(0);
    for (const QRect& r : rects)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (area->maskImage->pixel(x, y) != LayerPixels::MaskWord)
                    donor.setPixel(x, y, LayerPixels::DonorWord);
    return donor;
}

void TestDefaultDonorCommand::donor_Should_GrowByAThirdAndClampToPhoto_data()
{
    QTest::addColumn<QRect>("object");
    QTest::addColumn<QRect>("expected");
    // The margin is the larger of width / 3 and height / 3, and at least 3.
    QTest::newRow("30 x 12 grows by 10") << QRect(50, 40, 30, 12) << QRect(QPoint(40, 30), QPoint(89, 61));
    // The object covers (2, 3) to (31, 14) and the margin is 30 / 3 = 10. The left and top edges
    // would be -8 and -7 and are cut to 0, while the right and bottom edges reach 41 and 24.
    QTest::newRow("clamped at left and top") << QRect(2, 3, 30, 12) << QRect(QPoint(0, 0), QPoint(41, 24));
    // The margin is 20 / 3 = 6 in integer division, so the area starts at (174, 84) and stops at
    // the photo's last pixel, (199, 99).
    QTest::newRow("clamped at right and bottom") << QRect(180, 90, 20, 10) << QRect(QPoint(174, 84), QPoint(199, 99));
    QTest::newRow("9 x 9 grows by its third, 3") << QRect(100, 50, 9, 9) << QRect(QPoint(97, 47), QPoint(111, 61));
    QTest::newRow("2 x 2 speck grows by the minimum 3")
        << QRect(100, 50, 2, 2) << QRect(QPoint(97, 47), QPoint(104, 54));
    QTest::newRow("1 x 1 speck in the corner") << QRect(0, 0, 1, 1) << QRect(QPoint(0, 0), QPoint(3, 3));
    // Here 8 / 3 gives 2 and 1 / 3 gives 0, so the minimum applies. The object ends at (67, 20),
    // and adding 3 gives (70, 23).
    QTest::newRow("8 x 1 line grows by 3, not 2") << QRect(60, 20, 8, 1) << QRect(QPoint(57, 17), QPoint(70, 23));
}

void TestDefaultDonorCommand::donor_Should_GrowByAThirdAndClampToPhoto()
{
    QFETCH(QRect, object);
    QFETCH(QRect, expected);

    selectRect(area, object);

    QCOMPARE(area->donorRect, expected);
    QVERIFY(area->defaultDonor);
    QCOMPARE(*area->donorImage, donorOver({ expected }));
    // The object itself stays free of donor pixels, as a source area must not include what is to
    // be replaced.
    QCOMPARE(area->donorImage->pixel(object.center()), 0u);
}

void TestDefaultDonorCommand::donor_Should_GiveOneRectanglePerObject()
{
    selectRect(area, QRect(20, 20, 9, 9));
    selectRect(area, QRect(150, 60, 12, 6));

    // The first object has a margin of 3 and the second one of 12 / 3 = 4, each taken from its own
    // size.
    const QRect first(QPoint(17, 17), QPoint(31, 31));
    const QRect second(QPoint(146, 56), QPoint(165, 69));
    QCOMPARE(area->donorRect, first.united(second));
    QCOMPARE(*area->donorImage, donorOver({ first, second }));
    // This point lies inside donorRect but between the two objects, so the rectangle alone does
    // not tell where donor pixels are.
    QCOMPARE(area->donorImage->pixel(90, 40), 0u);
}

void TestDefaultDonorCommand::donor_Should_BeEmpty_When_MaskIsErased()
{
    selectRect(area, QRect(20, 20, 9, 9));
    // The command is built while the mask is still there, so its before-state holds the old
    // pixels. The erased area is announced after the change and before the push.
    auto* erase = new MaskChangeCommand2(area, ScribbleArea::MaskMode);
    LayerPixels::fillRect(area->maskImage, QRect(20, 20, 9, 9), 0);
    erase->setChangedRect(QRect(20, 20, 9, 9));

    area->undoStack->push(erase);

    QCOMPARE(area->donorRect, QRect());
    QCOMPARE(contentBox(*area->donorImage), QRect());
    QVERIFY(area->defaultDonor);
}

void TestDefaultDonorCommand::selectionChange_Should_KeepUserDonor_data()
{
    QTest::addColumn<int>("redos");
    QTest::newRow("first redo") << 0;
    QTest::newRow("after three more redos") << 3;
}

void TestDefaultDonorCommand::selectionChange_Should_KeepUserDonor()
{
    QFETCH(int, redos);
    selectRect(area, QRect(20, 20, 9, 9));
    editLayer(area, ScribbleArea::DonorMode, QRect(100, 10, 40, 30));
    // The hole makes the user's area irregular, so rebuilding it from its rectangle would fail the
    // comparison.
    LayerPixels::fillRect(area->donorImage, QRect(110, 15, 3, 7), 0);
    const QImage userDonor = *area->donorImage;
    const QRect userRect = area->donorRect;
    QVERIFY(!area->defaultDonor);

    // Half of the new object lies on the user's donor area.
    const QRect object(130, 20, 20, 10);
    selectRect(area, object);
    // Each redo appends another donor child, so three rounds leave four of them. The single undo
    // further down must still give back the user's exact pixels.
    for (int i = 0; i < redos; ++i) {
        area->undoStack->undo();
        area->undoStack->redo();
    }

    QImage expected = userDonor;
    // The object covers columns 130 to 149 and the user's area ends at 139, so only the left half
    // removes donor pixels. The rectangle is expected to stay as the user left it.
    LayerPixels::fillRect(&expected, object, 0);
    QCOMPARE(*area->donorImage, expected);
    QCOMPARE(area->donorRect, userRect);
    QVERIFY(!area->defaultDonor);

    area->undoStack->undo();

    QCOMPARE(*area->donorImage, userDonor);
    QCOMPARE(area->donorRect, userRect);
    QVERIFY(!area->defaultDonor);
}

void TestDefaultDonorCommand::selectionChange_Should_ComputeDefault_When_UserDonorIsGone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("erased to nothing") << "erase";
    QTest::newRow("donor painting undone") << "undo";
    QTest::newRow("selection cleared") << "clear";
}

void TestDefaultDonorCommand::selectionChange_Should_ComputeDefault_When_UserDonorIsGone()
{
    QFETCH(QString, how);
    selectRect(area, QRect(20, 20, 9, 9));
    editLayer(area, ScribbleArea::DonorMode, QRect(100, 10, 40, 30));
    if (how == QStringLiteral("erase")) {
        area->eraser = 1;
        editLayer(area, ScribbleArea::DonorMode, area->donorRect);
        area->eraser = 0;
    } else if (how == QStringLiteral("undo")) {
        area->undoStack->undo();
    } else {
        area->clearMask();
    }
    // All three ways of losing the user's pixels have to switch back to the automatic donor area
    // before the next selection is made.
    QVERIFY(area->defaultDonor);

    selectRect(area, QRect(150, 60, 12, 6));

    const QRect around(QPoint(146, 56), QPoint(165, 69));
    QVERIFY(area->defaultDonor);
    // Containment is checked instead of equality, because the first object is still in the mask in
    // two of the rows and adds its own donor area; after clearing, just the new object remains.
    QVERIFY(area->donorRect.contains(around));
    QCOMPARE(area->donorImage->pixel(around.topLeft()), LayerPixels::DonorWord);
    // The point (120, 30) was inside the user's painted area and is far from both objects, so a
    // value of 0 shows that the old donor pixels did not return.
    QCOMPARE(area->donorImage->pixel(120, 30), 0u);
}

void TestDefaultDonorCommand::undo_Should_RestorePreviousDefaultAsOneRectangle()
{
    selectRect(area, QRect(20, 20, 9, 9));
    selectRect(area, QRect(150, 60, 12, 6));
    const QRect previous = area->donorRect;

    selectRect(area, QRect(90, 80, 3, 3));
    area->undoStack->undo();

    QCOMPARE(area->donorRect, previous);
    QVERIFY(area->defaultDonor);
    // Undo refills the remembered rectangle as a whole, from (17, 17) to (165, 69), except under
    // the mask. The gap between the two objects is therefore donor area now, although it was empty
    // before the third selection.
    QCOMPARE(*area->donorImage, donorOver({ previous }));
}

void TestDefaultDonorCommand::undo_Should_RestoreUserDonor_When_ClearedPixelsCouldNotBeStored()
{
    editLayer(area, ScribbleArea::DonorMode, QRect(100, 10, 40, 30));
    const QRect userRect = area->donorRect;
    QSignalSpy failures(area, &ScribbleArea::undoDataFailed);
    {
        BrokenTemporaryFolder broken;
        selectRect(area, QRect(120, 20, 10, 10));
    }
    // The count is kept so that the last check can tell a failure during the push from a new one
    // during undo.
    const int failuresAtPush = failures.count();
    QVERIFY(failuresAtPush > 0);
    // The new object lies wholly inside the user's area, so pushing it clears donor pixels that
    // undo has to find again.
    QCOMPARE(area->donorImage->pixel(125, 25), 0u);

    area->undoStack->undo();

    // The cleared pixels were kept in memory instead.
    QCOMPARE(area->donorImage->pixel(125, 25), LayerPixels::DonorWord);
    QCOMPARE(area->donorImage->pixel(105, 15), LayerPixels::DonorWord);
    QCOMPARE(area->donorRect, userRect);
    QVERIFY(!area->defaultDonor);
    QCOMPARE(failures.count(), failuresAtPush);
}

QTEST_MAIN(TestDefaultDonorCommand)
#include "test_defaultdonor_command.moc"
