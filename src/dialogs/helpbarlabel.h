#pragma once

#include <QLabel>
#include <QStringList>

// A word-wrapped rich-text label that is always as tall as the tallest of the
// texts it may show, at its current width: changing the text between them
// never changes its height, so nothing around it moves.
class HelpBarLabel : public QLabel {
    Q_OBJECT

public:
    explicit HelpBarLabel(QWidget* parent);

    // The texts setText() may be given; the height follows them.
    void setPossibleTexts(const QStringList& texts);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    QStringList possibleTexts;
    // Never shown: lays out each possible text with the label's own font,
    // margins and style.
    QLabel* measure;
};
