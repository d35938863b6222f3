#pragma once

#include <QImage>
#include <QRect>
#include <QUndoCommand>

class QTemporaryFile;
class ScribbleArea;

// An edit of the mask or donor layer. The constructor keeps a full snapshot of
// the layer; setChangedRect() reduces it to a PNG of the edited rectangle's
// before-state (no file when that state was empty). Every redo of a mask-layer
// edit adds a DefaultDonorCommand child, so the donor area follows the mask.
class MaskChangeCommand : public QUndoCommand
{
public:
    // layer is ScribbleArea::MaskMode or DonorMode; the eraser state is taken
    // from the canvas.
    MaskChangeCommand(ScribbleArea* area, int layer);
    ~MaskChangeCommand() override;

    void undo() override;
    void redo() override;
    // Call exactly once, before the push, once the edit's extent is known.
    virtual void setChangedRect(const QRect& rect);

    ScribbleArea* area;
    int layer;
    int eraser;
    QImage snapshot;
    QRect changedRect;
    QRect oldBoundingRect;
    QTemporaryFile* undoFile;

protected:
    QImage* editedLayer() const;
};
