#pragma once

#include "vyoimage/VyoImageTypes.h"

#include <QImage>
#include <QList>

#include <memory>

class SharedNv12Frame;

// What the scene switch needs of the image-effects engine. The worker's thread
// and the main thread call it at the same time, so every implementation must
// be thread-safe; the studio's one (studio()) goes to OpenglImageManager.
class SceneSwitchEngine
{
public:
    virtual ~SceneSwitchEngine() = default;

    // The scene's last merged picture; false without one.
    virtual bool lastPicture(int sceneId, QImage &picture) = 0;
    virtual bool channelPictures(int sceneId, QList<_channel_ani_param> &pictures) = 0;
    // Queues one transition step (or the end request) in the scene.
    virtual void queueTransition(int sceneId, const _merge_img_param &param) = 0;
    // The newest transition picture the scene drew; false without one.
    virtual bool transitionPicture(int sceneId, QImage &picture) = 0;
    // The scene's output as NV12 of width x height; null without one.
    virtual std::shared_ptr<const SharedNv12Frame> nv12Frame(int sceneId, int width, int height) = 0;

    static SceneSwitchEngine *studio();
};
