/*
 * Keeps a catalogue of avatars in two maps, the stored list and the current one, and merges the
 * web service's answers into them. init loads the stored list, takes it as current and requests a
 * new one; the answer rebuilds the current map and asks for the details of each avatar, and once
 * no details are pending the update is announced. Requests go by signal to an engine on its own
 * thread, while downloads run as pool tasks that report back by signal. The cache folder has to be
 * set up first, since saving and fetching both give up without it.
 */
#include "V3DInfoManager.h"

#include "studiodesk/cameraset/DownloadV3d.h"
#include "SettingsDataManager.h"
#include "WebProxyEngine.h"
#include "platform/ServiceAddress.h"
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
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>

namespace {

// Spelled so: the folder name is shared with installed copies.
const char kCacheFolderName[] = "/vritualavatar";
// The content is JSON, whatever the suffix suggests.
const char kConfigFileName[] = "/v3ddatainfo.ini";
// Looked up beside the executable; its files fill a newly made cache folder.
const char kDefaultAvatars[] = "/defaultimages/virtualavatar";

// The file name an address of the network gives, fully decoded.
QString decodedFileName(const QString &url)
{
    return QUrl(url, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
}

// Text that is no JSON, or has no data object, gives an empty object, so the callers simply find
// no keys in it.
QJsonObject v3dAnswerData(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("data")).toObject();
}

} // namespace

V3DInfoManager *V3DInfoManager::getInstance()
{
    // Made on the first call, and the manager belongs to the thread of that call, which is where
    // its queued slots run.
    static V3DInfoManager *const manager = new V3DInfoManager;
    return manager;
}

V3DInfoManager::V3DInfoManager()
{
    // The pool tasks' signals carry this type across threads, and a queued connection can only
    // deliver a registered type.
    qRegisterMetaType<DownloadV3DType>("DownloadV3DType");
    // No parent, because Qt refuses to move an object that has one to another thread.
    m_pWebProxy = VyoEngine::WebProxyEngine::createInstance(nullptr);
    m_pThread = new QThread;
    m_pThread->setObjectName(QStringLiteral("V3DCatalogue"));
    m_pWebProxy->moveToThread(m_pThread);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalForV3dListData, this, &V3DInfoManager::slotGetV3dListData);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalForV3dAvatarInfo, this,
            &V3DInfoManager::slotGetV3dAvatarInfo);
    // Qt still carries out deferred deletions when a thread finishes, so the engine is destroyed
    // on the thread it lives on.
    connect(m_pThread, &QThread::finished, m_pWebProxy, &QObject::deleteLater);
    connect(this, &V3DInfoManager::signalRequestV3dDataList, m_pWebProxy,
            &VyoEngine::WebProxyEngine::requestGetV3dList);
    connect(this, &V3DInfoManager::signalRequestOneInfoByVirtualID, m_pWebProxy,
            &VyoEngine::WebProxyEngine::requestGetV3dAvatarInfo);
    // The manager outlives main; its thread must not outlive the application.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &V3DInfoManager::stopRequestThread);
    // Started after the connections are in place. The request signals then reach the engine
    // through this thread's event loop, and the answers come back queued to the manager.
    m_pThread->start(QThread::InheritPriority);
}

V3DInfoManager::~V3DInfoManager()
{
    // Deleting a QThread that still runs aborts the program, so it is stopped first.
    stopRequestThread();
    delete m_pThread;
}

void V3DInfoManager::stopRequestThread()
{
    // Both aboutToQuit and the destructor come here, and the second call finds nothing to stop.
    if (!m_pThread->isRunning())
        return;
    // quit only ends the event loop after the call in progress, so wait can block until the engine
    // returns from it.
    m_pThread->quit();
    m_pThread->wait();
}

// Until the service answers, the current list is the stored one.
void V3DInfoManager::init()
{
    loadV3dAvatarInfos();
    // Saving copies the current map over the stored one. Without this line a save before the
    // service answers would wipe the stored list.
    m_mapOnlineV3dInfo = m_mapLocalV3dInfo;
    m_vecPendingIds.clear();
    emit signalRequestV3dDataList();
}

QString V3DInfoManager::getCacheDir() const
{
    return m_strCacheDir;
}

QString V3DInfoManager::getModelFilePath(const QString &virtualID) const
{
    const auto it = m_mapLocalV3dInfo.constFind(virtualID);
    // The path is given only for a model recorded as downloaded, so a caller gets an empty string
    // rather than a path to a missing or partial file.
    if (m_strCacheDir.isEmpty() || it == m_mapLocalV3dInfo.constEnd() || !it->downloadstate)
        return QString();
    return m_strCacheDir + QLatin1Char('/') + it->modelName;
}

