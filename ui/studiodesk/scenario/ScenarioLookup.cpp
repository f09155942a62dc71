/*
 * Resolves identifiers or positions to places in the tree of scenes, channels and sources, and
 * hands out copies of what it finds. Lookups by identifier go down level by level: the scene's
 * index first, then the channel inside it, then the source. Lookups by index pass range checks
 * that nest the same way. Both members are references, so the scenario and the record of files
 * must outlive this object. A resolved index holds only until the lists it was taken from change.
 */
#include "ScenarioLookup.h"

#include "studiodesk/SourceType.h"
#include "studiodesk/UsingFileInfoManager.h"

#include <QDebug>

ScenarioLookup::ScenarioLookup(const ScenarioData &scenario, const UsingFileInfoManager &usingFiles)
    : m_scenario(scenario)
    , m_usingFiles(usingFiles)
{
}

bool ScenarioLookup::getSceneData(const QString &sceneId, SceneData &scene) const
{
    return m_scenario.getSceneById(sceneId, scene);
}

bool ScenarioLookup::getSceneDataByIndex(int sceneIndex, SceneData &scene) const
{
    if (!isSceneIndexValid(sceneIndex))
        return false;
    scene = m_scenario.scenes.at(sceneIndex);
    return true;
}

// The scene the presenter works in; the first (sceneSel) while none is current.
bool ScenarioLookup::getSelectedSceneData(SceneData &scene) const
{
    int current = -1;
    if (m_scenario.getSceneIndexById(m_scenario.currentScene, current))
        return getSceneDataByIndex(current, scene);
    // sceneSel passes the range check as well, so an empty scenario gives false: with sceneSel 0
    // and no scenes, 0 < 0 fails.
    return getSceneDataByIndex(m_scenario.sceneSel, scene);
}

bool ScenarioLookup::getChannelData(const QString &sceneId, const QString &channelId, ChannelData &channel) const
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return false;
    return m_scenario.scenes.at(sceneIndex).getChannelById(channelId, channel);
}

bool ScenarioLookup::getChannelDataByIndex(int sceneIndex, int channelIndex, ChannelData &channel) const
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return false;
    channel = m_scenario.scenes.at(sceneIndex).channels.at(channelIndex);
    return true;
}

// The main camera is a member of the scene beside its channels list, so this succeeds for any
// scene that exists, even when the camera has no sources. Callers check sources before they take
// the first one.
bool ScenarioLookup::getMainCameraChannel(const QString &sceneId, ChannelData &channel) const
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return false;
    channel = m_scenario.scenes.at(sceneIndex).mainCamera;
    return true;
}

// An empty string covers three cases a caller cannot tell apart: no such scene, a main camera
// without sources, and a first source whose description is empty.
QString ScenarioLookup::getMainCameraDescription(const QString &sceneId) const
{
    ChannelData mainCamera;
    if (!getMainCameraChannel(sceneId, mainCamera) || mainCamera.sources.isEmpty())
        return QString();
    return mainCamera.sources.first().description;
}

bool ScenarioLookup::getSourceData(const QString &sceneId, const QString &channelId, const QString &sourceId,
                                   SourceData &source) const
{
    ChannelData channel;
    return getChannelData(sceneId, channelId, channel) && channel.getSourceById(sourceId, source);
}

bool ScenarioLookup::getSourceDataByIndex(int sceneIndex, int channelIndex, int sourceIndex,
                                          SourceData &source) const
{
    if (!isSourceIndexValid(sceneIndex, channelIndex, sourceIndex))
        return false;
    source = m_scenario.scenes.at(sceneIndex).channels.at(channelIndex).sources.at(sourceIndex);
    return true;
}

// Zero also stands for a scene or channel that was not found, so it does not prove that the
// channel exists.
int ScenarioLookup::getSourceCountByType(const QString &sceneId, const QString &channelId, int sourceType) const
{
    ChannelData channel;
    if (!getChannelData(sceneId, channelId, channel))
        return 0;
    int count = 0;
    for (const SourceData &source : qAsConst(channel.sources)) {
        if (source.type == sourceType)
            ++count;
    }
    return count;
}

