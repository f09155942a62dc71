#pragma once

#include "TimedGrabWorker.h"

#include <QRect>

#include <memory>

class XcbScreenGrabber;

// Grabs one monitor on a timer, driven like the custom capturers: move it to a
// thread, open (makes the timer), startCapture, read deep copies with getImg,
// stopCapture.
class CMonitorCapture : public TimedGrabWorker
{
    Q_OBJECT

public:
    CMonitorCapture(quint64 monitorIndex, unsigned framesPerSecond, QObject *parent = nullptr);
    ~CMonitorCapture() override;

protected:
    void captureImage() override;
    bool prepareStart() override;

private:
    QRect m_monitorRect;
    quint64 m_monitorIndex = 0;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
