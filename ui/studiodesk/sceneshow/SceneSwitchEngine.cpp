/*
 * Forwards the scene switch's requests to the one OpenglImageManager instance and keeps no state
 * of its own, so thread safety rests on that manager.
 */
#include "SceneSwitchEngine.h"

#include "vyoimage/OpenglImageManager.h"

namespace {

class StudioEngine : public SceneSwitchEngine
{
public:
    bool lastPicture(int sceneId, QImage &picture) override
    {
        return OpenglImageManager::instance()->getMergeImg(sceneId, picture);
    }

    bool channelPictures(int sceneId, QList<_channel_ani_param> &pictures) override
    {
        return OpenglImageManager::instance()->getSrcChannelImgs(sceneId, pictures);
    }

    void queueTransition(int sceneId, const _merge_img_param &param) override
    {
        OpenglImageManager::instance()->merge2Images(sceneId, param);
    }

    bool transitionPicture(int sceneId, QImage &picture) override
    {
        return OpenglImageManager::instance()->getMerged2Images(sceneId, picture);
    }

    std::shared_ptr<const SharedNv12Frame> nv12Frame(int sceneId, int width, int height) override
    {
        OpenglImageManager *engine = OpenglImageManager::instance();
        // The conversion is requested first, with the wanted size, since yuvFrame takes only the
        // scene id.
        engine->transBgr2Yuv(sceneId, width, height, OUT_NV12);
        return engine->yuvFrame(sceneId);
    }
};

} // namespace

SceneSwitchEngine *SceneSwitchEngine::studio()
{
    // Built on the first call, which C++ makes thread-safe; callers share this object and must not
    // delete it.
    static StudioEngine engine;
    return &engine;
}
