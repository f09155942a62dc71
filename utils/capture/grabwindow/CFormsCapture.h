#pragma once

#include <QObject>
#include <QRect>
#include <QVector>

#include <memory>

class QImage;
class XcbScreenGrabber;

// One window of an application in desktop coordinates.
struct WindowInfo
{
    quint64 window = 0;
    QRect rect;
};

// Paints the viewable top-level windows of the target's process (by
// _NET_WM_PID; the target alone when it names none) into one picture of their
// union, bottom-most first, so dialogs land on their main window as on the
// screen; what lies between the windows is filled "#5A8BD2". Pictures only,
// no pixmaps, so it may run on any thread.
class CFormsCapture : public QObject
{
    Q_OBJECT

public:
    explicit CFormsCapture(QObject *parent = nullptr);
    ~CFormsCapture() override;

    // True also when nothing was found; image is then null.
    bool captureWindows(quint64 target, QImage &image);

private:
    QVector<WindowInfo> windowsOf(quint64 target) const;
    bool grabWindowInto(QImage &canvas, const QRect &area, const WindowInfo &window);

    QVector<WindowInfo> m_windows;
    QRect m_unionRect;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
