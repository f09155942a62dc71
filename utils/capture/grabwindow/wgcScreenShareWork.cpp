/*
 * Owns the thread on which a monitor capturer lives and relays the owner's calls to it. The
 * constructor makes the connections and then starts the thread; the destructor ends it. Control
 * requests travel as blocking signals, while getImg and changeOutput run in the caller's thread.
 */
#include "wgcScreenShareWork.h"

#include "ShareWorkThread.h"
#include "customScreenCapture.h"

#include <algorithm>

wgcScreenShareWork::wgcScreenShareWork(const ShareTargetInfo &target, int frameRate,
                                       const std::vector<quint64> &excludedWids, QObject *parent)
    : QObject(parent)
{
    // A queued connection copies its arguments through Qt's meta-type system, so the vector type
    // is registered before updateExcludeWids is connected.
    qRegisterMetaType<std::vector<quint64>>("std::vector<quint64>");
    auto *capture = new customScreenCapture(target, unsigned(std::max(frameRate, 0)), excludedWids);
    m_capture = capture;
    connect(this, &wgcScreenShareWork::sStartCapture, capture, &customScreenCapture::startCapture,
            Qt::BlockingQueuedConnection);
    connect(this, &wgcScreenShareWork::sStopCapture, capture, &customScreenCapture::stopCapture,
            Qt::BlockingQueuedConnection);
    connect(this, &wgcScreenShareWork::updateExcludeWids, capture,
            &customScreenCapture::slot_updateShareFilterSource, Qt::BlockingQueuedConnection);
    connect(capture, &customScreenCapture::started, this, &wgcScreenShareWork::started, Qt::DirectConnection);
    // Started only after the connections are made, so an early started signal is not missed.
    m_thread = ShareWorkThread::start(capture);
}

wgcScreenShareWork::~wgcScreenShareWork()
{
    ShareWorkThread::end(m_thread);
}

customScreenCapture *wgcScreenShareWork::capture() const
{
    return m_capture;
}

bool wgcScreenShareWork::getImg(QImage &img, quint64 *place)
{
    if (m_capture && place)
        m_capture->takeImg(img, *place);
    else if (m_capture)
        m_capture->getImg(img);
    return true;
}

bool wgcScreenShareWork::open()
{
    // Opens nothing: it only tells whether the constructor's thread is running.
    return m_thread && m_thread->isRunning();
}

bool wgcScreenShareWork::close()
{
    // Leaves the capture as it is; ending the thread is the destructor's work.
    return true;
}

bool wgcScreenShareWork::destroy()
{
    return true;
}

bool wgcScreenShareWork::startCapture()
{
    if (m_capture)
        emit sStartCapture();
    return true;
}

bool wgcScreenShareWork::stopCapture()
{
    if (m_capture)
        emit sStopCapture();
    return true;
}

bool wgcScreenShareWork::updateShareFilterSource(std::vector<quint64> excludedWids)
{
    // Returns once the capturer's slot has stored the new list, so later timer grabs fill the new
    // windows.
    if (m_capture)
        emit updateExcludeWids(excludedWids);
    return true;
}

void wgcScreenShareWork::changeOutput(int width, int height, const QRect &captureArea)
{
    if (m_capture)
        m_capture->changeOutput(width, height, captureArea);
}
