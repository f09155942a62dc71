#include "UploadManager.h"

#include "BridgeConnector.h"
#include "UserCacheManager.h"
#include "platform/UserJsonFile.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <mutex>

namespace {

const char kQueueFileName[] = "/uploaddatainfo.ini";
const char kArrayKey[] = "uploadarray";
const int kStateFailed = 2;

}

UploadManager *UploadManager::getInstance()
{
    static UploadManager *const manager = new UploadManager;
    return manager;
}

UploadManager::UploadManager() = default;

void UploadManager::initUploadTasks()
{
    if (m_bTasksRestored) {
        qWarning() << "UploadManager: the saved queue was restored already";
        return;
    }
    m_bTasksRestored = true;
    loadUploadDataInfos();
    m_listRestore.clear();
    for (const UploadTaskInfo &saved : qAsConst(m_listPersisted))
        restoreOneUploadTask(saved);
    m_listPersisted = m_listRestore;
    m_listRestore.clear();
    writeUploadConfig();
}

void UploadManager::loadUploadDataInfos()
{
    m_strCacheDir = UserCacheManager::instance()->currentUserCacheDir();
    // Without the user's folder there is no queue file; writes fail until then.
    m_strConfigPath = m_strCacheDir.isEmpty() ? QString() : m_strCacheDir + QLatin1String(kQueueFileName);
    // An empty file is how an empty queue is stored; anything else unusable is kept.
    const UserJsonFile::ReadResult stored =
        UserJsonFile::read(m_strConfigPath, UserJsonFile::KeepBroken | UserJsonFile::KeepUnreadable);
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
    const QJsonObject root = stored.document.object();
    if (root.value(QLatin1String(kArrayKey)).isArray())
        parseUploadArray(root.value(QLatin1String(kArrayKey)));
}

void UploadManager::writeUploadConfig()
{
    QByteArray bytes;
    if (!m_listPersisted.isEmpty()) {
        QJsonObject root;
        root.insert(QLatin1String(kArrayKey), buildUploadArray());
        bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    }
    if (!UserJsonFile::write(m_strConfigPath, bytes))
        qDebug() << "The json file open failed.";
}

QJsonArray UploadManager::buildUploadArray() const
{
    QJsonArray array;
    for (const UploadTaskInfo &info : m_listPersisted) {
        QJsonObject object;
        object.insert(QStringLiteral("videoid"), info.strVideoId);
        object.insert(QStringLiteral("filepath"), info.strFilePath);
        object.insert(QStringLiteral("coverpath"), info.strCoverPath);
        object.insert(QStringLiteral("title"), info.strTitle);
        object.insert(QStringLiteral("description"), info.strDescription);
        object.insert(QStringLiteral("duration"), info.strDuration);
        object.insert(QStringLiteral("level"), info.iLevel);
        object.insert(QStringLiteral("state"), 0);
        object.insert(QStringLiteral("screenscale"), info.iScreenScale);
        object.insert(QStringLiteral("teamid"), info.strTeamId);
        object.insert(QStringLiteral("spaceid"), info.strSpaceId);
        object.insert(QStringLiteral("resourceid"), info.strResourceId);
        array.append(object);
    }
    return array;
}

void UploadManager::parseUploadArray(const QJsonValue &array)
{
    const QJsonArray elements = array.toArray();
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            continue;
        UploadTaskInfo info;
        parseUploadTaskInfo(element.toObject(), info);
        m_listPersisted.append(info);
    }
}

void UploadManager::parseUploadTaskInfo(const QJsonObject &object, UploadTaskInfo &info)
{
    info.strVideoId = object.value(QStringLiteral("videoid")).toString();
    info.strFilePath = object.value(QStringLiteral("filepath")).toString();
    info.strCoverPath = object.value(QStringLiteral("coverpath")).toString();
    info.strTitle = object.value(QStringLiteral("title")).toString();
    info.strDescription = object.value(QStringLiteral("description")).toString();
    info.strDuration = object.value(QStringLiteral("duration")).toString();
    info.iLevel = object.value(QStringLiteral("level")).toInt();
    info.iState = object.value(QStringLiteral("state")).toInt();
    info.iScreenScale = object.value(QStringLiteral("screenscale")).toInt();
    info.strTeamId = object.value(QStringLiteral("teamid")).toString();
    info.strSpaceId = object.value(QStringLiteral("spaceid")).toString();
    info.strResourceId = object.value(QStringLiteral("resourceid")).toString();
}

// A saved task comes back as failed, under a new task id, and uploads only
// when the user retries it.
void UploadManager::restoreOneUploadTask(const UploadTaskInfo &saved)
{
    if (saved.strFilePath.isEmpty() || saved.strCoverPath.isEmpty()) {
        qWarning() << "UploadManager: saved task dropped, file:" << saved.strFilePath << "cover:" << saved.strCoverPath;
        return;
    }
    auto record = std::make_unique<UploadTaskInfo>(saved);
    record->strTaskId = QUuid::createUuid().toString();
    record->strVideoId.clear();
    record->iState = kStateFailed;
    emit BridgeConnector::getInstance()->signalOneVideoToPublish(record->strTaskId, record->strTeamId,
                                                                 record->strTitle, kStateFailed,
                                                                 record->strCoverPath);

    UploadTaskInfo copy = saved;
    copy.strTaskId = record->strTaskId;
    copy.iState = 0;
    // The web service must hear that a registered video failed before its id
    // is dropped; until that report can be sent the id stays in the queue file.
    if (!copy.strVideoId.isEmpty())
        qInfo() << "UploadManager: the failure report of a restored video is not sent yet; its id is kept";
    m_listRestore.append(copy);
    m_vecWaitUploadWork.push_back(std::move(record));
}
