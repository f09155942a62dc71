#pragma once

#include "studiodesk/ScenarioData.h"

#include <QString>

class UsingFileInfoManager;

// Finds scenes, channels and sources of one scenario by identifier or index;
// a lookup copies out on success only. The resolvers write indexes only when
// found; verifyBaseData and verifySourceBaseInfo log what they could not
// resolve, the others log nothing. It reads the store's tree and its record
// of files in use, and changes neither.
class ScenarioLookup
{
public:
    ScenarioLookup(const ScenarioData &scenario, const UsingFileInfoManager &usingFiles);

    bool getSceneData(const QString &sceneId, SceneData &scene) const;
    bool getSceneDataByIndex(int sceneIndex, SceneData &scene) const;
    bool getSelectedSceneData(SceneData &scene) const;
    bool getChannelData(const QString &sceneId, const QString &channelId, ChannelData &channel) const;
    bool getChannelDataByIndex(int sceneIndex, int channelIndex, ChannelData &channel) const;
    bool getMainCameraChannel(const QString &sceneId, ChannelData &channel) const;
    QString getMainCameraDescription(const QString &sceneId) const;
    bool getSourceData(const QString &sceneId, const QString &channelId, const QString &sourceId,
                       SourceData &source) const;
    bool getSourceDataByIndex(int sceneIndex, int channelIndex, int sourceIndex, SourceData &source) const;
    int getSourceCountByType(const QString &sceneId, const QString &channelId, int sourceType) const;
    // The first source of the channel with that content key whose content is
    // still there (a device, a share, or a file still in use).
    bool findSourceIdByMd5(const QString &sceneId, const QString &channelId, const QString &md5,
                           QString &sourceId) const;
    bool isMd5UsedByOtherSource(const QString &md5, const QString &sourceId) const;

    bool verifySceneId(const QString &sceneId, int &sceneIndex) const;
    bool isSceneIndexValid(int sceneIndex) const;
    bool isChannelIndexValid(int sceneIndex, int channelIndex) const;
    bool isSourceIndexValid(int sceneIndex, int channelIndex, int sourceIndex) const;
    bool verifyBaseData(const QString &sceneId, int &sceneIndex, const QString &channelId, int &channelIndex) const;
    bool verifySourceBaseInfo(const QString &sceneId, int &sceneIndex, const QString &channelId, int &channelIndex,
                              const QString &sourceId, int &sourceIndex) const;

private:
    const ScenarioData &m_scenario;
    const UsingFileInfoManager &m_usingFiles;
};
