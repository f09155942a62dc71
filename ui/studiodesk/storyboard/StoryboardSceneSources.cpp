/*
 * Turns the current scene into a snapshot of its channels and sources, and into a first document
 * whose single row repeats what the scene shows now. Thumbnails and lengths can arrive after that:
 * takeThumbnail() and learnDuration() cache them by source id and also write them into the
 * snapshot passed in, so a later build() starts with what is already known. The caches are not
 * emptied on a scene change. Timed sources without a known length are queued for probing.
 */
#include "StoryboardSceneSources.h"

#include "studiodesk/storyboard/CurrentSceneSnapshotRules.h"
#include "studiodesk/storyboard/StoryboardDurationProbes.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "SettingsDataManager.h"

#include <QUuid>

namespace {

const QSize kThumbnailBounds(320, 180);

// Goes through all channels without stopping at the first hit, so a source used in several areas
// is updated in each. An unknown id changes nothing.
template <typename Change>
void changeOptions(CurrentSceneStoryboardSnapshot &snapshot, const QString &sourceId, Change change)
{
    for (CurrentSceneStoryboardChannel &channel : snapshot.channels) {
        for (CurrentSceneSourceOption &option : channel.sources) {
            if (option.sourceId == sourceId)
                change(option);
        }
    }
}

} // namespace

StoryboardSceneSources::StoryboardSceneSources(QObject *parent)
    : QObject(parent), m_probes(new StoryboardDurationProbes(this))
{
}

// Works on local copies and assigns both results at the end, so on false the caller's snapshot and
// document are untouched.
bool StoryboardSceneSources::build(const QString &probeSceneId, CurrentSceneStoryboardSnapshot &snapshot,
                                   CurrentSceneStoryboardDocument &document)
{
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    const QString sceneId = model->getCurrentSceneId();
    SceneData scene;
    if (sceneId.isEmpty() || !model->getSceneData(sceneId, scene))
        return false;
    CurrentSceneStoryboardSnapshot built;
    built.sceneId = scene.sceneId;
    built.sceneName = scene.name;
    built.outputSize = storyboardOutputSizeFromSettings();
    const QString language = SettingsDataManager::Instance()->getLanguage();
    BridgeConnector *hub = BridgeConnector::getInstance();
    for (const ChannelData &area : scene.channels) {
        CurrentSceneStoryboardChannel channel = snapshotChannelOf(area);
        const int current = currentSourceIndexOf(area);
        for (int i = 0; i < area.sources.size(); ++i) {
            const SourceData &source = area.sources.at(i);
            // Requested even when a thumbnail is cached, so that a newer one can replace it; the
            // option below uses the cached one for now.
            emit hub->signalRequestSourceThumb(area.channelId, source.sourceId);
            if (m_durations.value(source.sourceId) <= 0)
                enqueueProbe(probeSceneId, source.sourceId, source.type, source.description);
            CurrentSceneSourceOption option = baseSourceOption(source, m_durations.value(source.sourceId));
            option.thumbnailResourcePath = sourceThumbnailPathOf(source, language);
            option.thumbnail = m_thumbnails.value(source.sourceId);
            option.pageThumbnailPaths = documentPageThumbnailPathsOf(source);
            channel.sources << option;
            // An area with an empty sourceSel gets no current source, whatever index was worked
            // out for it.
            if (!area.sourceSel.isEmpty() && i == current) {
                channel.currentSourceId = source.sourceId;
                // Pages count from 1, so a stored page of 0 becomes 1. A source without pages gets
                // no page number here.
                if (source.pageCount > 0)
                    channel.currentPageNum = std::max(1, source.currentPage);
            }
        }
        built.channels << channel;
    }

    CurrentSceneStoryboardDocument started;
    started.sceneId = built.sceneId;
    started.sceneSnapshot = built;
    CurrentSceneStoryboardRow row;
    row.rowId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    row.postPauseMs = 0;
    for (const CurrentSceneStoryboardChannel &channel : built.channels) {
        CurrentSceneStoryboardChannelState state{channel.channelId, channel.channelType, channel.visible, QString(),
                                                 std::nullopt};
        // A hidden channel, or one without a current source, still gets its state in the row, but
        // with an empty source id and no page.
        if (channel.visible && !channel.currentSourceId.isEmpty()) {
            state.sourceId = channel.currentSourceId;
            state.pageNum = channel.currentPageNum;
        }
        row.channelStates << state;
    }
    started.rows << row;
    snapshot = built;
    document = started;
    return true;
}

QImage StoryboardSceneSources::takeThumbnail(const QString &sourceId, const QImage &image,
                                             CurrentSceneStoryboardSnapshot &shown)
{
    if (sourceId.isEmpty() || image.isNull())
        return QImage();
    // The aspect ratio is kept: 1920x1080 becomes 320x180 and 1080x1920 becomes 101x180. Smaller
    // pictures are enlarged to the same bounds.
    const QImage scaled = image.scaled(kThumbnailBounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_thumbnails.insert(sourceId, scaled);
    changeOptions(shown, sourceId, [&scaled](CurrentSceneSourceOption &option) { option.thumbnail = scaled; });
    return scaled;
}

bool StoryboardSceneSources::learnDuration(const QString &sourceId, qint64 durationMs,
                                           CurrentSceneStoryboardSnapshot &shown)
{
    if (sourceId.isEmpty() || durationMs <= 0)
        return false;
    m_durations.insert(sourceId, durationMs);
    // A known length makes a pending measurement of this source pointless.
    m_probes->forget(sourceId);
    changeOptions(shown, sourceId, [durationMs](CurrentSceneSourceOption &option) { option.durationMs = durationMs; });
    return true;
}

void StoryboardSceneSources::enqueueProbe(const QString &sceneId, const QString &sourceId, int sourceType,
                                          const QString &location)
{
    // Only timed media with an id and a location can be measured; build() passes the source's
    // description as the location.
    if (sourceId.isEmpty() || location.isEmpty() || !isTimedMediaSourceType(sourceType))
        return;
    // Repeats build()'s test because this method is public and can be called directly.
    if (m_durations.value(sourceId) > 0)
        return;
    m_probes->setSceneId(sceneId);
    m_probes->enqueue(sourceId, location);
}
