/*
 * Builds the preferences form and translates between what its combo boxes show and the codes the
 * program works with. Each combo item carries a visible text and a fixed code as item data, and
 * the select and selected methods deal only in that code. The constructor fills the lists first,
 * then preselects the system language and measures the names. Nothing here loads or stores a
 * setting: OK and Cancel just end the dialog, and the owner reads the controls afterwards.
 */
#include "settingsdlg.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "de_DE" gives "de"; a name without "_" gives an empty code.
QString languagePart(const QString& localeName)
{
    // A system locale named plain "C" has no "_" and so matches no item later.
    const int cut = localeName.lastIndexOf(QLatin1Char('_'));
    return cut < 0 ? QString() : localeName.left(cut);
}

// "vellify_pt_BR.qm" gives "pt_BR".
QString catalogueCode(const QString& fileName)
{
    // Cutting at the first "_" keeps a country part: "vellify_pt_BR" leaves "pt_BR". Without any
    // "_", indexOf() gives -1 and the whole base name is returned.
    QString base = fileName.left(fileName.lastIndexOf(QLatin1Char('.')));
    return base.mid(base.indexOf(QLatin1Char('_')) + 1);
}

}

SettingsDlg::SettingsDlg(QWidget* parent)
    : QDialog(parent)
    , languageCombo(new QComboBox(this))
    , autoAdjustCheckBox(new QCheckBox(this))
    , keepJpegAreasCheckBox(new QCheckBox(this))
    , fillMethodCombo(new QComboBox(this))
{
    auto* form = new QFormLayout;
    form->addRow(tr("Application Language"), languageCombo);
    form->addRow(tr("Auto Adjust Marker Size"), autoAdjustCheckBox);
    form->addRow(tr("Keep unchanged areas of JPEG photos exactly"), keepJpegAreasCheckBox);
    form->addRow(tr("Fill method"), fillMethodCombo);
    // Only the text is translated; the data string stays the same in every interface language, so
    // a stored name still finds its item. The first item added becomes current, which makes
    // "detailed" the initial choice.
    fillMethodCombo->addItem(tr("Detailed (keeps the texture)"), QStringLiteral("detailed"));
    fillMethodCombo->addItem(tr("Classic (the original, fastest)"), QStringLiteral("classic"));

    languageCombo->addItem(QStringLiteral("English"), QStringLiteral("en"));
    const QString preselection = languagePart(QLocale::system().name());
    const QStringList catalogues
        = QDir(QStringLiteral(":/translations")).entryList(QStringList { QStringLiteral("vellify*.qm") });
    for (const QString& fileName : catalogues) {
        const QString code = catalogueCode(fileName);
        // The shown name covers the language alone, so "pt_BR" is listed as Portuguese while its
        // data keeps the full code.
        languageCombo->addItem(QLocale::languageToString(QLocale(code).language()), code);
    }
    // The result can be ignored: when no item matches, English, added first, stays current.
    selectLocale(preselection);
    // Has to follow the last addItem(), since it measures the items present now.
    makeRoomForLongestLanguage();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));

    auto* layout = new QVBoxLayout;
    layout->addLayout(form);
    layout->addWidget(buttons);
    setLayout(layout);

    setWindowTitle(tr("Preferences"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SettingsDlg::makeRoomForLongestLanguage()
{
    // The pop-up list is as wide as the combo box, which leaves out the room
    // that the style sheet gives list items (margins, borders, padding) and
    // the list itself (padding, a scroll bar): long names were cut off.
    const QFontMetrics metrics = languageCombo->fontMetrics();
    int widest = 0;
    for (int i = 0; i < languageCombo->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(languageCombo->itemText(i)));
    // Four text heights are the allowance for that extra room, so it grows with the font: a widest
    // name of 80 pixels and a height of 16 give 144.
    languageCombo->view()->setMinimumWidth(widest + 4 * metrics.height());
}

bool SettingsDlg::selectLocale(const QString& code)
{
    for (int i = 0; i < languageCombo->count(); ++i) {
        if (languageCombo->itemData(i).toString() == code) {
            languageCombo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString SettingsDlg::selectedLocale() const
{
    return languageCombo->currentData().toString();
}

bool SettingsDlg::selectFillMethod(const QString& name)
{
    const int index = fillMethodCombo->findData(name);
    if (index < 0)
        return false;
    // Reached only with a found index, because setting -1 would clear the current item.
    fillMethodCombo->setCurrentIndex(index);
    return true;
}

QString SettingsDlg::selectedFillMethod() const
{
    return fillMethodCombo->currentData().toString();
}
