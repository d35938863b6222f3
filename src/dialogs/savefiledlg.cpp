#include "savefiledlg.h"

#include <QRegularExpression>

SaveFileDlg::SaveFileDlg(QWidget* parent, const QString& caption, const QString& start, const QStringList& filters,
    const QString& selectedFilter)
    : QFileDialog(parent, caption, start, filters.join(QStringLiteral(";;")))
{
    setAcceptMode(QFileDialog::AcceptSave);
    selectNameFilter(selectedFilter);
    setDefaultSuffix(filterSuffix(selectedFilter));
    // A platform dialog completes the name itself, with the suffix it was given last.
    connect(this, &QFileDialog::filterSelected, this,
        [this](const QString& filter) { setDefaultSuffix(filterSuffix(filter)); });
}

QString SaveFileDlg::filterSuffix(const QString& filter)
{
    const QRegularExpressionMatch pattern = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return pattern.hasMatch() ? pattern.captured(1) : QString();
}

QString SaveFileDlg::getSaveFileName(
    QWidget* parent, const QString& caption, const QString& start, const QStringList& filters, QString* selectedFilter)
{
    SaveFileDlg dialog(parent, caption, start, filters, *selectedFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

void SaveFileDlg::accept()
{
    // The filter may have been chosen without a signal (selectNameFilter):
    // the one shown now decides.
    setDefaultSuffix(filterSuffix(selectedNameFilter()));
    QFileDialog::accept();
}
