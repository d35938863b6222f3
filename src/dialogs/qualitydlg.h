#pragma once

#include <QDialog>

class QCheckBox;
class SliderSpinBox;

// Asks for the JPEG quality when saving under a new name. Kept for the whole
// run, so the control remembers its last value (also after Cancel).
//
// Where the save can keep the unchanged areas of the JPEG file the photo came
// from, the dialog also offers that choice; while it is taken the quality
// control is disabled, since only the changed areas are coded, with the
// file's own quantisation tables.
class QualityDlg : public QDialog {
    Q_OBJECT

public:
    explicit QualityDlg(QWidget* parent);

    // Shows keepUnchangedCheckBox, checked as given, when offered; hides it
    // otherwise. Called before each exec().
    void offerKeepingUnchangedAreas(bool offered, bool checked);
    // Whether the choice is offered and taken.
    bool keepsUnchangedAreas() const;

    SliderSpinBox* qualityBox;
    QCheckBox* keepUnchangedCheckBox;

private:
    void enableQuality();
};
