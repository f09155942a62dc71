#pragma once

#include <QImage>
#include <QMetaType>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <vector>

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

// What the X server offers a share; the facade picks its technique from it.
struct X11CaptureSupport
{
    bool connected = false;
    bool shm = false;
    bool damage = false;
    bool xfixes = false;
    bool composite = false;   // 0.2 or later: named window pixmaps

    // What a capture session needs.
    bool offersSession() const { return connected && shm && damage && xfixes; }
};

// How a share captures, fixed when its facade is built.
enum class ShareTechnique
{
    None,        // no usable X connection: nothing is captured
    Session,     // its own threads, the picture kept fresh at the share's rate
    Composed,    // the desktop put together from window pixmaps, ten a second
    PerGrab,     // the monitor copied on the caller's thread at each request
};

// Where the monitors lie in the composed picture. Every scale is 1.0 on X11,
// so the offsets only bring negative monitor coordinates to 0.
struct RENDER_REC_INFO
{
    int offsetX = 0;
    int offsetY = 0;
    int otherOffsetX = 0;
    int otherOffsetY = 0;
    QRect primaryRect;
    float primaryScale = 1.0f;
    float minScale = 10.0f;
    int maxRight = 0;
    int minLeft = 0;
    int minTop = 0;
    int maxBottom = 0;
};

Q_DECLARE_METATYPE(MonitorInfo)
Q_DECLARE_METATYPE(QVector<MonitorInfo>)
Q_DECLARE_METATYPE(RENDER_REC_INFO)
Q_DECLARE_METATYPE(std::vector<quint64>)
