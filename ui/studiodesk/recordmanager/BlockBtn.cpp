/*
 * Asks for the tip on enter and its removal on leave, only while checked.
 */
#include "BlockBtn.h"

void BlockBtn::enterEvent(QEvent *event)
{
    if (isChecked())
        emit sig_needToShowTipDlg(true);
    QPushButton::enterEvent(event);
}

void BlockBtn::leaveEvent(QEvent *event)
{
    if (isChecked())
        emit sig_needToShowTipDlg(false);
    QPushButton::leaveEvent(event);
}
