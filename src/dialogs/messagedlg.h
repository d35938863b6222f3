#pragma once

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;

// The program's message box. exec() returns the QDialogButtonBox::ButtonRole of
// the clicked button, or 0 when the dialog is closed without one.
class MessageDlg : public QDialog {
    Q_OBJECT

public:
    explicit MessageDlg(QWidget* parent);

    QLabel* messageLabel;
    QDialogButtonBox* buttonBox;

public slots:
    void clicked(QAbstractButton* button);
};
