#pragma once

#include "QCustomToolTip.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <QtTest>

// What the shared tool tip shows after an enter event on a widget: its text
// when visible, a null string when hidden.
inline QString toolTipAfterEnter(QWidget *widget)
{
    QCustomToolTip::hideText();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
    QCustomToolTip *tip = QCustomToolTip::instance();
    if (!tip->isVisible())
        return QString();
    QLabel *label = tip->findChild<QLabel *>();
    return label ? label->text() : QString();
}

inline void leave(QWidget *widget)
{
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(widget, &leaveEvent);
}
