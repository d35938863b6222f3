#pragma once

#include <QLine>
#include <QUndoCommand>
#include <QVector>

class ScribbleArea;

// A change of the guide line list, stored as the whole list before and after.
class LineChangeCommand : public QUndoCommand {
public:
    LineChangeCommand(ScribbleArea* area, const QVector<QLine>& oldLines, const QVector<QLine>& newLines);

    void undo() override;
    void redo() override;

    ScribbleArea* area;
    QVector<QLine> oldLines;
    QVector<QLine> newLines;
};
