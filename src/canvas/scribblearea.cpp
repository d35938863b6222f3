#include "scribblearea.h"

#include "abstracttool.h"
#include "clearcommand.h"
#include "layerpixels.h"
#include "linechangecommand.h"
#include "maskchangecommand2.h"
#include "maskmorphology.h"

#include <QIODevice>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryFile>
#include <QUndoStack>
#include <QWheelEvent>

#include <cstdlib>

ScribbleArea::ScribbleArea()
    : eraser(0)
    , mode(MaskMode)
    , originalFile(nullptr)
    , hiddenImage(nullptr)
    , donorVisible(true)
    , defaultDonor(true)
    , penColor(LayerPixels::MaskWord)
    , tool(nullptr)
    , viewingOriginal(false)
    , undoStack(new QUndoStack(this))
    , maskImage(nullptr)
    , donorImage(nullptr)
    , guideImage(nullptr)
    , photoRevision(0)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    setDonorVisible(true);
}

ScribbleArea::~ScribbleArea()
{
    // Commands refer to the layers, so they go first.
    undoStack->clear();
    releaseLayers();
    delete hiddenImage;
}

void ScribbleArea::releaseLayers()
{
    delete maskImage;
    maskImage = nullptr;
    delete guideImage;
    guideImage = nullptr;
    delete donorImage;
    donorImage = nullptr;
    delete originalFile;
    originalFile = nullptr;
}

namespace {

// The layers are drawn over the photo at this opacity, so the photo shows through.
constexpr qreal LayerOpacity = 0.6;
// The zoom change per unit of wheel angle: a notch of 120 units zooms by 0.12,
// as far as one Zoom In.
constexpr double ZoomPerWheelUnit = 0.001;

QImage* newClearedLayer(const QSize& size)
{
    return new QImage(LayerPixels::clearedLayer(size));
}

}

void ScribbleArea::endToolGesture()
{
    // A shortcut can replace the photo while the mouse button is still down;
    // the tool then finishes (or, for an open polygon, drops) its gesture on
    // the old layers, and the undo history that follows is cleared anyway.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    tool->mouseReleaseEvent(&release);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    tool->keyPressEvent(&escape);
}

void ScribbleArea::setImage(QImage* newImage)
{
    if (image && tool)
        endToolGesture();
    ImageViewer::setImage(newImage);
    notePhotoChanged();
    clearFillPreview();
    update();
    undoStack->clear();
    releaseLayers();
    lines.clear();
    // Reset even without a photo, so no rectangle outlives its layer.
    maskRect = QRect();
    donorRect = QRect();
    defaultDonor = true;
    if (!image)
        return;

    originalFile = new QTemporaryFile;
    if (originalFile->open()) {
        writeRawImage(*image, originalFile);
        originalFile->reset();
    }

    maskImage = newClearedLayer(image->size());
    donorImage = newClearedLayer(image->size());
    guideImage = new QImage(image->size(), QImage::Format_ARGB32);
    if (maskImage->isNull() || donorImage->isNull() || guideImage->isNull()) {
        // Not enough memory for the layers: the canvas cannot edit this photo,
        // so it is left without one and the caller reports the failure.
        releaseLayers();
        ImageViewer::setImage(nullptr);
        return;
    }
    update();
}

QPoint ScribbleArea::widgetToImage(QPointF p) const
{
    if (!image)
        return QPoint(0, 0);
    // The device pixel under p, measured from where the photo is painted.
    const qreal ratio = devicePixelRatioF();
    const int x = int(float(qRound(p.x() * ratio) - int(deviceOffsetX())) / zoomFactor);
    const int y = int(float(qRound(p.y() * ratio) - int(deviceOffsetY())) / zoomFactor);
    return QPoint(qBound(0, x, image->width() - 1), qBound(0, y, image->height() - 1));
}

QPoint ScribbleArea::widgetToImage(QPoint p) const
{
    return widgetToImage(QPointF(p));
}

QPoint ScribbleArea::imageToWidget(QPoint p) const
{
    if (!image)
        return QPoint(0, 0);
    const float ratio = float(devicePixelRatioF());
    return QPoint(int((float(p.x()) * zoomFactor + float(int(deviceOffsetX()))) / ratio),
        int((float(p.y()) * zoomFactor + float(int(deviceOffsetY()))) / ratio));
}

void ScribbleArea::updateImageRect(const QRect& r)
{
    if (!r.isValid())
        return;
    // One widget pixel more on every side: the layers are painted at the
    // truncated centring offset, and above zoom 1 the bottom-right pixel covers
    // more than the widget pixel its corner maps to.
    update(QRect(imageToWidget(r.topLeft()) - QPoint(1, 1), imageToWidget(r.bottomRight() + QPoint(1, 1))));
}

