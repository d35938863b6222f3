#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// The Preferences dialog: interface language (listed from the embedded
// catalogues, English first), the automatic marker size, whether Save
// keeps the unchanged areas of JPEG photos exactly, and the fill method.
class SettingsDlg : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDlg(QWidget* parent);

    // Makes the first item whose code equals code current; false when none does.
    bool selectLocale(const QString& code);
    QString selectedLocale() const;
    // The fill method by the name the settings store it under, "detailed" or
    // "classic"; selecting another name changes nothing and gives false.
    bool selectFillMethod(const QString& name);
    QString selectedFillMethod() const;

    QComboBox* languageCombo;
    QCheckBox* autoAdjustCheckBox;
    QCheckBox* keepJpegAreasCheckBox;
    QComboBox* fillMethodCombo;

private:
    void makeRoomForLongestLanguage();
};
