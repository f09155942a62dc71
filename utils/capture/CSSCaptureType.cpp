#include "CSSCaptureType.h"

std::atomic<bool> CSSCaptureType::enDrawCursorForScreenShare{true};

CSSCaptureType::CSSCaptureType(int sceneId, int channelId, QObject *parent)
    : CFileBase(parent)
{
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
}

void CSSCaptureType::setDrawCursorForScreenShare(bool enable)
{
    enDrawCursorForScreenShare.store(enable);
}

bool CSSCaptureType::getDrawCursorForScreenShare()
{
    return enDrawCursorForScreenShare.load();
}
