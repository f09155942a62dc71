/*
 * Mirrors the web service's media categories and items in memory and fetches their posters and
 * files into a local cache. initMediaLibData prepares the cache and asks for the categories; the
 * first usable reply asks for the items of each category, and those replies are stored by classify
 * number and announced with signals. Downloads run as tasks on the global thread pool, while
 * m_pendingTasks records which destination is being fetched and which requests wait for it. The
 * finish and failure slots take that entry out and report for the requests behind it, failed
 * posters excepted.
 */
#include "MediaLibManager.h"

#include "studiodesk/medialibrary/DownloadMediaLibItem.h"
#include "studiodesk/medialibrary/MediaLibRecentList.h"
#include "SettingsDataManager.h"
#include "WebProxyEngine.h"
#include "platform/ServiceAddress.h"
#include "platform/UserFolders.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <QUrl>

namespace {

// Broken JSON, a missing "data" and a "data" that is no object all come back as an empty object,
// so callers tell a usable reply by testing for the key they need.
QJsonObject replyData(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("data")).toObject();
}

} // namespace

MediaLibManager *MediaLibManager::getInstance()
{
    // A function-local static is initialised once even when two threads arrive together. The
    // manager is never deleted.
    static MediaLibManager *const manager = new MediaLibManager(SettingsDataManager::Instance()->getLanguage());
    return manager;
}

MediaLibManager::MediaLibManager(const QString &interfaceLanguage)
{
    // Download reports that cross from a pool thread are queued, and Qt can only queue an argument
    // type it knows by name; without this the call would be dropped at run time.
    qRegisterMetaType<DownloadMLType>("DownloadMLType");
    m_pWebProxy = VyoEngine::WebProxyEngine::createInstance(this);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalForMediaLibTypeData, this,
            &MediaLibManager::slotGetMediaLibTypeData);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalForMediaLibTypeContentInfo, this,
            &MediaLibManager::slotGetMediaLibTypeContentInfo);
    // Decided once here: a later change of the interface language does not alter the language of
    // the requests.
    m_bChinese = requestLanguageFor(interfaceLanguage) == QLatin1String("zh");
}

QString MediaLibManager::requestLanguageFor(const QString &interfaceLanguage)
{
    const bool chinese = interfaceLanguage == QLatin1String("zh") || interfaceLanguage == QLatin1String("zh-tw");
    return chinese ? QStringLiteral("zh") : QStringLiteral("en");
}

QString MediaLibManager::cacheRoot() const
{
    const QString data = UserFolders::dataDir();
    // An empty data folder must stay an empty root; appending to it would give "/medialibrary", an
    // absolute path outside the user's data.
    return data.isEmpty() ? QString() : data + QStringLiteral("/medialibrary");
}

void MediaLibManager::initMediaLibData()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_listTypeInfo.clear();
    m_mapContent.clear();
    // This also sets up the cache folders, so it comes before the request: itemFrom looks into
    // them to tell which posters and files are already on disk.
    loadMLRecentlyInfos();
    requestMediaLibType();
}

void MediaLibManager::requestMediaLibType()
{
    if (m_pWebProxy)
        m_pWebProxy->requestGetMediaLibType(requestLanguage());
}

void MediaLibManager::requestMediaLibTypeContent(int iClassify)
{
    if (m_pWebProxy)
        m_pWebProxy->requestGetMediaLibTypeContent(iClassify, requestLanguage());
}

void MediaLibManager::slotGetMediaLibTypeData(int networkError, int iReturnCode, QByteArray data)
{
    // A failed reply leaves the held categories and m_keptTypeText as they were and sends no
    // signal.
    if (networkError != 0 || iReturnCode != 0)
        return;
    qInfo() << "AAAAA---slotGetMediaLibTypeData: data--" << data;
    const QJsonObject payload = replyData(data);
    // Keys come out sorted, so equal objects give equal texts.
    const QByteArray text = QJsonDocument(payload).toJson(QJsonDocument::Indented);
    // An unchanged catalogue ends here without any signal. The comparison covers the whole
    // payload, so a change in a field that is not read below still counts as an update.
    if (!m_keptTypeText.isEmpty() && m_keptTypeText == text)
        return;
    const bool isUpdate = !m_keptTypeText.isEmpty();
    m_keptTypeText = text;
    m_listTypeInfo.clear();
    if (!payload.contains(QStringLiteral("categories")))
        return;
    const QJsonArray categories = payload.value(QStringLiteral("categories")).toArray();
    for (const QJsonValue &value : categories) {
        const QJsonObject object = value.toObject();
        if (object.contains(QStringLiteral("id")) && object.contains(QStringLiteral("name")))
            m_listTypeInfo.append({object.value(QStringLiteral("id")).toInt(),
                                   object.value(QStringLiteral("name")).toString()});
    }
    // An update only announces itself; the item requests below go out for the first catalogue
    // alone.
    if (isUpdate) {
        emit signalMLTypeRequestFinishedNeedUpdate();
        return;
    }
    // The items are merely asked for here. signalMLTypeRequestFinished therefore means the
    // categories are ready, while each category's items arrive later through
    // slotGetMediaLibTypeContentInfo.
    for (const MLTypeInfo &type : qAsConst(m_listTypeInfo))
        requestMediaLibTypeContent(type.id);
    emit signalMLTypeRequestFinished();
}

