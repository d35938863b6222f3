#pragma once

#include <QRect>
#include <QUndoCommand>

class QImage;
class QTemporaryFile;
class ScribbleArea;

// The photo pixels of the selection's rectangle before and after a fill run.
class ImageChangeCommand : public QUndoCommand {
public:
    explicit ImageChangeCommand(ScribbleArea* area);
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