QImage* ScribbleArea::layerImage(int layerMode) const
{
    return layerMode == DonorMode ? donorImage : maskImage;
}

QImage* ScribbleArea::editedImage() const
{
    return hiddenImage ? hiddenImage : image;
}

void ScribbleArea::setTool(AbstractTool* newTool)
{
    tool = newTool;
    emit toolChanged(newTool);
    newTool->updateCursor();
}

void ScribbleArea::setEraser(bool on)
{
    eraser = on ? 1 : 0;
    tool->updateCursor();
}

void ScribbleArea::setMode(int newMode)
{
    mode = newMode;
    penColor = newMode == DonorMode ? LayerPixels::DonorWord : LayerPixels::MaskWord;
    tool->updateCursor();
}

void ScribbleArea::setDonorVisible(bool visible)
{
    donorVisible = visible;
    updateImageRect(donorRect);
}

void ScribbleArea::setMaskRect(const QRect& r)
{
    maskRect = r;
    emit maskChanged(r.left() <= r.right() && r.top() <= r.bottom());
}

void ScribbleArea::setLines(const QVector<QLine>& v)
{
    if (!lines.isSharedWith(v))
        lines = v;
    emit linesChanged(!lines.isEmpty());
    update();
}

void ScribbleArea::updateDonorRect(const QRect& changed, bool erasing)
{
    QRect r = donorRect.united(changed);
    if (erasing)
        r = layerContentRect(donorImage, r);
    donorRect = r;
    // The donor is now the user's; erased to nothing, it is no one's, and the
    // next selection change computes the default donor area again.
    defaultDonor = !r.isValid();
    clearDonorUnderMask(changed);
}

void ScribbleArea::clearDonorUnderMask(const QRect& r)
{
    const QRect area = r.intersected(donorImage->rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* mask = reinterpret_cast<const QRgb*>(maskImage->constScanLine(y));
        auto* donor = reinterpret_cast<QRgb*>(donorImage->scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (mask[x] == LayerPixels::MaskWord)
                donor[x] = 0;
        }
    }
}

QRect ScribbleArea::layerContentRect(QImage* layer, const QRect& area)
{
    return LayerPixels::cleanContentRect(layer, area);
}

void ScribbleArea::loadMaskImage(QImage* loaded)
{
    if (!loaded || !image || loaded->size() != image->size())
        return;
    const QImage words = LayerPixels::asWords(*loaded);
    if (words.isNull() || !LayerPixels::containsWord(words, LayerPixels::MaskWord))
        return;

    // Only exact mask pixels make a selection, but every non-zero word is copied
    // and counts for the fill, so the changed rectangle covers all of them and
    // the mask rectangle keeps holding the whole layer content. Outside the old
    // mask rectangle and the file's content both are zero, so only the changed
    // rectangle needs copying.
    const QRect changed = maskRect.united(LayerPixels::contentRect(words, words.rect()));
    const QImage piece = words.copy(changed);
    auto* command = new MaskChangeCommand2(this, MaskMode, MaskChangeCommand::SnapshotMode::OnDemand);
    if (piece.isNull() || !command->saveBeforeState(changed)) {
        delete command;
        return;
    }
    pasteImage(maskImage, piece, changed);
    command->setChangedRect(changed);
    undoStack->push(command);
}

bool ScribbleArea::growMask(int radius)
{
    return applyToMask(maskmorphology::grow(*maskImage, LayerPixels::contentRect(*maskImage, maskRect), radius), false);
}

bool ScribbleArea::shrinkMask(int radius)
{
    return applyToMask(
        maskmorphology::shrink(*maskImage, LayerPixels::contentRect(*maskImage, maskRect), radius), true);
}

bool ScribbleArea::applyToMask(const maskmorphology::Piece& piece, bool shrinking)
{
    if (piece.rect.isNull())
        return true;
    if (piece.words.isNull())
        return false;
    if (piece.words == maskImage->copy(piece.rect))
        return true;
    auto* command = new MaskChangeCommand2(this, MaskMode, MaskChangeCommand::SnapshotMode::OnDemand);
    if (!command->saveBeforeState(piece.rect)) {
        delete command;
        return false;
    }
    // A shrunk selection's rectangle is found again from the layer, as after
    // the eraser.
    command->eraser = shrinking;
    pasteImage(maskImage, piece.words, piece.rect);
    command->setChangedRect(piece.rect);
    undoStack->push(command);
    return true;
}