QString V3DInfoManager::getModelBaseName(const QString &virtualID) const
{
    const auto it = m_mapLocalV3dInfo.constFind(virtualID);
    if (virtualID.isEmpty() || it == m_mapLocalV3dInfo.constEnd())
        return QStringLiteral("None");
    // Cuts at the first dot, not the last: head.v2.glb gives head.
    return it->modelName.section(QLatin1Char('.'), 0, 0);
}

// Reading the list also saves it, which makes the current map the stored one. The sort then
// restores the service's order, with equal positions left as the map gave them.
QList<V3DAvatarInfo> V3DInfoManager::getV3dAvatarList()
{
    writeV3dDataConfig();
    m_listV3dInfo = m_mapOnlineV3dInfo.values();
    std::stable_sort(m_listV3dInfo.begin(), m_listV3dInfo.end(),
                     [](const V3DAvatarInfo &a, const V3DAvatarInfo &b) { return a.order < b.order; });
    return m_listV3dInfo;
}

void V3DInfoManager::saveV3dDataConfig()
{
    writeV3dDataConfig();
}

void V3DInfoManager::loadV3dAvatarInfos()
{
    // Cleared before anything can fail, so each early return below leaves an empty stored list and
    // not a stale one.
    m_mapLocalV3dInfo.clear();
    prepareCacheDir();
    // Without a cache folder there is no stored list to read.
    if (m_strCacheDir.isEmpty())
        return;
    // Set only when there is a cache folder; writeV3dDataConfig takes an empty path as the sign
    // that nothing can be saved.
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
    if (m_strConfigPath.isEmpty()) {
        qInfo() << "AAAAA--writeV3dDataConfig: no cache folder; nothing saved";
        return;
    }
    // From here on the stored map equals the current one, so avatars the service no longer lists
    // drop out of both the map and the file.
    m_mapLocalV3dInfo = m_mapOnlineV3dInfo;
    QByteArray bytes;
    // An empty map leaves bytes empty, and the file is written with no content, which is the form
    // loading expects for an empty list.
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
    // A folder that already exists is not filled again, so default files removed from it do not
    // come back.
    if (QDir(folder).exists()) {
        m_strCacheDir = folder;
        return;
    }
    if (!QDir().mkpath(folder)) {
        qWarning() << "create v3d  cache error";
        return;
    }
    // Set before the copy, so the folder is usable even when the default files could not be
    // copied.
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
        // QFile::copy does not overwrite. With coverFileIfExist false, a file already at the
        // destination therefore makes the copy fail, and the first failure ends the whole run
        // while leaving what was copied so far.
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
        // The first entry with a given id wins; later duplicates are dropped.
        if (!m_mapLocalV3dInfo.contains(info.virtualID))
            m_mapLocalV3dInfo.insert(info.virtualID, info);
    }
}

// A missing or mistyped key reads as an empty string, 0 or false, so an incomplete entry still
// yields a record. One without a digest comes out as not downloaded, since checkModelFile rejects
// an empty digest.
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
    // slotDownloadFinished makes the digest with the same call and the same id. The two must stay
    // alike, or intact models would fail this comparison after a restart.
    return totalcommon::FileMD5(filePath, virtualID) == md5;
}

QString V3DInfoManager::getLoadingImagePath(bool) const
{
    const QString language = SettingsDataManager::Instance()->getLanguage();
    // Both Chinese settings share one picture; other languages get the English one.
    const bool chinese = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    return chinese ? QStringLiteral(":/surface/resources/surface/camerasetting/rect_loadingv3d_zh.png")
                   : QStringLiteral(":/surface/resources/surface/camerasetting/rect_loadingv3d_en.png");
}

// out is left untouched when the key is empty or has no binding, so whatever the caller put there
// serves as the default.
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

