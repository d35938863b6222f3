#pragma once

#include <QDialog>

class SliderSpinBox;

// Asks for the JPEG quality when saving under a new name. Kept for the whole
// run, so the control remembers its last value (also after Cancel).
class QualityDlg : public QDialog {
    Q_OBJECT

public:
    explicit QualityDlg(QWidget* parent);

    SliderSpinBox* qualityBox;
};
