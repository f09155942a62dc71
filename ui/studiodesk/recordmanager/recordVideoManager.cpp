#include "recordVideoManager.h"

#include <QDebug>

recordVideoManager *recordVideoManager::getInstance()
{
    // A function-local static is initialised once, whichever thread comes first.
    static recordVideoManager *const manager = new recordVideoManager;
    return manager;
}

recordVideoManager::recordVideoManager() = default;

void recordVideoManager::releaseAudioResource()
{
    qInfo() << "releaseAudioResource: no audio player is held";
}

bool recordVideoManager::getRecordingState() const
{
    return m_bRecording;
}

void recordVideoManager::updateCaptureMouseFocus(bool focus)
{
    m_bCaptureMouseFocus = focus;
}
