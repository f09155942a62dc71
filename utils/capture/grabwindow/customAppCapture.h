#pragma once

#include "capture/ScreenCaptureRecords.h"
#include "TimedGrabWorker.h"

#include <memory>

class XcbScreenGrabber;

// Captures one application window on a timer of its own thread (the owner
// moves it there and calls open). The window's own content is read, also
// where other windows cover it; a window that is not viewable (minimised,
// closed) gives a null picture. The cursor is drawn in when the share switch
// asks for it and the cursor is over the window.
class customAppCapture : public TimedGrabWorker
{
    Q_OBJECT

public:
    customAppCapture(const ShareTargetInfo &target, unsigned framesPerSecond, QObject *parent = nullptr);
    ~customAppCapture() override;

public slots:
    bool resumeCapture();

protected:
    void captureImage() override;
    bool prepareStart() override;

private:
    quint64 m_window = 0;
    std::unique_ptr<XcbScreenGrabber> m_grabber;
};