void ScribbleArea::pasteImage(QImage* layer, const QImage& piece, const QRect& r)
{
    LayerPixels::paste(layer, piece, r);
}

bool ScribbleArea::writeRawImage(const QImage& source, QIODevice* device)
{
    const qint64 rowBytes = source.bytesPerLine();
    for (int y = 0; y < source.height(); ++y) {
        if (device->write(reinterpret_cast<const char*>(source.constScanLine(y)), rowBytes) == -1)
            return false;
    }
    return true;
}

bool ScribbleArea::readRawImage(QImage* target, QIODevice* device)
{
    const qint64 rowBytes = target->bytesPerLine();
    for (int y = 0; y < target->height(); ++y) {
        auto* row = reinterpret_cast<char*>(target->scanLine(y));
        qint64 done = 0;
        while (done < rowBytes) {
            const qint64 got = device->read(row + done, rowBytes - done);
            if (got <= 0)
                return false;
            done += got;
        }
    }
    return true;
}

void ScribbleArea::clearMask()
{
    undoStack->beginMacro(QString());
    undoStack->push(new ClearCommand(this));
    clearLines();
    emit maskChanged(false);
    undoStack->endMacro();
}

void ScribbleArea::clearLines()
{
    if (lines.isEmpty())
        return;
    const QVector<QLine> before = lines;
    lines = QVector<QLine>();
    undoStack->push(new LineChangeCommand(this, before, lines));
}

void ScribbleArea::mousePressEvent(QMouseEvent* event)
{
    if (!image)
        return;
    tool->mousePressEvent(event);
    QWidget::mousePressEvent(event);
}

void ScribbleArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (!image)
        return;
    tool->mouseReleaseEvent(event);
    QWidget::mouseReleaseEvent(event);
}

void ScribbleArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!image)
        return;
    tool->mouseMoveEvent(event);
    QWidget::mouseMoveEvent(event);
}

void ScribbleArea::keyPressEvent(QKeyEvent* event)
{
    tool->keyPressEvent(event);
    QWidget::keyPressEvent(event);
}

void ScribbleArea::wheelEvent(QWheelEvent* event)
{
    if (!image)
        return;
    // Taken, or the scroll area would scroll the view by three lines as well.
    event->accept();
    // The angle delta of the dominant direction, as QWheelEvent::delta() gives it.
    const QPoint angle = event->angleDelta();
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    const float zoom = float(double(zoomFactor) + delta * ZoomPerWheelUnit);
    // The photo point under the pointer, to the fraction of a pixel, so that
    // notch after notch it stays under the pointer instead of creeping towards
    // a pixel's corner. The zoom counts device pixels per photo pixel.
    const float ratio = float(devicePixelRatioF());
    const QPointF local = event->position();
    const QPointF photoPoint(
        (float(local.x()) - offsetX()) * ratio / zoomFactor, (float(local.y()) - offsetY()) * ratio / zoomFactor);
    setZoomFactor(zoom);
    tool->updateCursor();
    const QPointF moved(
        photoPoint.x() * zoomFactor / ratio + offsetX(), photoPoint.y() * zoomFactor / ratio + offsetY());
    emit ensureVisible(moved.toPoint(), event->globalPosition().toPoint());
}

void ScribbleArea::resizeEvent(QResizeEvent*)
{
    if (image)
        update();
}

void ScribbleArea::paintEvent(QPaintEvent* event)
{
    ImageViewer::paintEvent(event);
    if (!image || viewingOriginal)
        return;
    QPainter painter(this);
    painter.save();
    mapToPhoto(&painter);
    painter.setOpacity(LayerOpacity);
    painter.drawImage(0, 0, *maskImage);
    if (donorVisible)
        painter.drawImage(0, 0, *donorImage);
    if (tool)
        tool->paint(&painter);
    if (!fillPreview.isNull()) {
        painter.setOpacity(1.0);
        painter.drawImage(fillPreviewAt, fillPreview);
    }
    painter.restore();
}

void ScribbleArea::showFillPreview(const QImage& picture, QPoint at)
{
    if (!fillPreview.isNull())
        updateImageRect(QRect(fillPreviewAt, fillPreview.size()));
    fillPreview = picture;
    fillPreviewAt = at;
    updateImageRect(QRect(at, picture.size()));
}

void ScribbleArea::clearFillPreview()
{
    if (fillPreview.isNull())
        return;
    updateImageRect(QRect(fillPreviewAt, fillPreview.size()));
    fillPreview = QImage();
}

void ScribbleArea::notePhotoChanged()
{
    ++photoRevision;
}
