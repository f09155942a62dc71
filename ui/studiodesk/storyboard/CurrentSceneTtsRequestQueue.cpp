/*
 * Moves each id from a waiting list into an active set and out again, keeping the set within the
 * limit. Adding an id, finishing one or cancelling an active one ends in startNext, which alone
 * fills slots. An id is in at most one of the two containers.
 */
#include "CurrentSceneTtsRequestQueue.h"

CurrentSceneTtsRequestQueue::CurrentSceneTtsRequestQueue(int maxActive)
    : maxActive(qBound(1, maxActive, 2))
{
}

QStringList CurrentSceneTtsRequestQueue::enqueue(const QString &requestId)
{
    const QString id = requestId.trimmed();
    // An empty result also comes back when the id was queued but every slot is taken.
    if (id.isEmpty() || contains(id))
        return {};
    waitingRequestIds.append(id);
    return startNext();
}

QStringList CurrentSceneTtsRequestQueue::startNext()
{
    QStringList started;
    while (activeRequestIds.size() < maxActive && !waitingRequestIds.isEmpty()) {
        const QString id = waitingRequestIds.takeFirst();
        activeRequestIds.insert(id);
        started.append(id);
    }
    return started;
}

QStringList CurrentSceneTtsRequestQueue::finish(const QString &requestId)
{
    // A repeated finish stops here, so one id can't free two slots.
    if (!activeRequestIds.remove(requestId.trimmed()))
        return {};
    return startNext();
}

QStringList CurrentSceneTtsRequestQueue::cancel(const QString &requestId)
{
    const QString id = requestId.trimmed();
    if (id.isEmpty())
        return {};
    if (activeRequestIds.remove(id))
        return startNext();
    waitingRequestIds.removeAll(id);
    return {};
}

QStringList CurrentSceneTtsRequestQueue::takeAll()
{
    // QSet has no defined order, so the active ids come in arbitrary order.
    QStringList all(activeRequestIds.cbegin(), activeRequestIds.cend());
    all += waitingRequestIds;
    activeRequestIds.clear();
    waitingRequestIds.clear();
    return all;
}

bool CurrentSceneTtsRequestQueue::isActive(const QString &requestId) const
{
    return activeRequestIds.contains(requestId.trimmed());
}

bool CurrentSceneTtsRequestQueue::isWaiting(const QString &requestId) const
{
    return waitingRequestIds.contains(requestId.trimmed());
}

bool CurrentSceneTtsRequestQueue::contains(const QString &requestId) const
{
    return isActive(requestId) || isWaiting(requestId);
}

int CurrentSceneTtsRequestQueue::activeCount() const
{
    return activeRequestIds.size();
}

int CurrentSceneTtsRequestQueue::waitingCount() const
{
    return waitingRequestIds.size();
}
