/*
 * Checks in prepareStart that the window exists, then has CFormsCapture compose the picture for
 * each captureImage. A null picture is passed on to setImage as well.
 */
#include "CWindowCapture.h"

#include "CFormsCapture.h"
#include "XcbScreenGrabber.h"

CWindowCapture::CWindowCapture(quint64 window, unsigned framesPerSecond, QObject *parent)
    : TimedGrabWorker(Mode::Polled, framesPerSecond, parent)
    , m_window(window)
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
}

CWindowCapture::~CWindowCapture() = default;

bool CWindowCapture::prepareStart()
{
    if (!m_grabber->isWindow(m_window))
        return false;
    // Made on the first successful start and kept for later ones.
    if (!m_formsCapture)
        m_formsCapture = std::make_unique<CFormsCapture>();
    return true;
}

void CWindowCapture::captureImage()
{
    if (!m_formsCapture)
        return;
    QImage picture;
    m_formsCapture->captureWindows(m_window, picture);
    setImage(picture, 0);
}