// Turns one entry of "resources" into an item and adds the local names and download flags. The
// flags are a look at the disk at this moment; afterwards slotDownloadFinished raises them.
MLContentInfo MediaLibManager::itemFrom(const QJsonValue &value) const
{
    const QJsonObject object = value.toObject();
    MLContentInfo item;
    item.uniqId = object.value(QStringLiteral("uniqId")).toInt();
    item.name = object.value(QStringLiteral("name")).toString();
    item.classify = object.value(QStringLiteral("classify")).toInt();
    item.fileType = object.value(QStringLiteral("fileType")).toInt();
    if (object.contains(QStringLiteral("poster"))) {
        item.poster = object.value(QStringLiteral("poster")).toString();
        item.posterName = MediaLibCache::plainName(getFileNameFromUrl(item.poster));
        // An address that yields no usable name falls back to the id, so item 57 gets "57.png".
        if (item.posterName.isEmpty())
            item.posterName = QString::number(item.uniqId) + QStringLiteral(".png");
        const QString path = MediaLibCache::pathIn(m_cache.posterFolder(), item.posterName);
        item.posterDownloaded = !path.isEmpty() && QFile::exists(path);
    }
    item.fileName = MediaLibCache::plainName(item.name);
    if (object.contains(QStringLiteral("file"))) {
        item.file = object.value(QStringLiteral("file")).toString();
        const QString fromUrl = MediaLibCache::plainName(getFileNameFromUrl(item.file));
        const QString suffix = MediaLibCache::suffixOf(fromUrl);
        // The local name is the item's title with the suffix of its address: "Sunset" with an
        // address ending in ".mp4" becomes "Sunset.mp4". Without a usable title the name from the
        // address is taken whole.
        item.fileName = item.fileName.isEmpty() ? fromUrl : item.fileName + QLatin1Char('.') + suffix;
        // A name that reduces to nothing falls back to the item's id.
        item.fileName = MediaLibCache::plainName(item.fileName);
        if (item.fileName.isEmpty())
            item.fileName = QString::number(item.uniqId) + QLatin1Char('.') + suffix;
        const QString path = MediaLibCache::pathIn(m_cache.fileFolder(), item.fileName);
        // An empty path means the cache has no place for this name, which counts as not
        // downloaded.
        item.fileDownloaded = !path.isEmpty() && QFile::exists(path);
    }
    return item;
}

void MediaLibManager::slotGetMediaLibTypeContentInfo(int networkError, int iReturnCode, QByteArray info)
{
    if (networkError != 0 || iReturnCode != 0)
        return;
    qInfo() << "AAAAA---slotGetMediaLibTypeContentInfo: info--" << info;
    const QJsonObject payload = replyData(info);
    if (!payload.contains(QStringLiteral("resources")))
        return;
    // The category is read from the items themselves: the last one that carries "classify" gives
    // the key for the whole list.
    int key = 0;
    QList<MLContentInfo> list;
    const QJsonArray resources = payload.value(QStringLiteral("resources")).toArray();
    for (const QJsonValue &value : resources) {
        list.append(itemFrom(value));
        if (value.toObject().contains(QStringLiteral("classify")))
            key = list.last().classify;
    }
    const auto held = m_mapContent.constFind(key);
    if (held != m_mapContent.constEnd()) {
        // Equality looks at the service's fields only, so a repeated reply keeps the held list
        // together with its download flags and stays silent.
        if (*held == list)
            return;
        // The new list replaces the old one whole; its flags were just read from the disk by
        // itemFrom, so finished downloads are not forgotten.
        m_mapContent.insert(key, list);
        emit signalMLTypeContentRequestFinishedNeedUpdate(key);
        return;
    }
    m_mapContent.insert(key, list);
    emit signalMLTypeContentRequestFinishedByClassify(key);
}

