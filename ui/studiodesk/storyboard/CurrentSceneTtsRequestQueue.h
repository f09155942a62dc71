#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Paces narration syntheses: at most one or two in flight, the others waiting
// first in, first out. It never starts anything itself: every operation
// returns the ids that have just become active, and the caller starts exactly
// those. Ids are trimmed, then compared exactly. Interface thread.
class CurrentSceneTtsRequestQueue
{
public:
    // Clamped to 1..2.
    explicit CurrentSceneTtsRequestQueue(int maxActive);

    QStringList enqueue(const QString &requestId);
    QStringList startNext();
    // An active id leaves and its slot is refilled; any other id changes nothing.
    QStringList finish(const QString &requestId);
    // An active id leaves and its slot is refilled; a waiting id just leaves.
    QStringList cancel(const QString &requestId);
    // Active ids first, then waiting ids oldest first; the queue is left empty.
    QStringList takeAll();

    bool isActive(const QString &requestId) const;
    bool isWaiting(const QString &requestId) const;
    bool contains(const QString &requestId) const;
    int activeCount() const;
    int waitingCount() const;

private:
    int maxActive;
    QSet<QString> activeRequestIds;
    QStringList waitingRequestIds;
};
