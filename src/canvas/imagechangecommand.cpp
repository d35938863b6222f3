/*
 * Keeps one rectangle of the photo in two temporary files and puts one or the other back. The
 * constructor saves the pixels as they are, so it must run before the photo is altered;
 * storeResult() belongs after the change and before the push onto the undo stack.
 */
#include "imagechangecommand.h"

#include "scribblearea.h"
#include "undofile.h"

#include <QTemporaryFile>

ImageChangeCommand::ImageChangeCommand(ScribbleArea* area)
    : ImageChangeCommand(area, area->maskRect)
{
}

ImageChangeCommand::ImageChangeCommand(ScribbleArea* area, const QRect& changed)
    : area(area)
    , firstRedo(false)
    , beforeFile(nullptr)
    , afterFile(nullptr)
    , rect(changed.intersected(area->editedImage()->rect()))
{
    if (!rect.isEmpty())
        beforeFile = undofile::store(area, photo()->copy(rect));
}

ImageChangeCommand::~ImageChangeCommand()
{
    delete beforeFile;
    delete afterFile;
}

void ImageChangeCommand::storeResult()
{
    firstRedo = true;
    if (!rect.isEmpty())
        afterFile = undofile::store(area, photo()->copy(rect));
}

void ImageChangeCommand::undo()
{
    area->notePhotoChanged();
    if (undofile::restore(area, beforeFile, photo(), rect))
        area->updateImageRect(rect);
}

void ImageChangeCommand::redo()
{
    // QUndoStack::push() calls redo() at once, when the photo already holds the result, so that
    // call only repaints.
    if (firstRedo) {
        firstRedo = false;
        area->updateImageRect(rect);
        return;
    }
    area->notePhotoChanged();
    if (undofile::restore(area, afterFile, photo(), rect))
        area->updateImageRect(rect);
}

QImage* ImageChangeCommand::photo() const
{
    return area->editedImage();
}
