#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The events folder: one "<event id>.json" per event that the server has not
// taken yet. Files are written atomically, so a crash never leaves half an event.
class EventStore
{
public:
    explicit EventStore(const QString &folder = QString());

    QString folder() const;
    QString pathFor(const QString &eventId) const;
    bool write(const QJsonObject &event) const;
    QStringList pending() const;   // oldest first
    // Keeps the newest `keep` events; a server that stays away must not let the
    // folder grow without end.
    void prune(int keep) const;

    static bool isEventId(const QString &text);   // 32 hexadecimal digits

private:
    QString m_folder;
};
