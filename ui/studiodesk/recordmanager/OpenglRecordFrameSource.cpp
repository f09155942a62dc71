#include "OpenglRecordFrameSource.h"

#include "vyoimage/OpenglImageManager.h"

void OpenglRecordFrameSource::start(int sceneId)
{
    OpenglImageManager::instance()->startGenRecordFrame(sceneId, true, false);
}

void OpenglRecordFrameSource::stop(int sceneId)
{
    OpenglImageManager::instance()->stopGenRecordFrame(sceneId);
}

bool OpenglRecordFrameSource::fetch(int sceneId, QImage &picture)
{
    return OpenglImageManager::instance()->getOutputBgr(sceneId, picture);
}
