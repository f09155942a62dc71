/*
 * Applies edits that reach across the scenario's channels directly to the ScenarioData it was
 * given by reference. Releasing a channel or a source ends in releaseSourceFile, which asks the
 * lookup whether another source has the same md5 before the file leaves the files in use. Settings
 * edits find their channel by identifier through that same lookup, while the turn and the
 * transient clean-up walk every scene.
 */
#include "ScenarioChannelEdits.h"

#include "studiodesk/scenario/ScenarioGeometry.h"
#include "studiodesk/scenario/ScenarioLookup.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/UsingFileInfoManager.h"

#include <utility>

ScenarioChannelEdits::ScenarioChannelEdits(ScenarioData &scenario, const ScenarioLookup &lookup,
                                           UsingFileInfoManager &usingFiles, Announcements announcements)
    : m_scenario(scenario)
    , m_lookup(lookup)
    , m_usingFiles(usingFiles)
    , m_announce(std::move(announcements))
{
}

void ScenarioChannelEdits::releaseChannel(int sceneIndex, int channelIndex) const
{
    SceneData &scene = m_scenario.scenes[sceneIndex];
    ChannelData &channel = scene.channels[channelIndex];
    // Announced while the sources are still in the channel; the loop below empties it.
    if (m_announce.sourceLeftChannel) {
        for (const SourceData &source : qAsConst(channel.sources))
            m_announce.sourceLeftChannel(source.type, scene.sceneId, channel.channelId);
    }
    while (!channel.sources.isEmpty()) {
        // Taken out before its file is checked, as a copy because the list no longer holds it.
        const SourceData source = channel.sources.takeLast();
        // A range test on the enum's order: types from LocalCamera to Audio have no file released
        // here, so a type's position in SourceType matters.
        if (source.type < SourceType::LocalCamera || source.type > SourceType::Audio)
            releaseSourceFile(source);
    }
}

void ScenarioChannelEdits::releaseSource(const QString &sceneId, const QString &channelId,
                                         const SourceData &source) const
{
    switch (source.type) {
    case SourceType::Picture:
    case SourceType::SinglePageDocument:
    case SourceType::MultiPageDocument:
    case SourceType::AnimatedPicture:
        releaseSourceFile(source);
        break;
    case SourceType::SharedWindow:
        if (m_announce.sharedWindowReleased)
            m_announce.sharedWindowReleased(source.shareInfo.target.hwnd);
        break;
    case SourceType::AirPlayMirror:
    case SourceType::AndroidMirror:
        if (m_announce.sourceLeftChannel)
            m_announce.sourceLeftChannel(source.type, sceneId, channelId);
        break;
    default:
        break;
    }
}

void ScenarioChannelEdits::releaseSourceFile(const SourceData &source) const
{
    if (!m_lookup.isMd5UsedByOtherSource(source.md5, source.sourceId))
        m_usingFiles.removeUsingFile(source.md5);
}

bool ScenarioChannelEdits::editSettings(const QString &sceneId, const QString &channelId,
                                        const std::function<void(ChannelSettings &)> &edit) const
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!m_lookup.verifyBaseData(sceneId, sceneIndex, channelId, channelIndex))
        return false;
    edit(m_scenario.scenes[sceneIndex].channels[channelIndex].settings);
    return true;
}

void ScenarioChannelEdits::turnGeometries(bool portrait) const
{
    // Swaps the two rectangles. The first turn computes the new one and keeps the old; the next
    // turn brings the old one back exactly. A stored rectangle is taken whatever portrait says, so
    // call this once per change of orientation: a second call with the same value would swap back.
    const auto turn = [portrait](ChannelData &channel) {
        const QRectF left = channel.geometry;
        channel.geometry = channel.turnedGeometry.isNull() ? ScenarioGeometry::turnReferenceRect(left, portrait)
                                                           : channel.turnedGeometry;
        channel.turnedGeometry = left;
    };
    for (SceneData &scene : m_scenario.scenes) {
        for (ChannelData &channel : scene.channels)
            turn(channel);
        // The main camera is kept apart from the scene's channel list and needs its own turn.
        turn(scene.mainCamera);
    }
}

void ScenarioChannelEdits::removeTransientSources() const
{
    for (SceneData &scene : m_scenario.scenes) {
        for (ChannelData &channel : scene.channels) {
            // Backwards, so a removal does not shift the indexes still to be visited.
            for (int i = channel.sources.size() - 1; i >= 0; --i) {
                if (SourceType::isTransient(channel.sources.at(i).type))
                    channel.sources.removeAt(i);
            }
        }
    }
}
