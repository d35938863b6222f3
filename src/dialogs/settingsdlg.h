#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// The Preferences dialog: interface language (listed from the embedded
// catalogues, English first) and the automatic marker size.
class SettingsDlg : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDlg(QWidget* parent);

    // Makes the first item whose code equals code current; false when none does.
    bool selectLocale(const QString& code);
    QString selectedLocale() const;

    QComboBox* languageCombo;
    QCheckBox* autoAdjustCheckBox;

private:
    void makeRoomForLongestLanguage();
};
