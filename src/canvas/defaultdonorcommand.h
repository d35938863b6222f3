#pragma once

#include <QRect>
#include <QUndoCommand>

class QTemporaryFile;
class ScribbleArea;

// Follows a change of the mask with the donor area. While the donor layer holds
// no donor painted by the user, redo replaces it by the default donor region of
// the current mask and undo puts back the default area recorded at
// construction. A donor area the user painted is kept as it is, except for its
// pixels under the selection: the fill replaces those, so it must not copy from
// them. Undo puts them back.
class DefaultDonorCommand : public QUndoCommand {
public:
    DefaultDonorCommand(ScribbleArea* area, QUndoCommand* parent);
    ~DefaultDonorCommand() override;

    void undo() override;
    void redo() override;

    ScribbleArea* area;
    QRect previousDonorRect;
    // The user's donor pixels that redo clears, as they were; null when the
    // donor area is a default one or no donor pixel lies under the selection.
    QTemporaryFile* previousDonorFile;
    // The donor layer held a donor painted by the user when the command was made.
    bool keepsUserDonor;
    // Where redo clears the user's donor pixels under the selection.
    QRect clearedRect;

private:
    // Runs the default donor computation; returns the new donor rectangle.
    QRect paintDonorRegion();
};
