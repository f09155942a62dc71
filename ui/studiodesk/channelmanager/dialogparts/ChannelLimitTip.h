#pragma once

#include <QString>

class QEvent;
class QWidget;

// The tip of a disabled add button of the channel lists: shown 45 pixels
// above the button while the pointer is over it. True when it handled the
// event (enter or leave of that button while disabled).
bool filterChannelLimitTip(QWidget *button, QEvent *event, const QString &text, QWidget *owner);
