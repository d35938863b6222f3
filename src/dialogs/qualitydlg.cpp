#include "qualitydlg.h"

#include "sliderspinbox.h"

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
{
    qualityBox->spinBox->setRange(10, 100);
    qualityBox->slider->setRange(10, 100);
    qualityBox->slider->setValue(80);
    qualityBox->label->setText(tr("Quality"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(buttons);
    auto* layout = new QVBoxLayout;
    layout->addWidget(qualityBox);
    layout->addLayout(buttonRow);
    setLayout(layout);

    setWindowTitle(tr("Quality"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
