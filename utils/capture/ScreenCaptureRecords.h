#pragma once

#include <QImage>
#include <QMetaType>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// What a share captures: a whole monitor or one application window.
enum _SSCaptureMode
{
    SSCapture_Screen = 0,
    SSCapture_Window = 1,
};

// One monitor of the X screen, in desktop coordinates. The list order (RandR's,
// else the screen as one monitor) makes a monitor index.
struct MonitorInfo
{
    quint64 hMonitor = 0;   // RandR monitor name atom; 0 for the whole screen
    QRect rect;
    QSize size;
    float scale = 1.0f;
    bool isPrimary = false;
};

// The window or screen a share captures, as the share picker fills it; the
// capturers read only the handle (window id, or the monitor index) and the
// process id.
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

Q_DECLARE_METATYPE(MonitorInfo)
Q_DECLARE_METATYPE(QVector<MonitorInfo>)
