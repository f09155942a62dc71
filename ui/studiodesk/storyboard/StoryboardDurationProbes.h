#pragma once

#include "studiodesk/storyboard/DurationProbeRequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QtAVBackPlayer;

// Media lengths measured by at most three never-played players at a time,
// first asked first served, each given timeoutMs (10 s unless told). Results
// leave as durationMeasured. Interface thread.
class StoryboardDurationProbes : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 10000;

    explicit StoryboardDurationProbes(QObject *parent = nullptr, int timeoutMs = kDefaultTimeoutMs);

    // Queues one probe per source id; nothing while one is queued or running.
    void enqueue(const QString &sourceId, const QString &location);
    // A length learned elsewhere: a queued probe of it is dropped.
    void forget(const QString &sourceId);
    // sceneId: for the trace line only.
    void cancelAll(const QString &sceneId);
    void setSceneId(const QString &sceneId) { m_sceneId = sceneId; }
    int activeCount() const { return m_active.size(); }
    int queuedCount() const { return m_queue.size(); }

signals:
    void durationMeasured(const QString &sourceId, qint64 durationMs);

private:
    void startDurationProbe();
    void finishDurationProbe(const QString &sourceId, QtAVBackPlayer *player);

    const int m_timeoutMs;
    QString m_sceneId;
    QHash<QString, QPointer<QtAVBackPlayer>> m_active;
    QList<DurationProbeRequest> m_queue;
    QSet<QString> m_queuedIds;
};
