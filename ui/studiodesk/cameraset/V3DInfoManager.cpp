#include "V3DInfoManager.h"

#include "SettingsDataManager.h"
#include "platform/UserFolders.h"
#include "platform/UserJsonFile.h"
#include "vyocommonlib/totalcommon.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Spelled so: the folder name is shared with installed copies.
const char kCacheFolderName[] = "/vritualavatar";
const char kConfigFileName[] = "/v3ddatainfo.ini";
const char kDefaultAvatars[] = "/defaultimages/virtualavatar";

}

V3DInfoManager *V3DInfoManager::getInstance()
{
    static V3DInfoManager *const manager = new V3DInfoManager;
    return manager;
}

V3DInfoManager::V3DInfoManager() = default;

void V3DInfoManager::init()
{
    loadV3dAvatarInfos();
    emit signalRequestV3dDataList();
}

QString V3DInfoManager::getCacheDir() const
{
    return m_strCacheDir;
}

QString V3DInfoManager::getModelFilePath(const QString &virtualID) const
{
    const auto it = m_mapLocalV3dInfo.constFind(virtualID);
    if (it == m_mapLocalV3dInfo.constEnd() || !it->downloadstate)
        return QString();
    return m_strCacheDir + QLatin1Char('/') + it->modelName;
}

QList<V3DAvatarInfo> V3DInfoManager::getAvatarList() const
{
    QList<V3DAvatarInfo> list = m_mapLocalV3dInfo.values();
    std::stable_sort(list.begin(), list.end(),
                     [](const V3DAvatarInfo &a, const V3DAvatarInfo &b) { return a.order < b.order; });
    return list;
}

void V3DInfoManager::loadV3dAvatarInfos()
{
    m_mapLocalV3dInfo.clear();
    prepareCacheDir();
    // Without a cache folder there is no stored list to read.
    if (m_strCacheDir.isEmpty())
        return;
    m_strConfigPath = m_strCacheDir + QLatin1String(kConfigFileName);
    // An empty file is how an empty list is stored; anything else unparsable is kept.
    const UserJsonFile::ReadResult stored = UserJsonFile::read(m_strConfigPath, UserJsonFile::KeepBroken);
    if (stored.status == UserJsonFile::Status::Missing)
        return;
    if (stored.status == UserJsonFile::Status::Unreadable) {
        qWarning() << "The local json file open failed.";
        return;
    }
    if (stored.status != UserJsonFile::Status::Ok) {
        qWarning() << "parse json error";
        return;
    }
    const QJsonValue list = stored.document.object().value(QStringLiteral("v3dlist"));
    if (list.isArray())
        parseV3dList(list);
}

void V3DInfoManager::writeV3dDataConfig()
{
    if (m_strConfigPath.isEmpty())
        return;
    QByteArray bytes;
    if (!m_mapLocalV3dInfo.isEmpty()) {
        QJsonArray list;
        for (const V3DAvatarInfo &info : qAsConst(m_mapLocalV3dInfo))
            list.append(QJsonObject{{QStringLiteral("virtualID"), info.virtualID},
                                    {QStringLiteral("posterName"), info.posterName},
                                    {QStringLiteral("modelName"), info.modelName},
                                    {QStringLiteral("modelLink"), info.modelLink},
                                    {QStringLiteral("modelMD5"), info.modelMD5},
                                    {QStringLiteral("order"), info.order},
                                    {QStringLiteral("downloadstate"), info.downloadstate}});
        bytes = QJsonDocument(QJsonObject{{QStringLiteral("v3dlist"), list}}).toJson(QJsonDocument::Indented);
    }
    UserJsonFile::writeLogged(m_strConfigPath, bytes.constData(), bytes.size(), "the 3D avatar list");
}

void V3DInfoManager::prepareCacheDir()
{
    const QString folder = UserFolders::dataDir() + QLatin1String(kCacheFolderName);
    if (QDir(folder).exists()) {
        m_strCacheDir = folder;
        return;
    }
    if (!QDir().mkpath(folder)) {
        qWarning() << "create v3d  cache error";
        return;
    }
    m_strCacheDir = folder;
    const bool copied =
        copyDirectory(QCoreApplication::applicationDirPath() + QLatin1String(kDefaultAvatars), folder, false);
    if (!copied)
        qWarning() << "AAAAA--copy idl:" << copied;
}

// Folder links are not followed, so a link back up the tree cannot loop.
bool V3DInfoManager::copyDirectory(const QString &fromDir, const QString &toDir, bool coverFileIfExist)
{
    QDir target(toDir);
    if (!target.exists() && !target.mkdir(target.absolutePath()))
        return false;
    const QFileInfoList entries =
        QDir(fromDir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString destination = target.filePath(entry.fileName());
        if (entry.isDir()) {
            if (entry.isSymLink())
                continue;
            if (!copyDirectory(entry.filePath(), destination, coverFileIfExist))
                return false;
            continue;
        }
        if (coverFileIfExist && QFile::exists(destination))
            QFile::remove(destination);
        if (!QFile::copy(entry.filePath(), destination))
            return false;
    }
    return true;
}

void V3DInfoManager::parseV3dList(const QJsonValue &list)
{
    const QJsonArray entries = list.toArray();
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject())
            continue;
        V3DAvatarInfo info;
        readV3dEntry(entry.toObject(), info);
        if (!m_mapLocalV3dInfo.contains(info.virtualID))
            m_mapLocalV3dInfo.insert(info.virtualID, info);
    }
}

void V3DInfoManager::readV3dEntry(const QJsonObject &object, V3DAvatarInfo &info) const
{
    info.virtualID = object.value(QStringLiteral("virtualID")).toString();
    info.posterName = object.value(QStringLiteral("posterName")).toString();
    info.modelName = object.value(QStringLiteral("modelName")).toString();
    info.modelLink = object.value(QStringLiteral("modelLink")).toString();
    info.modelMD5 = object.value(QStringLiteral("modelMD5")).toString();
    info.order = object.value(QStringLiteral("order")).toInt();
    // A stored "downloaded" is only believed when the model file is intact.
    if (object.value(QStringLiteral("downloadstate")).toBool())
        info.downloadstate = checkModelFile(m_strCacheDir + QLatin1Char('/') + info.modelName, info.virtualID,
                                            info.modelMD5);
}

bool V3DInfoManager::checkModelFile(const QString &filePath, const QString &virtualID, const QString &md5)
{
    if (filePath.isEmpty() || virtualID.isEmpty() || md5.isEmpty() || !QFileInfo(filePath).isFile())
        return false;
    return totalcommon::FileMD5(filePath, virtualID) == md5;
}

QString V3DInfoManager::getLoadingImagePath(bool) const
{
    const QString language = SettingsDataManager::Instance()->getLanguage();
    const bool chinese = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    return chinese ? QStringLiteral(":/surface/resources/surface/camerasetting/rect_loadingv3d_zh.png")
                   : QStringLiteral(":/surface/resources/surface/camerasetting/rect_loadingv3d_en.png");
}

void V3DInfoManager::getAvatarBindInfo(const QString &key, AvatarBindInfo &out) const
{
    const auto it = m_mapAvatarBindings.constFind(key);
    if (key.isEmpty() || it == m_mapAvatarBindings.constEnd())
        return;
    out = it.value();
}

void V3DInfoManager::setAvatarBindInfo(const QString &key, const AvatarBindInfo &info)
{
    if (key.isEmpty())
        return;
    m_mapAvatarBindings.insert(key, info);
}
