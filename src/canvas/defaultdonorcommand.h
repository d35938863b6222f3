#pragma once

#include <QRect>
#include <QUndoCommand>

class QTemporaryFile;
class ScribbleArea;

// Replaces the donor layer by the default donor region of the current mask;
// undo puts back the donor area recorded at construction.
class DefaultDonorCommand : public QUndoCommand {
public:
    DefaultDonorCommand(ScribbleArea* area, QUndoCommand* parent);
    ~DefaultDonorCommand() override;

    void undo() override;
    void redo() override;

    ScribbleArea* area;
    QRect previousDonorRect;
    QTemporaryFile* previousDonorFile;

private:
    // Runs the default donor computation; returns the new donor rectangle.
    QRect paintDonorRegion();
};
