/*
 * Answers the base class's questions for one window: whether it exists, whether a session can
 * follow it, and how a single picture is taken with the cursor switch read at each grab.
 */
#include "customAppCapture.h"

#include "CHwndCaptureWorks.h"
#include "CursorDrawSwitch.h"
#include "XcbScreenGrabber.h"

customAppCapture::customAppCapture(const ShareTargetInfo &target, unsigned framesPerSecond, QObject *parent)
    : TimedGrabWorker(Mode::Streaming, framesPerSecond, parent)
    , m_window(target.hwnd)
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
}

// Defined here because destroying the unique_ptr needs the complete XcbScreenGrabber, which the
// header only declares.
customAppCapture::~customAppCapture() = default;

bool customAppCapture::prepareStart()
{
    return m_grabber->isWindow(m_window);
}

std::unique_ptr<App> customAppCapture::makeSession()
{
    if (!m_grabber->support().offersSession())
        return nullptr;
    return std::make_unique<CHwndCaptureWorks>(m_window, frameInterval());
}

bool customAppCapture::resumeCapture()
{
    stopCapture();
    return startCapture();
}

void customAppCapture::captureImage()
{
    setImage(m_grabber->grabWindowWithCursor(m_window, CursorDrawSwitch::instance().isEnabled()), 0);
}
