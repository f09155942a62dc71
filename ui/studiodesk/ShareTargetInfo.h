#pragma once

#include <QImage>
#include <QString>

// The window or screen a share source captures, as the share picker fills it.
struct ShareTargetInfo
{
    quint64 hwnd = 0;   // window handle; 0 for a screen
    quint8 monitorIndex = 0;   // 0 for a window
    int flags = 0;
    int processId = 0;   // of the shared application
    QString title;
    QImage icon;
    QImage thumbnail;
};
