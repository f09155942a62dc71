#include "TimeTipText.h"

#include <QLabel>

QString timeTipText(int milliseconds)
{
    const int minutes = milliseconds / 60000;
    const int seconds = (milliseconds / 1000) % 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

void setTimeTipText(QLabel *timeLabel, int milliseconds)
{
    if (!timeLabel || milliseconds < 0)
        return;
    timeLabel->setText(timeTipText(milliseconds));
}
