/*
 * Ties a slider and a spin box together in both directions and sets them in a row after a caption.
 */
#include "sliderspinbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

SliderSpinBox::SliderSpinBox(QWidget* parent)
    : QWidget(parent)
    , slider(nullptr)
    , spinBox(nullptr)
    , label(nullptr)
{
    label = new QLabel(this);
    label->setWordWrap(true);
    slider = new QSlider(Qt::Horizontal, this);
    spinBox = new QSpinBox(this);
    // This copy is made once: an owner that changes the slider's range must change the spin box's
    // too.
    spinBox->setRange(slider->minimum(), slider->maximum());

    // The owner hears of a change before the spin box shows it.
    connect(slider, &QSlider::valueChanged, this, &SliderSpinBox::valueChanged);
    connect(slider, &QSlider::valueChanged, spinBox, &QSpinBox::setValue);
    // The two connections do not loop, because setValue() emits nothing when the value is already
    // the current one.
    connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), slider, &QSlider::setValue);

    auto* inner = new QHBoxLayout;
    inner->addWidget(slider, 0);
    inner->addWidget(spinBox, 0);
    auto* outer = new QHBoxLayout;
    outer->addWidget(label, 0);
    outer->addLayout(inner, 0);
    QMargins margins = outer->contentsMargins();
    margins.setTop(0);
    margins.setBottom(0);
    outer->setContentsMargins(margins);
    setLayout(outer);
}
