#pragma once

#include <QJsonArray>
#include <QString>
#include <QVector>

// One folder of a team space; its sub-folders nest to any depth. The
// resource id is what an upload into the folder names.
struct SpaceFolderInfo
{
    QString resourceId;
    QString title;
    QVector<SpaceFolderInfo> folders;
};

// One space of a team with its top-level folders, in the web service's order.
struct TeamSpaceInfo
{
    QString spaceId;
    QString logo;
    QString name;
    QVector<SpaceFolderInfo> folders;
};

// Reading the "spaces" array of a folder reply, and looking places up in it.
class TeamSpaceTree
{
public:
    // Spaces that are not objects are skipped; such folders come with empty fields.
    static QVector<TeamSpaceInfo> parse(const QJsonArray &spaces);
    // Whether the space exists and, when folderId is not empty, holds that
    // folder at any depth. An empty spaceId matches any space.
    static bool holdsPlace(const QVector<TeamSpaceInfo> &spaces, const QString &spaceId, const QString &folderId);

private:
    static SpaceFolderInfo parseSpaceFolder(const QJsonValue &value);
    static bool holdsFolder(const QVector<SpaceFolderInfo> &folders, const QString &folderId);
};
