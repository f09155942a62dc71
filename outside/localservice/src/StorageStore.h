#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

// The object storage of the local service and the video records of uploads.
// It issues the temporary credentials of one object key at a time and takes
// puts of that key only. Objects are kept under <data>/storage/ in files
// named after a digest of their key, never under the key itself. Credentials
// and video records live in memory and end with the process.
class StorageStore
{
public:
    static constexpr int CredentialSeconds = 2 * 60 * 60;
    static constexpr qint64 MaxObjectBytes = 10LL * 1024 * 1024 * 1024;
    static constexpr int MaxGrants = 1000;
    static constexpr int MaxVideos = 10000;

    struct Grant
    {
        QString secretKey;
        QString sessionToken;
        QString objectKey;
        QDateTime start;
        QDateTime expiry;
    };

    explicit StorageStore(const QString &dataDir);

    static QString bucketName();
    static QString region();

    // New credentials for one object of the team's space; empty when the ids
    // are not plain ids.
    QJsonObject issue(const QString &teamId, const QString &spaceId);
    // The unexpired grant of a temporary secret id.
    bool grant(const QString &secretId, Grant *grant) const;

    // A video being uploaded to cosPath ("video/<team>/<space>/<name>").
    struct Video
    {
        QString videoId;
        QString title;
        QString teamId;
        QString spaceId;
        QString status;   // empty until the upload's outcome is reported
    };

    QString startVideo(const QString &title, const QString &cosPath);
    bool finishVideo(const QString &videoId, const QString &status);
    bool hasVideo(const QString &videoId) const;
    bool video(const QString &videoId, Video *video) const;
    // The team's videos in the order their uploads started.
    QVector<Video> videosOf(const QString &teamId) const;

    // The file that holds the object of this key.
    QString objectPath(const QString &objectKey) const;
    QString coverPath(const QString &videoId) const;
    void stored(const QString &objectKey, qint64 size);
    // {"key", "size"} of every stored object, for the tests.
    QJsonArray objects() const;

private:
    void dropOldGrants();

    QString m_dir;
    QHash<QString, Grant> m_grants;
    QVector<Video> m_videos;
    QHash<QString, qint64> m_objects;
};