void V3DInfoManager::slotGetV3dListData(int networkError, int iReturnCode, QByteArray data)
{
    // A failed request leaves the current list and the pending ids as they were.
    if (networkError != 0 || iReturnCode != 0)
        return;
    // The answer replaces the current list in full, and ids still awaited for an earlier list are
    // forgotten with it.
    m_mapOnlineV3dInfo.clear();
    m_vecPendingIds.clear();
    qInfo() << "AAAAA---slotGetV3dListData: data--" << data;
    const QJsonObject body = v3dAnswerData(data);
    if (body.contains(QStringLiteral("pagination"))) {
        const QJsonObject pages = body.value(QStringLiteral("pagination")).toObject();
        qInfo() << "iPage:" << pages.value(QStringLiteral("page")).toInt()
                << "--iPagesize:" << pages.value(QStringLiteral("pagesize")).toInt()
                << "--iTotal:" << pages.value(QStringLiteral("total")).toInt();
    }
    const QJsonArray list = body.value(QStringLiteral("list")).toArray();
    int order = 1;
    for (const QJsonValue &element : list) {
        const QJsonObject object = element.toObject();
        V3DAvatarInfo info;
        // Counts each element, including those skipped below: if the second of three has no id,
        // the other two get 1 and 3.
        info.order = order++;
        info.virtualID = object.value(QStringLiteral("virtualId")).toString();
        const auto stored = m_mapLocalV3dInfo.constFind(info.virtualID);
        const bool isStored = !info.virtualID.isEmpty() && stored != m_mapLocalV3dInfo.constEnd();
        if (object.contains(QStringLiteral("poster"))) {
            const QString poster = object.value(QStringLiteral("poster")).toString();
            const QString name = decodedFileName(poster);
            // The name stands for the picture: a poster is fetched for an avatar not yet stored or
            // when its file name differs from the stored one, so an unchanged name costs no
            // download.
            if (!isStored || stored->posterName.compare(name, Qt::CaseSensitive) != 0)
                startToDownloadPoster(poster, info.virtualID, DownloadV3DPoster);
            info.posterName = name;
        }
        // An avatar without an id cannot be asked about, and a repeated id keeps its first
        // position.
        if (info.virtualID.isEmpty() || m_mapOnlineV3dInfo.contains(info.virtualID))
            continue;
        // Provisional, until describeAvatar has compared the model names.
        info.downloadstate = isStored && stored->downloadstate;
        m_mapOnlineV3dInfo.insert(info.virtualID, info);
        // The request is queued to the engine's thread and its answer queued back, so the answer
        // cannot be handled before the id is appended below.
        emit signalRequestOneInfoByVirtualID(info.virtualID);
        m_vecPendingIds.append(info.virtualID);
    }
}

void V3DInfoManager::slotGetV3dAvatarInfo(int networkError, int iReturnCode, QByteArray info)
{
    if (networkError != 0 || iReturnCode != 0)
        return;
    qInfo() << "AAAAA---slotGetV3dAvatarInfo: info--" << info;
    const QJsonObject body = v3dAnswerData(info);
    if (body.contains(QStringLiteral("info"))) {
        const QJsonObject entry = body.value(QStringLiteral("info")).toObject();
        const QString id = entry.value(QStringLiteral("virtualId")).toString();
        // An answer for an avatar that a newer list has dropped is ignored; describeAvatar relies
        // on this check too.
        if (!id.isEmpty() && m_mapOnlineV3dInfo.contains(id)) {
            m_vecPendingIds.removeOne(id);
            if (entry.contains(QStringLiteral("model")))
                describeAvatar(id, entry.value(QStringLiteral("model")).toString());
        }
    }
    // With three ids pending, the first two answers leave 2 and then 1 and stay silent; the third
    // empties the list and announces it.
    if (m_vecPendingIds.isEmpty())
        emit signalUpdateV3DAvatarListShow();
}

// The current record takes the model; the stored one follows it. A model of
// an unchanged name keeps its digest and download state.
void V3DInfoManager::describeAvatar(const QString &virtualID, const QString &modelUrl)
{
    // The index operator would insert a blank record for an unknown id, so the id must already be
    // in the current map.
    V3DAvatarInfo &current = m_mapOnlineV3dInfo[virtualID];
    const QString name = decodedFileName(modelUrl);
    current.modelName = name;
    current.modelLink = modelUrl;
    const auto stored = m_mapLocalV3dInfo.find(virtualID);
    if (stored == m_mapLocalV3dInfo.end()) {
        qInfo() << "AAAAA--model need update---2";
        current.downloadstate = false;
        m_mapLocalV3dInfo.insert(virtualID, current);
        return;
    }
    // The file name alone decides whether the model changed. Under a new name the file on disk
    // belongs to the old model, so the avatar counts as not downloaded.
    if (stored->modelName.compare(name, Qt::CaseSensitive) != 0) {
        qInfo() << "AAAAA--model need update---1";
        current.downloadstate = false;
    } else {
        qInfo() << "AAAAA--model don't need update";
        // The service's answers fill in no digest. Without this copy the next save would store an
        // empty one, and the model would read as not downloaded at the next start.
        current.modelMD5 = stored->modelMD5;
        current.downloadstate = stored->downloadstate;
    }
    *stored = current;
}

