/*
 * Runs a caller's function in place on one stored source or on its camera settings. The lookup
 * turns identifiers into indexes, which are used at once on the writable scenario, so both
 * references must concern the same scenario object. When nothing matches, the function is not
 * called.
 */
#include "ScenarioSourceEdits.h"

#include "studiodesk/scenario/ScenarioLookup.h"

ScenarioSourceEdits::ScenarioSourceEdits(ScenarioData &scenario, const ScenarioLookup &lookup)
    : m_scenario(scenario)
    , m_lookup(lookup)
{
}

bool ScenarioSourceEdits::edit(const QString &sceneId, const QString &channelId, const QString &sourceId,
                               const SourceEdit &edit) const
{
    int sceneIndex = -1;
    int channelIndex = -1;
    int sourceIndex = -1;
    if (!m_lookup.verifySourceBaseInfo(sceneId, sceneIndex, channelId, channelIndex, sourceId, sourceIndex))
        return false;
    // The function gets a reference into the stored lists, so it must not keep it, nor add or
    // remove scenes, channels or sources while it runs.
    edit(m_scenario.scenes[sceneIndex].channels[channelIndex].sources[sourceIndex]);
    return true;
}

bool ScenarioSourceEdits::editCameraLook(const QString &sceneId, const QString &channelId, const QString &sourceId,
                                         const LookEdit &edit) const
{
    int sceneIndex = -1;
    int channelIndex = -1;
    int sourceIndex = -1;
    // A main camera edit usually misses here first, and that miss is logged, so the log line alone
    // does not mean the edit failed.
    if (!m_lookup.verifySourceBaseInfo(sceneId, sceneIndex, channelId, channelIndex, sourceId, sourceIndex))
        return editMainCameraLook(sceneId, channelId, sourceId, edit);
    edit(m_scenario.scenes[sceneIndex].channels[channelIndex].sources[sourceIndex].camerasettings);
    return true;
}

bool ScenarioSourceEdits::editMainCameraLook(const QString &sceneId, const QString &channelId,
                                             const QString &sourceId, const LookEdit &edit) const
{
    int sceneIndex = -1;
    if (!m_lookup.verifySceneId(sceneId, sceneIndex))
        return false;
    ChannelData &mainCamera = m_scenario.scenes[sceneIndex].mainCamera;
    // The emptiness test comes before first(), which needs a list with at least one element.
    if (mainCamera.channelId != channelId || mainCamera.sources.isEmpty()
        || mainCamera.sources.first().sourceId != sourceId)
        return false;
    edit(mainCamera.sources.first().camerasettings);
    return true;
}