// Works through the cheap answers first: no place in the cache, already on disk, address refused,
// already being fetched. Only a request that passes them all starts a task. The early answers are
// emitted before this method returns, so a directly connected caller must be ready for them during
// the call.
void MediaLibManager::startToDownloadTask(int iClassify, QString strUrl, int iUniqId, DownloadMLType eType,
                                          QString strFile)
{
    qInfo() << "AAAAA---startToDownloadTask--iUniqId:" << iUniqId << " ---strFile:" << strFile;
    const QString folder = eType == DOWNLOAD_POSTER ? m_cache.posterFolder() : m_cache.fileFolder();
    const QString destination = MediaLibCache::pathIn(folder, strFile);
    if (destination.isEmpty()) {
        qInfo() << "AAAAA--media library download has no place in the cache:" << strFile;
        reportFailed(iClassify, iUniqId, eType);
        return;
    }
    // Checked before the address, so a file on disk is served even if its address would now be
    // refused.
    if (QFile::exists(destination)) {
        emit signalDownloadFinishedByID(iClassify, iUniqId, eType);
        return;
    }
    QString why;
    if (!ServiceAddress::isAllowed(QUrl(strUrl, QUrl::StrictMode), &why)) {
        qInfo() << "AAAAA--media library address refused:" << why;
        reportFailed(iClassify, iUniqId, eType);
        return;
    }
    // Requests are matched by destination, not by id, because two tasks must not write the same
    // file. A later request joins the waiters and shares the end result, but progress is reported
    // only under the first request's ids.
    for (PendingTask &pending : m_pendingTasks) {
        if (pending.destination == destination) {
            pending.waiters.append({iClassify, iUniqId});
            return;
        }
    }
    auto *task = new DownloadMediaLibItem(iClassify, strUrl, destination, iUniqId, eType);
    if (eType == DOWNLOAD_FILE)
        connect(task, &DownloadMediaLibItem::signalDownloadProgress, this, &MediaLibManager::slotDownloadProgress);
    connect(task, &DownloadMediaLibItem::signalDownloadFailed, this, &MediaLibManager::slotDownloadFailed);
    connect(task, &DownloadMediaLibItem::signalDownloadFinished, this, &MediaLibManager::slotDownloadFinished);
    // Recorded and connected before the start, so that the task's report finds its entry however
    // quickly it ends.
    m_pendingTasks.append({task, destination, iClassify, iUniqId, eType, {}});
    QThreadPool::globalInstance()->start(task, 0);
}

// A failed poster is told to nobody: it is fetched again next time.
void MediaLibManager::reportFailed(int iClassify, int iUniqId, DownloadMLType eType)
{
    if (eType == DOWNLOAD_FILE)
        emit signalDownloadFailedByID(iClassify, iUniqId, eType);
}

void MediaLibManager::toDownLoadFileByUniqID(int iClassify, QString strUrl, int iUniqId, QString strFileName)
{
    qInfo() << "AAAAA---toDownLoadFileByUniqID:" << iUniqId << "--iClassify:" << iClassify;
    startToDownloadTask(iClassify, strUrl, iUniqId, DOWNLOAD_FILE, strFileName);
}

void MediaLibManager::loadPosterByClassify(int iClassify)
{
    const auto held = m_mapContent.constFind(iClassify);
    if (held == m_mapContent.constEnd())
        return;
    // Works on its own copy, since the calls below emit signals whose receivers may change
    // m_mapContent.
    const QList<MLContentInfo> items = *held;
    for (int i = 0; i < items.size(); ++i) {
        const MLContentInfo &item = items.at(i);
        // Only a poster already on disk is announced with its index in the list; the others are
        // answered by the download signals, which carry ids alone.
        if (item.posterDownloaded)
            emit signalRefreshPosterShow(iClassify, item.uniqId, i, item.posterName);
        else
            startToDownloadTask(iClassify, item.poster, item.uniqId, DOWNLOAD_POSTER, item.posterName);
    }
}