// Starts posters and models alike, as eType says. True means that a task was started and will
// report its outcome later; false means that none was, and no signal will follow.
bool V3DInfoManager::startToDownloadPoster(const QString &url, const QString &virtualID, DownloadV3DType eType)
{
    qInfo() << "AAAAA---startToDownloadPoster:" << virtualID;
    QString why;
    if (m_strCacheDir.isEmpty()) {
        qWarning() << "AAAAA--no avatar cache folder; not fetched:" << virtualID;
        return false;
    }
    // The local name is tested here as well as in the task, so that a refusal is known at once
    // through the return value.
    if (!ServiceAddress::isAllowed(QUrl(url, QUrl::StrictMode), &why) || DownloadV3d::localFileName(url).isEmpty()) {
        qWarning() << "AAAAA--refused the avatar file address of" << virtualID << why;
        return false;
    }
    auto *task = new DownloadV3d(url, m_strCacheDir, virtualID, eType);
    connect(task, &DownloadV3d::signalDownloadFailed, this, &V3DInfoManager::slotDownloadFailed);
    connect(task, &DownloadV3d::signalDownloadFinished, this, &V3DInfoManager::slotDownloadFinished);
    if (eType == DownloadV3DModel)
        connect(task, &DownloadV3d::signalDownloadProgress, this, &V3DInfoManager::slotDownloadProgress);
    // The pool deletes the task when its run ends, which may be at once, so the connections come
    // first and the pointer is not used after this.
    QThreadPool::globalInstance()->start(task, 0);
    return true;
}

void V3DInfoManager::startToDownloadModel(const QString &virtualID)
{
    const auto current = m_mapOnlineV3dInfo.constFind(virtualID);
    if (virtualID.isEmpty() || current == m_mapOnlineV3dInfo.constEnd())
        return;
    // Two tasks would write one file; the running one answers for both.
    if (m_setModelsLoading.contains(virtualID))
        return;
    // No task will report for this id, so the failure is announced here.
    if (!startToDownloadPoster(current->modelLink, virtualID, DownloadV3DModel)) {
        emit signalDownloadFailedByID(virtualID);
        return;
    }
    // Marked only once a task has started. Its signals are queued to the manager's thread, so they
    // cannot clear the mark before it is set when this runs on that thread.
    m_setModelsLoading.insert(virtualID);
}

void V3DInfoManager::slotDownloadProgress(QString virtualID, quint64 downloaded, quint64 total)
{
    qInfo() << "AAAAA--slotDownloadProgress:" << virtualID << "--downloaded:" << downloaded << "--total:" << total;
    // A total of 0 gives no percentage and would divide by zero. The division rounds down: 1 of 3
    // bytes is 33.
    if (total != 0)
        emit signalDownloadProgressByID(virtualID, int(downloaded * 100 / total));
}

void V3DInfoManager::slotDownloadFailed(QString virtualID, DownloadV3DType eType)
{
    qInfo() << "AAAAA--slotDownloadFailed:" << virtualID << "---etype:" << eType;
    // Poster results are only logged; the loading marks and the signals by id belong to models.
    if (eType != DownloadV3DModel)
        return;
    m_setModelsLoading.remove(virtualID);
    emit signalDownloadFailedByID(virtualID);
}

void V3DInfoManager::slotDownloadFinished(QString virtualID, DownloadV3DType eType)
{
    qInfo() << "AAAAA--- slotDownloadFinished:" << virtualID << "---etype:" << eType;
    if (eType != DownloadV3DModel)
        return;
    // Cleared before the lookup, so an avatar that left the list during its download can be
    // fetched again if it returns.
    m_setModelsLoading.remove(virtualID);
    const auto current = m_mapOnlineV3dInfo.find(virtualID);
    // A newer list may have dropped the avatar while its model was loading, and then there is no
    // record to mark.
    if (current == m_mapOnlineV3dInfo.end())
        return;
    current->downloadstate = true;
    current->modelMD5 = totalcommon::FileMD5(m_strCacheDir + QLatin1Char('/') + current->modelName, virtualID);
    // The state and digest have to be set before this call, which copies them into the stored map
    // and the file. Receivers of the signal below can then already get the path from
    // getModelFilePath.
    writeV3dDataConfig();
    emit signalDownloadFinishedByID(virtualID);
}
