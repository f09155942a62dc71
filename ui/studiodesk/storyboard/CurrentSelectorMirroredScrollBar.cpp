#include "CurrentSelectorMirroredScrollBar.h"

CurrentSelectorMirroredScrollBar::CurrentSelectorMirroredScrollBar(QScrollBar *hidden, QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setFixedWidth(4);
    followRange(hidden);
    setValue(hidden->value());
    connect(hidden, &QScrollBar::rangeChanged, this, [this, hidden] { followRange(hidden); });
    connect(hidden, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
    connect(this, &QScrollBar::valueChanged, hidden, &QScrollBar::setValue);
}

void CurrentSelectorMirroredScrollBar::followRange(QScrollBar *hidden)
{
    setRange(hidden->minimum(), hidden->maximum());
    setPageStep(hidden->pageStep());
    setSingleStep(hidden->singleStep());
    setEnabled(hidden->minimum() < hidden->maximum());
}
