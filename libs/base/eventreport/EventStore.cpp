/*
 * Keeps each event as a JSON file named after its id, with no state beyond the folder's path.
 * write adds a file, pending lists the files by age and prune deletes from the front of that list.
 * isEventId works in both directions: write refuses an event with another kind of id, and pending
 * passes over files with other names, so prune does not delete those.
 */
#include "EventStore.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

EventStore::EventStore(const QString &folder)
    : m_folder(folder)
{
}

QString EventStore::folder() const
{
    return m_folder;
}

QString EventStore::pathFor(const QString &eventId) const
{
    return m_folder + QLatin1Char('/') + eventId + QStringLiteral(".json");
}

bool EventStore::isEventId(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-fA-F]{32}$"));
    return form.match(text).hasMatch();
}

bool EventStore::write(const QJsonObject &event) const
{
    const QString id = event.value(QStringLiteral("event_id")).toString();
    if (!isEventId(id)) {
        qWarning("event report: an event without a usable id is not kept");
        return false;
    }
    QSaveFile file(pathFor(id));
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("event report: cannot write %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
        return false;
    }
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false and leaves an earlier file of this id as it was.
    file.write(QJsonDocument(event).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        qWarning("event report: cannot write %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

QStringList EventStore::pending() const
{
    // QDir::Time alone lists the newest first; Reversed turns that round, and prune relies on it.
    const QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files,
                                                             QDir::Time | QDir::Reversed);
    QStringList paths;
    for (const QFileInfo &file : files) {
        if (isEventId(file.completeBaseName()))
            paths << file.absoluteFilePath();
    }
    return paths;
}

void EventStore::prune(int keep) const
{
    const QStringList paths = pending();
    // With 105 files and keep at 100 the excess is 5, and paths 0 to 4, the oldest, are removed.
    const int excess = paths.size() - keep;
    if (excess <= 0)
        return;
    for (int i = 0; i < excess; ++i)
        QFile::remove(paths.at(i));
    qWarning("event report: %d unsent events dropped, the newest %d are kept", excess, keep);
}
