#include "ChannelThumbnailFeed.h"

#include "SourceType.h"

void ChannelThumbnailFeed::waitFor(int sourceKind)
{
    m_iWaitCalls = sourceKind == SourceType::NetworkCamera ? kNetworkCameraWaitCalls : kWaitCalls;
}

void ChannelThumbnailFeed::restart()
{
    m_bEnabled = true;
    m_iWaitCalls = kWaitCalls;
}

bool ChannelThumbnailFeed::takeTurn()
{
    if (!m_bEnabled)
        return false;
    if (m_iWaitCalls > 0) {
        --m_iWaitCalls;
        return false;
    }
    return true;
}