void MediaLibManager::stopAllDownloadTasks()
{
    for (const PendingTask &pending : qAsConst(m_pendingTasks)) {
        // Only a task still in the queue is touched: a running one may end
        // and be deleted by the pool at any moment.
        if (!QThreadPool::globalInstance()->tryTake(pending.task))
            continue;
        // tryTake succeeded, so the pool has given the task up and it must be deleted here.
        pending.task->stopDownload();
        delete pending.task;
    }
    // Entries of running tasks go too. When such a task reports later, takePending finds no entry
    // and the report goes out for the task's own ids only.
    m_pendingTasks.clear();
}

QList<QPair<int, int>> MediaLibManager::takePending(int iClassify, int iUniqId, DownloadMLType eType)
{
    // The task's own ids are in the result even when no entry matches, so a report is never lost
    // with its entry.
    QList<QPair<int, int>> reported{{iClassify, iUniqId}};
    for (int i = 0; i < m_pendingTasks.size(); ++i) {
        const PendingTask &pending = m_pendingTasks.at(i);
        if (pending.classify == iClassify && pending.uniqId == iUniqId && pending.type == eType) {
            reported += pending.waiters;
            m_pendingTasks.removeAt(i);
            break;
        }
    }
    return reported;
}

void MediaLibManager::slotDownloadProgress(int iClassify, int iUniqId, qulonglong downloaded, qulonglong total,
                                           DownloadMLType eType)
{
    qInfo() << "AAAAA--slotDownloadProgress:-iUniqId:" << iUniqId << "--downloaded:" << downloaded
            << "--total:" << total << "--iClassify:" << iClassify;
    // An unknown total would mean a division by zero; such reports are dropped.
    if (total == 0)
        return;
    // Multiplied in 64 bits before dividing, to keep the percentage whole: 512 of 2048 bytes gives
    // 51200 / 2048 = 25.
    emit signalDownloadProgressByID(iClassify, iUniqId, int(quint64(downloaded) * 100 / quint64(total)), eType);
}

void MediaLibManager::slotDownloadFailed(int iClassify, int iUniqId, DownloadMLType eType)
{
    qInfo() << "AAAAA--slotDownloadFailed:" << iUniqId << "---etype:" << eType << "--iClassify:" << iClassify;
    // The entry is already removed when the first signal goes out, so a receiver that retries at
    // once starts a new task instead of waiting on the ended one.
    for (const QPair<int, int> &ids : takePending(iClassify, iUniqId, eType))
        reportFailed(ids.first, ids.second, eType);
}

void MediaLibManager::slotDownloadFinished(int iClassify, int iUniqId, DownloadMLType eType)
{
    qInfo() << "AAAAA--- slotDownloadFinished:--iUniqId:" << iUniqId << "---etype:" << eType
            << "--iClassify:" << iClassify;
    for (const QPair<int, int> &ids : takePending(iClassify, iUniqId, eType)) {
        // Looked up anew for each request, because a waiter may belong to another category and the
        // signal below may have changed the map. A category that is no longer held is skipped, yet
        // the signal is still sent.
        auto held = m_mapContent.find(ids.first);
        if (held != m_mapContent.end()) {
            for (MLContentInfo &item : *held) {
                if (item.uniqId != ids.second)
                    continue;
                (eType == DOWNLOAD_POSTER ? item.posterDownloaded : item.fileDownloaded) = true;
                break;
            }
        }
        // Sent after the flag is raised, so a receiver that reads the items finds this one marked
        // as downloaded.
        emit signalDownloadFinishedByID(ids.first, ids.second, eType);
    }
}

void MediaLibManager::loadMLRecentlyInfos()
{
    // Cleared first, so a cache that cannot be set up leaves an empty list rather than the
    // previous one.
    m_listRecentlyInfo.clear();
    // Without a cache nothing is read or written, and downloads fail.
    if (!m_cache.setUp(cacheRoot()))
        return;
    m_listRecentlyInfo = MediaLibRecentList::load(m_cache.recentListPath(), &m_bRecentFileType);
}

void MediaLibManager::addMLRecentlyInfo(int iUniqId, int iFileType, QString strPosterPath, QString strFilePath)
{
    // The list in memory is not shortened; the limit on entries applies only when the file is
    // written.
    MediaLibRecentList::add(&m_listRecentlyInfo, {iUniqId, strPosterPath, strFilePath, iFileType});
    writeMLRecentDataConfig();
}

void MediaLibManager::writeMLRecentDataConfig()
{
    // Without a cache the recent picks live in memory only and are gone at exit.
    if (m_cache.isEnabled())
        MediaLibRecentList::write(m_cache.recentListPath(), m_listRecentlyInfo);
}
