/*
 * Keeps the label's height fixed at the tallest possible text, measured again whenever the list or
 * the width changes.
 */
#include "helpbarlabel.h"

#include <QResizeEvent>

HelpBarLabel::HelpBarLabel(QWidget* parent)
    : QLabel(parent)
    , measure(new QLabel(this))
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    measure->setTextFormat(Qt::RichText);
    measure->setWordWrap(true);
    measure->hide();
}

void HelpBarLabel::setPossibleTexts(const QStringList& texts)
{
    possibleTexts = texts;
    fitHeight();
}

void HelpBarLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        fitHeight();
}

void HelpBarLabel::fitHeight()
{
    // Applies the style sheet's font and margins to the hidden label, which would otherwise be
    // measured without them.
    measure->ensurePolished();
    int tallest = 0;
    for (const QString& text : possibleTexts) {
        measure->setText(text);
        tallest = qMax(tallest, measure->heightForWidth(width()));
    }
    // An empty list leaves the height as it was.
    if (tallest > 0 && (minimumHeight() != tallest || maximumHeight() != tallest))
        setFixedHeight(tallest);
}
