/*
 * Turns repeated fetch calls into at most one delivered picture per request. The request methods
 * set a wanted flag and a countdown; takeTurn spends one count per call and lets fetch ask the
 * source once the count is zero. The request stays open until a picture is served, so a failed
 * attempt is repeated on the next call without a new wait.
 */
#include "ChannelThumbnailFeed.h"

#include "studiodesk/SourceType.h"
#include "capture/CFileBase.h"
#include "capture/CSSCaptureType.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"

#include <QDebug>
#include <QImage>

namespace {

int waitCallsOf(int sourceKind)
{
    return sourceKind == SourceType::NetworkCamera ? ChannelThumbnailFeed::kNetworkCameraWaitCalls
                                                   : ChannelThumbnailFeed::kWaitCalls;
}

} // namespace

void ChannelThumbnailFeed::waitFor(int sourceKind)
{
    m_iWaitCalls = waitCallsOf(sourceKind);
    m_bWanted = true;
}

void ChannelThumbnailFeed::restart()
{
    m_bEnabled = true;
    requestAgain();
}

void ChannelThumbnailFeed::requestAgain()
{
    m_bEnabled = true;
    m_iWaitCalls = kWaitCalls;
    m_bWanted = true;
}

void ChannelThumbnailFeed::requestWithScene()
{
    requestAgain();
    m_bNeedSendSceneThumbnail = true;
}

void ChannelThumbnailFeed::requestAfterCameraStart()
{
    m_bEnabled = true;
    m_iWaitCalls = kNetworkCameraWaitCalls;
    m_bWanted = true;
}

void ChannelThumbnailFeed::requestNow(int sourceKind)
{
    m_iWaitCalls = sourceKind == SourceType::NetworkCamera ? kNetworkCameraWaitCalls : 0;
    m_bWanted = true;
    m_bNeedSendSceneThumbnail = false;
}

bool ChannelThumbnailFeed::takeTurn()
{
    if (!m_bEnabled || !m_bWanted)
        return false;
    // With kWaitCalls at 20, the first 20 calls return false and the 21st fetches; calls made
    // while disabled or with nothing wanted do not count.
    if (m_iWaitCalls > 0) {
        --m_iWaitCalls;
        return false;
    }
    return true;
}

bool ChannelThumbnailFeed::sceneThumbnailFollows()
{
    if (m_bNeedSendSceneThumbnail)
        return true;
    // Only one answer is suppressed: after requestNow the first call returns false and the next
    // one true.
    m_bNeedSendSceneThumbnail = true;
    return false;
}

bool ChannelThumbnailFeed::fetch(CFileBase *source, const void *owner, bool switching, QImage &thumbnail)
{
    const OcuviRenderLog::Scope trace("thumbnail.fetch", owner, -1, -1);
    // switching is tested first, so calls during a switch leave the countdown untouched.
    if (switching || !takeTurn())
        return false;
    if (source) {
        trace.mark("getImg.begin", 0);
        const bool own = source->getImg(thumbnail);
        trace.image("getImg.end", thumbnail);
        // A share hands its placeholder until its window gives a picture.
        if (!own || (qobject_cast<CSSCaptureType *>(source) && CSSCaptureType::isPlaceholder(thumbnail)))
            return false;
    }
    // Without a source, the image the caller passed in is what gets judged here.
    if (thumbnail.isNull()) {
        qInfo("SSSSS--image.isNull()");
        return false;
    }
    served();
    return true;
}
