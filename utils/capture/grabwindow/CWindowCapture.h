#pragma once

#include "TimedGrabWorker.h"

#include <memory>

class CFormsCapture;
class XcbScreenGrabber;

// Grabs the windows of one application on a timer (through CFormsCapture),
// driven like CMonitorCapture.
class CWindowCapture : public TimedGrabWorker
{
    Q_OBJECT

public:
    CWindowCapture(quint64 window, unsigned framesPerSecond, QObject *parent = nullptr);
    ~CWindowCapture() override;

protected:
    void captureImage() override;
    bool prepareStart() override;

private:
    quint64 m_window = 0;
    std::unique_ptr<CFormsCapture> m_formsCapture;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
