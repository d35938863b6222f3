#pragma once

#include <QDialog>

class QLabel;

// The About box: icon, name and version, rights notice and the vendor links.
// Its texts are deliberately not translated.
class AboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit AboutDlg(QWidget* parent);

    QLabel* supportLabel;
    QLabel* webLabel;
    QLabel* iconLabel;
};
