/*
 * Replaces the canvas's guide lines with the recorded list, so undo and redo need not know which
 * line was edited.
 */
#include "linechangecommand.h"

#include "scribblearea.h"

LineChangeCommand::LineChangeCommand(ScribbleArea* area, const QVector<QLine>& oldLines, const QVector<QLine>& newLines)
    : area(area)
    , oldLines(oldLines)
    , newLines(newLines)
{
}

void LineChangeCommand::undo()
{
    area->setLines(oldLines);
}

void LineChangeCommand::redo()
{
    area->setLines(newLines);
}
