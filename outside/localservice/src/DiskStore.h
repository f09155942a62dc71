#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The cloud disk of the local service: uploaded objects and the files
// registered from them, each owned by one user. Objects are kept under
// <data>/disk/ in files named after a digest of their key, never after the
// name the client gave; converted content goes under
// <data>/content/disk/<fileId>/, which the content route serves. The
// records live in memory and end with the process.
class DiskStore
{
public:
    static constexpr qint64 MaxObjectBytes = 1024LL * 1024 * 1024;

    // The conversion state a query answers.
    enum class State
    {
        Converting = 1,
        Converted = 2,
        Failed = 3,
    };

    struct Object
    {
        quint64 owner = 0;
        QString name;
    };

    struct File
    {
        quint64 owner = 0;
        QString name;
        State state = State::Converting;
        // A planned conversion: queries still answered "converting", then
        // the planned state.
        bool planned = false;
        int pendingPolls = 0;
        State plannedState = State::Failed;
        QString rootPath;
        QString info;
        // The uploaded file as it came, below the content route; its size.
        QString downloadPath;
        qint64 bytes = 0;
    };

    explicit DiskStore(const QString &dataDir);

    static QString newKey();
    // The file that holds the object of this key.
    QString objectPath(const QString &objectKey) const;
    void addObject(const QString &objectKey, const Object &object);
    // Takes the user's own object out of the store: an upload registers
    // once. False for an unknown key or another user's.
    bool takeObject(quint64 user, const QString &objectKey, Object *object);
    void removeObjectFile(const QString &objectKey) const;

    // The new file's id: decimal digits (pages read it as a number), random.
    QString addFile(const File &file);
    // Copies the object as it came below the file's content folder and
    // notes its download path there (under the content route) and size.
    void keepOriginal(const QString &fileId, const QString &objectKey);
    // The user's files, in no particular order, with their ids.
    QList<QPair<QString, const File *>> files(quint64 user) const;
    // The user's own file; null for an unknown id or another user's.
    File *file(quint64 user, const QString &fileId);
    // Any user's file, for conversions that end later.
    File *anyFile(const QString &fileId);
    // The state a query answers now; a planned file counts its polls down.
    State queryState(File *file);

    // Where a file's converted content goes, and that folder as the root
    // path the content route serves it under.
    QString contentDir(const QString &fileId) const;
    static QString contentRootPath(const QString &fileId);

private:
    QString m_dataDir;
    QHash<QString, Object> m_objects;
    QHash<QString, File> m_files;
};