// A match by md5 alone does not end the search. If the first source with the key is a file no
// longer in use and a later one is a local camera with the same key, the loop passes the first and
// returns the camera's identifier.
bool ScenarioLookup::findSourceIdByMd5(const QString &sceneId, const QString &channelId, const QString &md5,
                                       QString &sourceId) const
{
    ChannelData channel;
    if (!getChannelData(sceneId, channelId, channel))
        return false;
    for (const SourceData &source : qAsConst(channel.sources)) {
        if (source.md5 != md5)
            continue;
        // The range test relies on the numeric order of SourceType: a type placed between
        // LocalCamera and Audio is accepted here without a look at the record of files.
        const bool matchesByKind = (source.type >= SourceType::LocalCamera && source.type <= SourceType::Audio)
                            || SourceType::isTransient(source.type);
        if (matchesByKind || m_usingFiles.containsFile(md5)) {
            sourceId = source.sourceId;
            return true;
        }
    }
    return false;
}

// Searches the channels of all scenes, not the mainCamera members. Sources with an empty md5 are
// passed over, otherwise two sources without a key would count as sharing one. With sources 1 and
// 2 holding the same key, asking for source 1 gives true through source 2, provided the file is
// still in use. A source elsewhere that carries the same sourceId does not count as another.
bool ScenarioLookup::isMd5UsedByOtherSource(const QString &md5, const QString &sourceId) const
{
    for (const SceneData &scene : m_scenario.scenes) {
        for (const ChannelData &channel : scene.channels) {
            for (const SourceData &source : channel.sources) {
                if (!source.md5.isEmpty() && source.md5 == md5 && source.sourceId != sourceId
                    && m_usingFiles.containsFile(md5))
                    return true;
            }
        }
    }
    return false;
}


bool ScenarioLookup::verifySceneId(const QString &sceneId, int &sceneIndex) const
{
    return m_scenario.getSceneIndexById(sceneId, sceneIndex);
}

bool ScenarioLookup::isSceneIndexValid(int sceneIndex) const
{
    return sceneIndex >= 0 && sceneIndex < m_scenario.scenes.size();
}

// The scene test has to stay first: && stops there, so at() is not reached with a bad scene index.
// With two channels, 0 and 1 pass and 2 fails.
bool ScenarioLookup::isChannelIndexValid(int sceneIndex, int channelIndex) const
{
    return isSceneIndexValid(sceneIndex) && channelIndex >= 0
           && channelIndex < m_scenario.scenes.at(sceneIndex).channels.size();
}

bool ScenarioLookup::isSourceIndexValid(int sceneIndex, int channelIndex, int sourceIndex) const
{
    return isChannelIndexValid(sceneIndex, channelIndex) && sourceIndex >= 0
           && sourceIndex < m_scenario.scenes.at(sceneIndex).channels.at(channelIndex).sources.size();
}

// The steps write as they go: when the scene is found but the channel is not, sceneIndex is
// already set although the answer is false. Use the indexes only after true.
bool ScenarioLookup::verifyBaseData(const QString &sceneId, int &sceneIndex, const QString &channelId,
                                    int &channelIndex) const
{
    if (!verifySceneId(sceneId, sceneIndex)) {
        qInfo() << "verifySceneId return false, sceneId=" << sceneId << ",sceneIndex=" << sceneIndex;
        return false;
    }
    if (!m_scenario.scenes.at(sceneIndex).getChannelIndexById(channelId, channelIndex)) {
        qInfo() << "getChannelIndexById return false,sceneIndex=" << sceneIndex << ",channelId=" << channelId
                << ",channelIndex=" << channelIndex;
        return false;
    }
    return true;
}

// A failure in the first step is logged twice, once by verifyBaseData and once here with the
// channel added; a missing source gives one line.
bool ScenarioLookup::verifySourceBaseInfo(const QString &sceneId, int &sceneIndex, const QString &channelId,
                                          int &channelIndex, const QString &sourceId, int &sourceIndex) const
{
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex)) {
        qInfo() << "verifyBaseData return false,sceneId=" << sceneId << ",sceneIndex=" << sceneIndex
                << ",channelId=" << channelId << ",channelIndex=" << channelIndex;
        return false;
    }
    const ChannelData &channel = m_scenario.scenes.at(sceneIndex).channels.at(channelIndex);
    if (!channel.getSourceIndexById(sourceId, sourceIndex)) {
        qInfo() << "getSourceIndexById return false,sceneIndex=" << sceneIndex << ",channelIndex=" << channelIndex
                << ",sourceId=" << sourceId << ",sourceIndex=" << sourceIndex;
        return false;
    }
    return true;
}
