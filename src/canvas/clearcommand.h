#pragma once

#include <QRect>
#include <QUndoCommand>

class QTemporaryFile;
class ScribbleArea;

// Empties the mask and donor layers; undo brings both back with their
// rectangles and whether the donor area was the user's.
class ClearCommand : public QUndoCommand {
public:
    explicit ClearCommand(ScribbleArea* area);
    ~ClearCommand() override;

    void undo() override;
    void redo() override;

    ScribbleArea* area;
    QTemporaryFile* maskFile;
    QTemporaryFile* donorFile;
    QRect maskRect;
    QRect donorRect;
    bool defaultDonor;
};
