#pragma once

#include <QRect>
#include <QUndoCommand>

class QImage;
class QTemporaryFile;
class ScribbleArea;

// The photo pixels of a fill run's rectangle before and after it: by default
// the selection's, for a heal the stroke's.
class ImageChangeCommand : public QUndoCommand {
public:
    explicit ImageChangeCommand(ScribbleArea* area);
    // Saves the photo's pixels of changed, clipped to the photo.
    ImageChangeCommand(ScribbleArea* area, const QRect& changed);
    ~ImageChangeCommand() override;

    void undo() override;
    void redo() override;
    // Records the photo's pixels of rect after the fill result was applied.
    void storeResult();

    ScribbleArea* area;
    bool firstRedo;
    QTemporaryFile* beforeFile;
    QTemporaryFile* afterFile;
    QRect rect;

private:
    QImage* photo() const;
};
