#pragma once

#include "imageviewer.h"

#include <QLine>
#include <QRect>
#include <QVector>
#include <QtGlobal>

class AbstractTool;
namespace maskmorphology {
struct Piece;
}
class QIODevice;
class QTemporaryFile;
class QUndoStack;

// The canvas: the photo (owned by ImageViewer), the selection mask, donor and
// guide layers, their bounding rectangles, the guide lines, the current tool
// and the undo stack. Tools, commands and the main window use its public
// members directly. GUI thread only; a fill run reads shallow copies of the
// photo and the layers and never writes them.
class ScribbleArea : public ImageViewer {
    Q_OBJECT

public:
    enum Mode { MaskMode = 0, DonorMode = 1 };

    ScribbleArea();
    ~ScribbleArea() override;

    void setImage(QImage* image) override;

    // Widget pixels to the photo pixel under them (clamped into the photo),
    // through the device pixel they fall on; and back.
    QPoint widgetToImage(QPointF p) const;
    QPoint widgetToImage(QPoint p) const;
    QPoint imageToWidget(QPoint p) const;
    void updateImageRect(const QRect& r);
    QImage* layerImage(int mode) const;
    // The photo being edited: the parked one while View Original shows the
    // photo as opened.
    QImage* editedImage() const;

    void setTool(AbstractTool* tool);
    void setEraser(bool on);
    void setMode(int mode);
    void setDonorVisible(bool visible);
    void setMaskRect(const QRect& r);
    void setLines(const QVector<QLine>& v);

    void updateDonorRect(const QRect& changed, bool eraser);
    void clearDonorUnderMask(const QRect& r);
    // LayerPixels::cleanContentRect(): the bounding box of the mask- and
    // donor-coloured words inside area, every other word there reset to 0.
    QRect layerContentRect(QImage* layer, const QRect& area);

    // Replaces the mask layer by a loaded mask file as one undo step.
    void loadMaskImage(QImage* image);
    // Grow or shrink the selection by radius photo pixels (maskmorphology) as
    // one undo step; no step when nothing changes. False, with nothing
    // changed, when memory runs out.
    bool growMask(int radius);
    bool shrinkMask(int radius);

    // What a running fill shows of itself, drawn over the photo and the
    // layers at photo position at; its transparent pixels let them through.
    // The photo itself is not touched.
    void showFillPreview(const QImage& picture, QPoint at);
    void clearFillPreview();
    // Counts the changes of the photo's pixels (a new photo, an undo or redo
    // of a fill), so that work started on the photo can tell whether it is
    // still the photo it started on.
    void notePhotoChanged();

    // LayerPixels::paste(), for the commands.
    static void pasteImage(QImage* layer, const QImage& piece, const QRect& r);
    static bool writeRawImage(const QImage& image, QIODevice* device);
    static bool readRawImage(QImage* image, QIODevice* device);

    int eraser;
    int mode;
    QTemporaryFile* originalFile;
    QImage* hiddenImage;
    QRect maskRect;
    QRect donorRect;
    QVector<QLine> lines;
    bool donorVisible;
    bool defaultDonor;
    QRgb penColor;
    AbstractTool* tool;
    bool viewingOriginal;
    QUndoStack* undoStack;
    QImage* maskImage;
    QImage* donorImage;
    QImage* guideImage;
    QImage fillPreview;
    QPoint fillPreviewAt;
    quint64 photoRevision;

public slots:
    void clearMask();
    void clearLines();

signals:
    void maskChanged(bool hasMask);
    void linesChanged(bool hasLines);
    void toolChanged(AbstractTool* tool);
    void setWindowModified(bool modified);
    void ensureVisible(QPoint pos, QPoint globalPos);
    // A command could not write or read its undo data; that step's undo or redo
    // leaves the pixels as they are.
    void undoDataFailed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool applyToMask(const maskmorphology::Piece& piece, bool shrinking);
    void releaseLayers();
    void endToolGesture();
};
