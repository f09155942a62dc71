#include "CurrentSceneWorkerSnapshot.h"

#include "studiodesk/storyboard/CurrentSceneSnapshotRules.h"

#include "studiodesk/SceneData.h"

CurrentSceneStoryboardSnapshot buildSceneSnapshotFromCopy(const SceneData &scene,
                                                          const QHash<QString, qint64> &knownDurations,
                                                          const QSize &outputSize,
                                                          const std::shared_ptr<CurrentAutoRecordPreparationControl> &control)
{
    const auto cancelled = [&control] { return control && control->cancelled.load(); };
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = scene.sceneId;
    snapshot.sceneName = scene.name;
    snapshot.outputSize = outputSize;
    for (const ChannelData &area : scene.channels) {
        if (cancelled())
            break;
        CurrentSceneStoryboardChannel channel = snapshotChannelOf(area);
        const int current = currentSourceIndexOf(area);
        bool stopped = false;
        for (int i = 0; i < area.sources.size(); ++i) {
            if (control)
                control->progress.fetch_add(1);
            if (cancelled()) {
                stopped = true;
                break;
            }
            const SourceData &source = area.sources.at(i);
            channel.sources << baseSourceOption(source, knownDurations.value(source.sourceId));
            if (i == current) {
                channel.currentSourceId = source.sourceId;
                if (source.pageCount > 0)
                    channel.currentPageNum = std::max(1, source.currentPage);
            }
        }
        snapshot.channels << channel;
        if (stopped)
            break;
    }
    return snapshot;
}
