#include "CSSCaptureType.h"

std::atomic<bool> CSSCaptureType::enDrawCursorForScreenShare{true};

void CSSCaptureType::setDrawCursorForScreenShare(bool enable)
{
    enDrawCursorForScreenShare.store(enable);
}

bool CSSCaptureType::getDrawCursorForScreenShare()
{
    return enDrawCursorForScreenShare.load();
}
