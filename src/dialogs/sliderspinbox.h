#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class QSpinBox;

// A caption, a horizontal slider and a spin box that always show the same
// integer. The slider holds the value: owners set and read it there, and
// valueChanged follows it.
class SliderSpinBox : public QWidget {
    Q_OBJECT

public:
    explicit SliderSpinBox(QWidget* parent);

    QSlider* slider;
    QSpinBox* spinBox;
    QLabel* label;

signals:
    void valueChanged(int value);
};
