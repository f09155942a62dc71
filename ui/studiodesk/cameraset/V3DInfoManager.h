#pragma once

#include "AvatarBindInfo.h"
#include "V3DAvatarInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QJsonObject;
class QJsonValue;

// The process-wide catalogue of 3D avatars. For now: the cache folder with
// the installation's default avatars and the stored list "v3ddatainfo.ini",
// whose avatars count as downloaded only when their model file is intact.
class V3DInfoManager : public QObject
{
    Q_OBJECT

public:
    static V3DInfoManager *getInstance();

    // Loads the stored list, then asks for the avatar list of the web service.
    void init();

    // Stores the catalogue in its list file; an empty catalogue leaves an
    // empty file. Nothing before init found the cache folder.
    void writeV3dDataConfig();

    QString getCacheDir() const;
    // The model file of a downloaded avatar, else empty.
    QString getModelFilePath(const QString &virtualID) const;
    // The catalogue in its list order (then by id).
    QList<V3DAvatarInfo> getAvatarList() const;
    // The picture shown while an avatar loads, in the interface language.
    QString getLoadingImagePath(bool circle) const;
    // The avatar binding of a scene, keyed by the scene id; main thread only.
    // An unknown or empty key leaves out unchanged; an empty key is not stored.
    void getAvatarBindInfo(const QString &key, AvatarBindInfo &out) const;
    void setAvatarBindInfo(const QString &key, const AvatarBindInfo &info);

signals:
    void signalRequestV3dDataList();

private:
    V3DInfoManager();
    Q_DISABLE_COPY(V3DInfoManager)

    void loadV3dAvatarInfos();
    void prepareCacheDir();
    static bool copyDirectory(const QString &fromDir, const QString &toDir, bool coverFileIfExist);
    void parseV3dList(const QJsonValue &list);
    void readV3dEntry(const QJsonObject &object, V3DAvatarInfo &info) const;
    static bool checkModelFile(const QString &filePath, const QString &virtualID, const QString &md5);

    QString m_strCacheDir;
    QString m_strConfigPath;
    QMap<QString, V3DAvatarInfo> m_mapLocalV3dInfo;
    QMap<QString, AvatarBindInfo> m_mapAvatarBindings;
};
