/*
 * Owns the thread on which a window capturer lives and relays the owner's calls to it. Start, stop
 * and resume wait until the capturer's slot has returned, but its result is dropped. Pictures are
 * fetched on the caller's own thread.
 */
#include "wgcAppShareWork.h"

#include "ShareWorkThread.h"
#include "customAppCapture.h"

#include <algorithm>

wgcAppShareWork::wgcAppShareWork(const ShareTargetInfo &target, int frameRate, QObject *parent)
    : QObject(parent)
{
    // Clamped before the cast because -1 would wrap to 4294967295 frames per second. There is no
    // parent, since Qt does not move a child object to another thread.
    auto *capture = new customAppCapture(target, unsigned(std::max(frameRate, 0)));
    m_capture = capture;
    connect(this, &wgcAppShareWork::sStartCapture, capture, &customAppCapture::startCapture,
            Qt::BlockingQueuedConnection);
    connect(this, &wgcAppShareWork::sStopCapture, capture, &customAppCapture::stopCapture,
            Qt::BlockingQueuedConnection);
    connect(this, &wgcAppShareWork::sResumeCapture, capture, &customAppCapture::resumeCapture,
            Qt::BlockingQueuedConnection);
    // Direct, so the signal is passed on at once even while the owner is blocked in sStartCapture.
    connect(capture, &customAppCapture::started, this, &wgcAppShareWork::started, Qt::DirectConnection);
    m_thread = ShareWorkThread::start(capture);
}

wgcAppShareWork::~wgcAppShareWork()
{
    ShareWorkThread::end(m_thread);
}

bool wgcAppShareWork::startCapture()
{
    if (m_capture)
        emit sStartCapture();
    return true;
}

bool wgcAppShareWork::stopCapture()
{
    if (m_capture)
        emit sStopCapture();
    return true;
}

bool wgcAppShareWork::resumeCapture()
{
    if (m_capture)
        emit sResumeCapture();
    return true;
}

bool wgcAppShareWork::getImg(QImage &img, quint64 *place)
{
    if (m_capture && place)
        m_capture->takeImg(img, *place);
    else if (m_capture)
        m_capture->getImg(img);
    // Also true when the capturer is gone, in which case img is left as it was.
    return true;
}

void wgcAppShareWork::changeOutput(int width, int height, const QRect &captureArea)
{
    Q_UNUSED(captureArea)
    if (m_capture)
        m_capture->changeOutput(width, height, QRect(0, 0, 0, 0));
}
