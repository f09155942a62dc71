#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QHash>
#include <QImage>
#include <QObject>

class StoryboardDurationProbes;

// The current scene's sources as the editor sees them: the snapshot built
// from the scene model, the live thumbnails the canvas sends (scaled, cached)
// and the media lengths reported or measured. Interface thread.
class StoryboardSceneSources : public QObject
{
    Q_OBJECT

public:
    explicit StoryboardSceneSources(QObject *parent);

    static bool isTimedMediaSourceType(int sourceType) { return sourceType == 3 || sourceType == 4; }

    // The current scene and a starting one-row document; asks the canvas for
    // every source's thumbnail and measures unknown lengths (probeSceneId: the trace's).
    bool build(const QString &probeSceneId, CurrentSceneStoryboardSnapshot &snapshot,
               CurrentSceneStoryboardDocument &document);
    // Scaled to 320x180 at most, cached and set in shown; null when refused.
    QImage takeThumbnail(const QString &sourceId, const QImage &image, CurrentSceneStoryboardSnapshot &shown);
    // A length above 0 is kept and set in shown; false otherwise.
    bool learnDuration(const QString &sourceId, qint64 durationMs, CurrentSceneStoryboardSnapshot &shown);
    void enqueueProbe(const QString &sceneId, const QString &sourceId, int sourceType, const QString &location);

    StoryboardDurationProbes *probes() const { return m_probes; }
    QImage cachedThumbnail(const QString &sourceId) const { return m_thumbnails.value(sourceId); }
    qint64 knownDuration(const QString &sourceId) const { return m_durations.value(sourceId); }
    const QHash<QString, qint64> &durations() const { return m_durations; }

private:
    StoryboardDurationProbes *m_probes;
    QHash<QString, QImage> m_thumbnails;
    QHash<QString, qint64> m_durations;
};
