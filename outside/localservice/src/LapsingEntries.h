#pragma once

#include <QDateTime>
#include <QHash>

// The upkeep of an in-memory table of one-time secrets whose entries carry
// an expiry: lapsed entries go, and a full table makes room by dropping the
// entry that lapses first.
namespace LapsingEntries {

template <typename Entry>
void dropLapsed(QHash<QByteArray, Entry> &entries, const QDateTime &now)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->expiry <= now)
            it = entries.erase(it);
        else
            ++it;
    }
}

template <typename Entry>
void makeRoom(QHash<QByteArray, Entry> &entries, int maxEntries, const QDateTime &now)
{
    dropLapsed(entries, now);
    while (entries.size() >= maxEntries) {
        auto first = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->expiry < first->expiry)
                first = it;
        }
        entries.erase(first);
    }
}

} // namespace LapsingEntries
