#pragma once

#include <QFileDialog>

// The dialog that asks for the name to save under. A name typed without a
// suffix gets the chosen filter's, as the platform dialog on Windows does it,
// and it is the completed name whose replacement the dialog asks about.
class SaveFileDlg : public QFileDialog {
    Q_OBJECT

public:
    // filters are shown in their order, selectedFilter first.
    SaveFileDlg(QWidget* parent, const QString& caption, const QString& start, const QStringList& filters,
        const QString& selectedFilter);

    // The suffix of a filter's first pattern: "jpg" for "JPEG (*.jpg *.jpeg)".
    static QString filterSuffix(const QString& filter);

    // Asks for a name; empty when the user cancels. *selectedFilter is the
    // filter shown first, then the one chosen.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
        const QStringList& filters, QString* selectedFilter);

public slots:
    void accept() override;
};
