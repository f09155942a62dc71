#pragma once

#include "DurationProbeRequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QtAVBackPlayer;

// Media lengths measured by at most three never-played players at a time,
// first asked first served, each given 10 s. Results leave as durationMeasured.
// Interface thread.
class StoryboardDurationProbes : public QObject
{
    Q_OBJECT

public:
    explicit StoryboardDurationProbes(QObject *parent = nullptr);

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
    void startNext();
    void finish(const QString &sourceId, QtAVBackPlayer *player);

    QString m_sceneId;
    QHash<QString, QPointer<QtAVBackPlayer>> m_active;
    QList<DurationProbeRequest> m_queue;
    QSet<QString> m_queuedIds;
};
