/*
 * Gives the image engine the sink before switching the scene's recording output on, and swaps in
 * an empty sink after switching the output off.
 */
#include "OpenglRecordFrameSource.h"

#include "vyoimage/OpenglImageManager.h"

void OpenglRecordFrameSource::start(int sceneId, Sink sink)
{
    OpenglImageManager *engine = OpenglImageManager::instance();
    engine->setRecordFrameSink(std::move(sink));
    engine->startGenRecordFrame(sceneId, true, false);
}

void OpenglRecordFrameSource::stop(int sceneId)
{
    OpenglImageManager *engine = OpenglImageManager::instance();
    engine->stopGenRecordFrame(sceneId);
    engine->setRecordFrameSink({});
}
