#include "AnimationWidget.h"

AnimationWidget::AnimationWidget(QWidget *parent)
    : QStackedWidget(parent)
{
}

int AnimationWidget::addPage(QWidget *page)
{
    return addWidget(page);
}

void AnimationWidget::setCurrentPage(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}
