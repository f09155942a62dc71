#include "LiveEnterBtn.h"

#include "studiodesk/StudioWidgetLook.h"

#include <QStyle>
#include <QVariant>

LiveEnterBtn::LiveEnterBtn(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(50, 50);
    setBtnType(1);
    setLiveState(0);
}

void LiveEnterBtn::setLiveState(int state)
{
    switch (state) {
    case 0:
        setBtnType(1);
        setEnabled(true);
        break;
    case 2:
        setBtnType(2);
        break;
    case 3:
        setBtnType(1);
        setEnabled(false);
        break;
    default:
        break;
    }
}

void LiveEnterBtn::setBtnType(int type)
{
    setProperty("btntype", QString::number(type));
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void LiveEnterBtn::paintEvent(QPaintEvent *event)
{
    StudioWidgetLook::drawStyledBackground(this);
    QPushButton::paintEvent(event);
}
