#pragma once

#include "studiodesk/livestream/LiveChannelInfo.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

// The catalogue of live streaming platforms. It starts from the cache file
// "liveplat.ini" of the data folder, asks the web service once per run for
// the catalogue and merges the answer: new platforms are appended, known
// ones updated in place, missing ones kept. The cache keeps four keys per
// platform; each platform's two logos are fetched into "liveplat" while
// they are missing. Readers take copies.
class LiveManager : public QObject
{
    Q_OBJECT
public:
    static LiveManager *getInstance();

    // A catalogue over its own data folder (the process-wide one uses the
    // application's data folder).
    explicit LiveManager(const QString &dataDir, QObject *parent = nullptr);

    void requestAllLivePlats();
    QList<LivePlatInfo> getAllPlats() const;
    bool getPlatInfo(qlonglong platId, LivePlatInfo &info) const;

    QString cacheFilePath() const;
    QString resourceFolder() const;
    // "<folder>/<id>_logo.png" and "<folder>/<id>_nameLogo.png".
    static QString logoFilePath(const QString &folder, qlonglong platId);
    static QString nameLogoFilePath(const QString &folder, qlonglong platId);

private:
    void loadLivePlatInfo();
    void saveLivePlatInfo() const;
    void mergeAnswer(const QByteArray &reply);
    void addOrUpdate(const LivePlatInfo &platform);
    void updatePlatResources(qlonglong platId, const QString &logoUrl, const QString &nameLogoUrl);
    void fetchPicture(const QString &url, const QString &filePath);

    QList<LivePlatInfo> m_platforms;
    QString m_dataDir;
    QSet<QString> m_pendingFiles;
    bool m_requested = false;
};
