#pragma once

#include "AnnouncedCameras.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/cameraset/CameraSetWindow.h"
#include "vyoimage/OpenglImageManager.h"

// A scene of the studio's store with one camera channel, and optionally a
// main camera; the scene goes with the fixture, and the device list with it.
struct CameraScene
{
    explicit CameraScene(const CameraSettings &look = CameraSettings())
    {
        EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
        store->addBlankScene(sceneId);
        int index = -1;
        store->verifySceneId(sceneId, index);
        SceneData &scene = store->scenarioData()->scenes[index];
        ChannelData channel;
        channel.channelId = channelId;
        channel.visible = true;
        SourceData source;
        source.sourceId = sourceId;
        source.type = SourceType::LocalCamera;
        source.description = QStringLiteral("synthetic:camset-area");
        source.camerasettings = look;
        channel.sources << source;
        channel.sourceSel = sourceId;
        scene.channels = {channel};
        previousScene = store->getCurrentSceneId();
    }

    ~CameraScene()
    {
        EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
        if (!previousScene.isEmpty())
            store->setCurrentSceneId(previousScene);
        int index = -1;
        if (store->verifySceneId(sceneId, index))
            store->deleteScene(index);
        OpenglImageManager::instance()->releaseScene(engineScene);
    }

    // The scene's main camera on that device (none: a channel without sources),
    // a local camera unless the kind says otherwise, and the scene made current.
    void setMainCamera(const QString &device, const CameraSettings &look = CameraSettings(),
                       int kind = SourceType::LocalCamera)
    {
        EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
        int index = -1;
        store->verifySceneId(sceneId, index);
        ChannelData &main = store->scenarioData()->scenes[index].mainCamera;
        main.channelId = mainChannelId;
        main.visible = true;
        main.sources.clear();
        if (!device.isNull()) {
            SourceData source;
            source.sourceId = mainSourceId;
            source.type = kind;
            source.description = device;
            source.camerasettings = look;
            main.sources << source;
            main.sourceSel = mainSourceId;
        }
        store->setCurrentSceneId(sceneId);
    }

    CameraSettings storedLook() const
    {
        SourceData source;
        EpisodeInfoManager::getInstance()->getSourceData(sceneId, channelId, sourceId, source);
        return source.camerasettings;
    }

    ChannelData storedMainCamera() const
    {
        ChannelData channel;
        EpisodeInfoManager::getInstance()->getMainCameraChannel(sceneId, channel);
        return channel;
    }

    void open(CameraSetWindow &window) const { window.setCameraInfo(engineScene, sceneId, channelId, sourceId); }

    QString sceneId;
    const QString channelId = ScenarioIds::create();
    const QString sourceId = ScenarioIds::create();
    const QString mainChannelId = ScenarioIds::create();
    const QString mainSourceId = ScenarioIds::create();
    const int engineScene = OpenglImageManager::instance()->genSceneFilters();
    QString previousScene;
    AnnouncedCameras devices;
};
