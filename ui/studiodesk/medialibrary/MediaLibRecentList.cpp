/*
 * Reads and writes the list of recently picked media as a small JSON file and keeps an entry from
 * appearing twice. load rebuilds the entries and discards a list in which fileType never occurs,
 * while write stores the front of the list, so add must keep the newest entry first. The class
 * holds no state: the caller owns the list and passes it in.
 */
#include "MediaLibRecentList.h"

#include "platform/UserJsonFile.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QList<MLRecentlyInfo> MediaLibRecentList::load(const QString &path, bool *carriedFileType)
{
    QList<MLRecentlyInfo> list;
    if (path.isEmpty() || !QFile::exists(path))
        return list;
    UserJsonFile::removeSaveLeftovers(path);
    const std::optional<QJsonObject> root = UserJsonFile::readObject(path);
    // An unreadable file gives an empty list but is not touched here; the next write replaces it.
    if (!root)
        return list;
    const QJsonArray entries = root->value(QStringLiteral("recentlist")).toArray();
    for (const QJsonValue &value : entries) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        MLRecentlyInfo entry;
        // Missing fields keep the defaults of MLRecentlyInfo, such as fileType 1, so one entry
        // with "fileType" is enough for older entries beside it to be kept.
        if (object.contains(QStringLiteral("uniqid")))
            entry.uniqid = object.value(QStringLiteral("uniqid")).toInt();
        if (object.contains(QStringLiteral("posterpath")))
            entry.posterPath = object.value(QStringLiteral("posterpath")).toString();
        if (object.contains(QStringLiteral("filepath")))
            entry.filePath = object.value(QStringLiteral("filepath")).toString();
        if (object.contains(QStringLiteral("fileType"))) {
            entry.fileType = object.value(QStringLiteral("fileType")).toInt();
            *carriedFileType = true;
        }
        list.append(entry);
    }
    if (!*carriedFileType) {
        list.clear();
        // Writing the empty list cuts the file to length zero.
        write(path, list);
    }
    return list;
}

bool MediaLibRecentList::write(const QString &path, const QList<MLRecentlyInfo> &list)
{
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    if (!list.isEmpty()) {
        QJsonArray entries;
        // Cuts from the old end: of 31 entries the one at index 30, the oldest, is left out.
        for (int i = 0; i < qMin(list.size(), MaxWritten); ++i) {
            const MLRecentlyInfo &entry = list.at(i);
            entries.append(QJsonObject{{QStringLiteral("uniqid"), entry.uniqid},
                                       {QStringLiteral("posterpath"), entry.posterPath},
                                       {QStringLiteral("filepath"), entry.filePath},
                                       {QStringLiteral("fileType"), entry.fileType}});
        }
        bytes = QJsonDocument(QJsonObject{{QStringLiteral("recentlist"), entries}}).toJson(QJsonDocument::Indented);
    }
    return UserJsonFile::writeLogged(path, bytes.constData(), bytes.size(), "the media library's recent list");
}

void MediaLibRecentList::add(QList<MLRecentlyInfo> *list, const MLRecentlyInfo &entry)
{
    // Searches from the back and removes at most one entry, which is enough as long as entries
    // come in through this method.
    for (int i = list->size() - 1; i >= 0; --i) {
        if (list->at(i).uniqid == entry.uniqid) {
            list->removeAt(i);
            break;
        }
    }
    list->prepend(entry);
}
