#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// The Preferences dialog: interface language (listed from the embedded
// catalogues, English first), the automatic marker size, and whether Save
// keeps the unchanged areas of JPEG photos exactly.
class SettingsDlg : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDlg(QWidget* parent);

    // Makes the first item whose code equals code current; false when none does.
    bool selectLocale(const QString& code);
    QString selectedLocale() const;

    QComboBox* languageCombo;
    QCheckBox* autoAdjustCheckBox;
    QCheckBox* keepJpegAreasCheckBox;

private:
    void makeRoomForLongestLanguage();
};
