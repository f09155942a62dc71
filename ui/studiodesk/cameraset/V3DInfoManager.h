#pragma once

#include "studiodesk/AvatarBindInfo.h"
#include "studiodesk/cameraset/DownloadV3DType.h"
#include "studiodesk/cameraset/V3DAvatarInfo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

class QJsonObject;
class QJsonValue;
class QThread;

namespace VyoEngine {
class WebProxyEngine;
}

// The process-wide catalogue of 3D avatars, on the interface thread. It asks
// the web service for the avatar list and each avatar's model (its request
// engine runs on a thread of its own), keeps the list received since start
// beside the stored list "v3ddatainfo.ini" of its cache folder, fetches
// posters when the list arrives and models on request into that folder on
// the global thread pool, and counts a model as downloaded only while its
// digest matches. Until a list arrives the current list is the stored one,
// so an offline start keeps and saves what it had. Without a cache folder
// nothing is saved, fetched or named.
class V3DInfoManager : public QObject
{
    Q_OBJECT

public:
    static V3DInfoManager *getInstance();
    ~V3DInfoManager() override;

    // Loads the stored list, then asks for the avatar list of the web service.
    void init();

    // Stores the current list in the list file; an empty catalogue leaves an
    // empty file. Nothing before init found the cache folder.
    void writeV3dDataConfig();
    void saveV3dDataConfig();

    // Saves, then hands out the current list sorted by order.
    QList<V3DAvatarInfo> getV3dAvatarList();
    void startToDownloadModel(const QString &virtualID);

    QString getCacheDir() const;
    // The model file of a downloaded avatar, else empty.
    QString getModelFilePath(const QString &virtualID) const;
    // The stored model's file name before its first dot, or "None".
    QString getModelBaseName(const QString &virtualID) const;
    // The picture shown while an avatar loads, in the interface language.
    QString getLoadingImagePath(bool circle) const;
    // The avatar binding of a scene, keyed by the scene id; main thread only.
    // An unknown or empty key leaves out unchanged; an empty key is not stored.
    void getAvatarBindInfo(const QString &key, AvatarBindInfo &out) const;
    void setAvatarBindInfo(const QString &key, const AvatarBindInfo &info);

signals:
    void signalDownloadProgressByID(QString virtualID, int iProgress);
    void signalDownloadFinishedByID(QString virtualID);
    void signalDownloadFailedByID(QString virtualID);
    void signalUpdateV3DAvatarListShow();
    void signalRequestV3dDataList();
    void signalRequestOneInfoByVirtualID(QString strVirtualID);

public slots:
    void slotGetV3dListData(int networkError, int iReturnCode, QByteArray data);
    void slotGetV3dAvatarInfo(int networkError, int iReturnCode, QByteArray info);
    void slotDownloadProgress(QString virtualID, quint64 downloaded, quint64 total);
    void slotDownloadFailed(QString virtualID, DownloadV3DType eType);
    void slotDownloadFinished(QString virtualID, DownloadV3DType eType);

private:
    V3DInfoManager();
    Q_DISABLE_COPY(V3DInfoManager)

    void loadV3dAvatarInfos();
    void prepareCacheDir();
    static bool copyDirectory(const QString &fromDir, const QString &toDir, bool coverFileIfExist);
    void parseV3dList(const QJsonValue &list);
    void readV3dEntry(const QJsonObject &object, V3DAvatarInfo &info) const;
    static bool checkModelFile(const QString &filePath, const QString &virtualID, const QString &md5);
    // Starts a task when the address and its file name are allowed; false otherwise.
    bool startToDownloadPoster(const QString &url, const QString &virtualID, DownloadV3DType eType);
    void describeAvatar(const QString &virtualID, const QString &modelUrl);
    void stopRequestThread();

    QString m_strCacheDir;
    QString m_strConfigPath;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
    QMap<QString, V3DAvatarInfo> m_mapOnlineV3dInfo;
    QMap<QString, V3DAvatarInfo> m_mapLocalV3dInfo;
    QList<V3DAvatarInfo> m_listV3dInfo;
    QThread *m_pThread = nullptr;
    QMap<QString, AvatarBindInfo> m_mapAvatarBindings;
    QVector<QString> m_vecPendingIds;
    // Models whose task runs: a second start waits for the first.
    QSet<QString> m_setModelsLoading;
};
