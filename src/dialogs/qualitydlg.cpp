/*
 * Builds a fixed-size dialog from a quality control and a check box that starts hidden.
 * offerKeepingUnchangedAreas() sets up the check box, and both that call and a click on the box
 * lead to enableQuality(), which follows keepsUnchangedAreas().
 */
#include "qualitydlg.h"

#include "sliderspinbox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

QualityDlg::QualityDlg(QWidget* parent)
    : QDialog(parent)
    , qualityBox(new SliderSpinBox(this))
    , keepUnchangedCheckBox(new QCheckBox(tr("Keep unchanged areas exactly"), this))
{
    // SliderSpinBox copies the slider's range once, when built, so both controls need the new one.
    qualityBox->spinBox->setRange(10, 100);
    qualityBox->slider->setRange(10, 100);
    qualityBox->slider->setValue(80);
    qualityBox->label->setText(tr("Quality"));
    keepUnchangedCheckBox->hide();
    connect(keepUnchangedCheckBox, &QCheckBox::toggled, this, &QualityDlg::enableQuality);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(buttons);
    auto* layout = new QVBoxLayout;
    layout->addWidget(keepUnchangedCheckBox);
    layout->addWidget(qualityBox);
    layout->addLayout(buttonRow);
    setLayout(layout);

    setWindowTitle(tr("Quality"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void QualityDlg::offerKeepingUnchangedAreas(bool offered, bool checked)
{
    keepUnchangedCheckBox->setVisible(offered);
    keepUnchangedCheckBox->setChecked(checked);
    // setChecked() emits toggled only on a change, so a change of visibility alone would not
    // update the control.
    enableQuality();
}

bool QualityDlg::keepsUnchangedAreas() const
{
    // isVisible() would not do: it is also false while the dialog itself is closed.
    return !keepUnchangedCheckBox->isHidden() && keepUnchangedCheckBox->isChecked();
}

void QualityDlg::enableQuality()
{
    qualityBox->setEnabled(!keepsUnchangedAreas());
}
