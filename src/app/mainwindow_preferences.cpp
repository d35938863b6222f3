// The preferences: reading and writing the settings store, and the
// Preferences command.

#include "mainwindow.h"

#include "magicwandtool.h"
#include "qualitydlg.h"
#include "settingsdlg.h"
#include "sliderspinbox.h"
#include "startup.h"
#include "welcomedlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QSettings>
#include <QSlider>

namespace {

// What a store without a valid "FillMethod" gives.
constexpr FillMethod DefaultFillMethod = FillMethod::Classic;

// A missing value and a name that fillMethodFromName() does not know both end in the default, so
// callers need no check of their own. It serves the store as well as the choice made in the
// Preferences dialog.
FillMethod storedFillMethod(const QVariant& value)
{
    return fillMethodFromName(value.toString()).value_or(DefaultFillMethod);
}

}

void MainWindow::createPreferencesActions()
{
    preferencesAct = makeAction(tr("Preferences"), tr("Changes the general program settings"));
    preferencesAct->setIcon(QIcon(QStringLiteral(":/img/preferences.png")));
    // Uses the platform's standard key, and gives no shortcut where the platform defines none.
    preferencesAct->setShortcuts(QKeySequence::Preferences);
    connect(preferencesAct, &QAction::triggered, this, &MainWindow::settings);
}

void MainWindow::addPreferencesToEditMenu()
{
    editMenu->addAction(preferencesAct);
}

// Pushes values into widgets and tools, so the tools, their controls, the help dock, the actions
// and the dialogs must all have been created first.
void MainWindow::readSettings()
{
    // A plain QSettings finds its store by the organisation and application names, which have to
    // be set before this runs.
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    defaultQuality = settings.value(QStringLiteral("DefaultQuality"), 85).toInt();
    // Set through the slider, whose range of 1 to 500 limits a bad value: a stored 9000 becomes
    // 500. The connections made in createToolControls() pass a change on to the marker and the
    // healing brush.
    markerSizeBox->slider->setValue(settings.value(QStringLiteral("MarkerSize"), 20).toInt());
    autoAdjustMarkerSize = settings.value(QStringLiteral("AutoAdjustMarkerSize"), true).toBool();
    locale = settings.value(QStringLiteral("Locale"), QLocale::system().name()).toString();
    // Stays at the start-up value while locale follows the preferences, so settings() can tell
    // whether the chosen language differs from the one in use.
    runningLocale = locale;
    debugTiming = settings.value(QStringLiteral("Debug"), false).toBool();
    magicWandTool->tolerance = settings.value(QStringLiteral("MagicWandTolerance"), 32).toInt();
    // The slider limits the value to 0 to 255, so a stored 300 becomes 255.
    toleranceBox->slider->setValue(magicWandTool->tolerance);
    // An out-of-range stored value that the slider clamped to its current value
    // emits nothing; the tool must still use the clamped value.
    magicWandTool->tolerance = toleranceBox->slider->value();
    welcomeDlg->showOnStartupCheckBox->setChecked(settings.value(QStringLiteral("ShowWelcomeScreen"), true).toBool());
    restoreHelpBar(settings.value(QStringLiteral("ShowHelpBar"), true).toBool());
    keepUnchangedJpegAreas = settings.value(QStringLiteral("KeepUnchangedJpegAreas"), true).toBool();
    selectionPixels = storedSelectionPixels(settings.value(QStringLiteral("SelectionPixels"), 5).toInt());
    fillMethod = storedFillMethod(settings.value(QStringLiteral("FillMethod")));
    settings.endGroup();
    qualityDlg->qualityBox->slider->setValue(defaultQuality);
}

// Writes the whole group at once, partly from members and partly from widgets, so both must be up
// to date before the call. The keys have to match those in readSettings(). Debug is only read, so
// a value put in the store by hand survives.
void MainWindow::writeSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("DefaultQuality"), defaultQuality);
    settings.setValue(QStringLiteral("MarkerSize"), markerSizeBox->slider->value());
    settings.setValue(QStringLiteral("AutoAdjustMarkerSize"), autoAdjustMarkerSize);
    settings.setValue(QStringLiteral("MagicWandTolerance"), magicWandTool->tolerance);
    settings.setValue(QStringLiteral("Locale"), locale);
    settings.setValue(QStringLiteral("ShowWelcomeScreen"), welcomeDlg->showOnStartupCheckBox->isChecked());
    // Visible as soon as the window is, so the answer does not depend on
    // whether the window itself is shown yet.
    settings.setValue(QStringLiteral("ShowHelpBar"), helpDock->isVisibleTo(this));
    settings.setValue(QStringLiteral("KeepUnchangedJpegAreas"), keepUnchangedJpegAreas);
    settings.setValue(QStringLiteral("SelectionPixels"), selectionPixels);
    // Stored by name, which storedFillMethod() turns back into the value on the next start.
    settings.setValue(QStringLiteral("FillMethod"), fillMethodName(fillMethod));
    settings.endGroup();
}

// Fills the dialog from the current values on each call, so changes dropped by an earlier Cancel
// do not reappear. The language notice compares catalogue files, not locale names: two locales
// served by the same catalogue cause no message.
void MainWindow::settings()
{
    settingsDlg->selectLocale(locale);
    settingsDlg->autoAdjustCheckBox->setChecked(autoAdjustMarkerSize);
    settingsDlg->keepJpegAreasCheckBox->setChecked(keepUnchangedJpegAreas);
    settingsDlg->selectFillMethod(fillMethodName(fillMethod));
    // exec() waits for the user, and any result but Accepted leaves the members and the store as
    // they were.
    if (settingsDlg->exec() != QDialog::Accepted)
        return;
    locale = settingsDlg->selectedLocale();
    autoAdjustMarkerSize = settingsDlg->autoAdjustCheckBox->isChecked();
    keepUnchangedJpegAreas = settingsDlg->keepJpegAreasCheckBox->isChecked();
    fillMethod = storedFillMethod(settingsDlg->selectedFillMethod());
    writeSettings();
    // The texts are translated once, at start-up.
    if (startup::catalogueFile(locale) != startup::catalogueFile(runningLocale))
        showMessage(tr("The new language will be used the next time you start Vellify."));
}
