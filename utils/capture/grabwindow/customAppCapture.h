#pragma once

#include "capture/ScreenCaptureRecords.h"
#include "TimedGrabWorker.h"

#include <memory>

class XcbScreenGrabber;

// Captures one application window on a thread of its own (the owner moves it
// there and calls open): through a CHwndCaptureWorks session that follows
// the window's changes when the X server offers one (MIT-SHM, DAMAGE,
// XFIXES), else on a timer. The window's own content is read, also where
// other windows cover it; a window that is not viewable (minimised, closed)
// gives a null picture. The cursor is drawn in when the share switch asks for
// it and the cursor is over the window.
class customAppCapture : public TimedGrabWorker
{
    Q_OBJECT

public:
    customAppCapture(const ShareTargetInfo &target, unsigned framesPerSecond, QObject *parent = nullptr);
    ~customAppCapture() override;

public slots:
    // Starts again, deciding afresh between session and timer.
    bool resumeCapture();

protected:
    void captureImage() override;
    bool prepareStart() override;
    std::unique_ptr<App> makeSession() override;

private:
    quint64 m_window = 0;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
