#pragma once

#include "SessionFrameRules.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <memory>
#include <vector>

class MonitorFrame;
class QSocketNotifier;
class QTimer;
class XcbDamageWatch;
class XcbScreenGrabber;

// One capture session of one window or one monitor area, on the thread that
// makes it. A frame is taken when DAMAGE reports a change, and at least every
// 100 ms without one (an unchanged screen reports nothing, and the warm-up
// must pass on a still slide too); a change that comes before the next
// frame's deadline is taken as soon as the deadline has passed. Monitor
// frames are kept by MonitorFrame, which reads only what DAMAGE says changed
// (through MIT-SHM, the filter windows filled: a root grab cannot leave them
// out); window frames come from the window's Composite pixmap; the cursor is
// drawn in when the share switch asks for it. Accepted frames are fitted and
// cropped by SessionFrameRules and leave by setImage. A window that is not viewable
// gives one null picture. A monitor change that lies wholly under the filter
// windows (the studio's own preview repainting) is no change: it takes no
// frame, so it neither holds back the next real one nor hands on a picture
// the reader has seen.
class SimpleCapture : public QObject
{
    Q_OBJECT

public:
    static constexpr int kKeepAlive = 100;   // ms: a frame at least this often

    // window 0: the monitor area (desktop coordinates).
    SimpleCapture(quint64 window, const QRect &monitorArea, int frameInterval);
    ~SimpleCapture() override;

    // Whether the target could be watched; a session that is not open
    // never starts.
    bool isOpen() const;
    // Emits started and takes frames from now on.
    void startCapture();
    // Takes no frames any more; once.
    void close();
    // Filled in every later monitor frame, in place of the list before.
    void setFilterWindows(const std::vector<quint64> &windows);

signals:
    void setImage(QImage img, int ret);
    void started();

public slots:
    void changeOutput(int width, int height, QRect captureArea);

private:
    void onDamage();
    // Whether the changes gathered show in the picture.
    bool changeShows() const;
    void onFrameArrived();
    // The shaped picture of an accepted frame; null when nothing could be read.
    QImage takePicture();

    const quint64 m_window;
    const QRect m_monitorArea;
    SessionFrameRules m_rules;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
    std::unique_ptr<XcbDamageWatch> m_damage;
    std::unique_ptr<MonitorFrame> m_monitor;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_keepAlive = nullptr;
    QTimer *m_pending = nullptr;   // a change seen inside the frame interval
    QElapsedTimer m_clock;
    QRegion m_changed;   // desktop coordinates, gathered since the last frame
    QSize m_lastSize;
    std::vector<quint64> m_filterWindows;
    bool m_closed = false;
    bool m_nullSent = false;
};
