/*
 * Turns enter and leave events of a disabled button into showing or hiding a tooltip, and returns
 * false for anything else so the caller can carry on with its normal handling.
 */
#include "ChannelLimitTip.h"

#include "QCustomToolTip.h"

#include <QEvent>
#include <QWidget>

bool filterChannelLimitTip(QWidget *button, QEvent *event, const QString &text, QWidget *owner)
{
    if (!button || button->isEnabled())
        return false;
    if (event->type() == QEvent::Enter) {
        QCustomToolTip::showText(button->mapToGlobal(QPoint(0, -45)), text, owner, 60000, 1, true, 8, 4, 8, 4,
                                 QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")));
        return true;
    }
    if (event->type() == QEvent::Leave) {
        QCustomToolTip::hideText();
        return true;
    }
    return false;
}
