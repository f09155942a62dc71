#pragma once

#include "capture/ScreenCaptureRecords.h"
#include "TimedGrabWorker.h"

#include <QMutex>
#include <QRect>
#include <QVector>

#include <memory>
#include <vector>

class XcbScreenGrabber;

// Captures one monitor on a thread of its own: the owner moves it to a thread
// and calls open there. When the X server offers a capture session (MIT-SHM,
// DAMAGE, XFIXES) a CMonitorCaptureWorks session follows the monitor's
// changes; otherwise a timer grabs it. Each picture is the monitor with the
// filter windows filled in (an X11 grab of the root cannot leave windows out,
// and a studio window showing its own share would mirror itself endlessly)
// and, when the share switch asks for it, the cursor drawn in. The newest
// picture is handed out as a shared copy under the frame lock.
class customScreenCapture : public TimedGrabWorker
{
    Q_OBJECT

public:
    customScreenCapture(const ShareTargetInfo &target, unsigned framesPerSecond,
                        const std::vector<quint64> &filterWindows, QObject *parent = nullptr);
    ~customScreenCapture() override;

    // Session: as the base says. Timer: a non-empty area (desktop
    // coordinates) becomes the captured area of the monitor; pictures keep
    // the monitor's pixels.
    void changeOutput(int width, int height, const QRect &area) override;

public slots:
    bool startCapture() override;
    bool stopCapture() override;
    // Filled from the next picture on, in place of the list before.
    void slot_updateShareFilterSource(std::vector<quint64> vecFilter);

protected:
    void captureImage() override;
    bool prepareStart() override;
    std::unique_ptr<App> makeSession() override;

private:
    QRect captureArea() const;
    std::vector<quint64> filterWindows() const;

    int m_monitorIndex = -1;
    // Guards the requested area and the filter windows.
    mutable QMutex m_areaLock;
    std::vector<quint64> m_filterWindows;
    QRect m_requestedArea;
    QVector<MonitorInfo> m_monitors;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
