/*
 * Turns the JSON array of team spaces into nested value structures and answers whether a space or
 * folder is among them. parse reads each space and hands its folders to parseSpaceFolder, which
 * calls itself for the sub-folders; holdsPlace picks the spaces to look in and leaves the search
 * by depth to holdsFolder.
 */
#include "TeamSpaceInfo.h"

#include <QJsonObject>

QVector<TeamSpaceInfo> TeamSpaceTree::parse(const QJsonArray &spaces)
{
    QVector<TeamSpaceInfo> list;
    for (const QJsonValue &value : spaces) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        TeamSpaceInfo space;
        space.spaceId = object.value(QStringLiteral("spaceId")).toString();
        space.logo = object.value(QStringLiteral("logo")).toString();
        space.name = object.value(QStringLiteral("name")).toString();
        for (const QJsonValue &folder : object.value(QStringLiteral("folders")).toArray())
            space.folders.append(parseSpaceFolder(folder));
        list.append(space);
    }
    return list;
}

// Recursion depth is bounded by the reply's nesting, which the JSON reader
// already limits.
SpaceFolderInfo TeamSpaceTree::parseSpaceFolder(const QJsonValue &value)
{
    // A value that is not an object converts to an empty one, so it yields a folder with empty
    // fields and no children, and the recursion ends there.
    const QJsonObject object = value.toObject();
    SpaceFolderInfo folder;
    folder.resourceId = object.value(QStringLiteral("resourceId")).toString();
    folder.title = object.value(QStringLiteral("title")).toString();
    for (const QJsonValue &child : object.value(QStringLiteral("folders")).toArray())
        folder.folders.append(parseSpaceFolder(child));
    return folder;
}

bool TeamSpaceTree::holdsPlace(const QVector<TeamSpaceInfo> &spaces, const QString &spaceId, const QString &folderId)
{
    // Naming neither space nor folder counts as held, even when the list is empty.
    if (spaceId.isEmpty() && folderId.isEmpty())
        return true;
    for (const TeamSpaceInfo &space : spaces) {
        if (!spaceId.isEmpty() && space.spaceId != spaceId)
            continue;
        // Without a folder id the first matching space is enough. With one, a space that lacks the
        // folder does not end the search; the later spaces are tried too.
        if (folderId.isEmpty() || holdsFolder(space.folders, folderId))
            return true;
    }
    return false;
}

bool TeamSpaceTree::holdsFolder(const QVector<SpaceFolderInfo> &folders, const QString &folderId)
{
    for (const SpaceFolderInfo &folder : folders) {
        if (folder.resourceId == folderId || holdsFolder(folder.folders, folderId))
            return true;
    }
    return false;
}
