/*
 * Keeps a list of streaming platforms in memory, filled first from a local cache and then from a
 * web answer. The constructor loads the cache; requestAllLivePlats sends the request, and
 * mergeAnswer updates the list, starts the logo downloads and writes the cache back. Logos are
 * stored under names built from the platform id, so a reader needs just the folder and the id to
 * find them. Network results arrive later through signals, so readers may see the cached list
 * first.
 */
#include "LiveManager.h"

#include "studiodesk/livestream/LiveWebRequest.h"

#include "CommonWebProxy.h"
#include "FileDownloader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtDebug>

namespace {

const QString kCacheFile = QStringLiteral("/liveplat.ini");
const QString kResourceFolder = QStringLiteral("/liveplat");

// Absent or wrongly typed text fields become empty strings and an absent style becomes 0, so an
// incomplete entry still gives a platform. The tutorial sits one level deeper, inside the "config"
// object.
LivePlatInfo platformFromAnswer(const QJsonObject &object)
{
    LivePlatInfo platform;
    platform.platformId = LiveChannelInfo::platformIdOf(object.value(QStringLiteral("platformId")));
    platform.key = object.value(QStringLiteral("key")).toString();
    platform.name = object.value(QStringLiteral("name")).toString();
    platform.logo = object.value(QStringLiteral("logo")).toString();
    platform.nameLogo = object.value(QStringLiteral("nameLogo")).toString();
    platform.rtmp = object.value(QStringLiteral("rtmp")).toString();
    platform.follow = object.value(QStringLiteral("follow")).toString();
    platform.tutorial = object.value(QStringLiteral("config")).toObject().value(QStringLiteral("tutorial")).toString();
    platform.style = object.value(QStringLiteral("style")).toInt(0);
    return platform;
}


} // namespace

LiveManager *LiveManager::getInstance()
{
    // Created on the first call and never deleted. AppDataLocation depends on the application's
    // name, which must therefore be set before that call.
    static LiveManager *manager =
        new LiveManager(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return manager;
}

LiveManager::LiveManager(const QString &dataDir, QObject *parent) : QObject(parent), m_dataDir(dataDir)
{
    loadLivePlatInfo();
}

QString LiveManager::cacheFilePath() const
{
    return m_dataDir + kCacheFile;
}

QString LiveManager::resourceFolder() const
{
    return m_dataDir + kResourceFolder;
}

QString LiveManager::logoFilePath(const QString &folder, qlonglong platId)
{
    return QStringLiteral("%1/%2_logo.png").arg(folder).arg(platId);
}

QString LiveManager::nameLogoFilePath(const QString &folder, qlonglong platId)
{
    return QStringLiteral("%1/%2_nameLogo.png").arg(folder).arg(platId);
}

void LiveManager::requestAllLivePlats()
{
    if (m_requested)
        return;
    // Set before the answer is known and never reset, so a failed request also counts as the one
    // request of this object.
    m_requested = true;
    CommonWebProxy *proxy = LiveWebRequest::create(this);
    proxy->needRetryAfterTokenRefreshed();
    connect(proxy, &CommonWebProxy::signalCommonRequestFailed, this,
            [](bool) { qInfo() << "request live plat info failed"; });
    connect(proxy, &CommonWebProxy::signalServerReturnError, this,
            [](int code) { qInfo() << "request live plat info failed, code :" << code; });
    connect(proxy, &CommonWebProxy::signalCommonRequestSucced, this, &LiveManager::mergeAnswer);
    proxy->sendGetRequest(LiveWebRequest::address(QStringLiteral("/api/v1/live/platform/all")));
}

QList<LivePlatInfo> LiveManager::getAllPlats() const
{
    return m_platforms;
}

// When the id is unknown, info is left untouched, so callers must check the result before using
// it.
bool LiveManager::getPlatInfo(qlonglong platId, LivePlatInfo &info) const
{
    for (const LivePlatInfo &platform : m_platforms) {
        if (platform.platformId == platId) {
            info = platform;
            return true;
        }
    }
    return false;
}

void LiveManager::loadLivePlatInfo()
{
    // Each early return leaves the list empty, and the object stays usable until a web answer
    // fills it.
    QFile file(cacheFilePath());
    if (!file.exists()) {
        qInfo() << "maybe first use";
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qInfo() << "The local json file open failed.";
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo() << "parse json error";
        return;
    }
    for (const QJsonValue &value : document.object().value(QStringLiteral("platforms")).toArray()) {
        const QJsonObject object = value.toObject();
        // Just the fields the cache holds are filled; key, rtmp, follow, tutorial and style keep
        // their initial values until mergeAnswer replaces the entry.
        LivePlatInfo platform;
        platform.platformId = LiveChannelInfo::platformIdOf(object.value(QStringLiteral("platformId")));
        platform.name = object.value(QStringLiteral("name")).toString();
        platform.logo = object.value(QStringLiteral("logo")).toString();
        platform.nameLogo = object.value(QStringLiteral("nameLogo")).toString();
        m_platforms.append(platform);
    }
}

void LiveManager::saveLivePlatInfo() const
{
    QJsonArray platforms;
    for (const LivePlatInfo &platform : m_platforms) {
        // JSON numbers are handled as doubles here, which hold integers exactly up to 2^53.
        platforms.append(QJsonObject{{QStringLiteral("platformId"), double(platform.platformId)},
                                     {QStringLiteral("name"), platform.name},
                                     {QStringLiteral("logo"), platform.logo},
                                     {QStringLiteral("nameLogo"), platform.nameLogo}});
    }
    QDir().mkpath(m_dataDir);
    // QSaveFile replaces the target only on commit, so a failed write leaves the previous cache
    // intact.
    QSaveFile file(cacheFilePath());
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(QJsonObject{{QStringLiteral("platforms"), platforms}}).toJson(QJsonDocument::Indented)) < 0
        || !file.commit())
        qInfo() << "The json file open failed.";
}

void LiveManager::mergeAnswer(const QByteArray &reply)
{
    // A reply that is not valid JSON, or lacks "data" or "platforms", ends up as an empty array
    // here, and neither the list nor the cache is touched.
    const QJsonObject data = QJsonDocument::fromJson(reply).object().value(QStringLiteral("data")).toObject();
    const QJsonArray platforms = data.value(QStringLiteral("platforms")).toArray();
    if (platforms.isEmpty())
        return;
    for (const QJsonValue &value : platforms) {
        const LivePlatInfo platform = platformFromAnswer(value.toObject());
        // Id 0 stands for no usable id. Such entries would all match each other in addOrUpdate and
        // share the same logo files.
        if (platform.platformId == 0) {
            qInfo() << "a live platform without a usable id is left out";
            continue;
        }
        addOrUpdate(platform);
        updatePlatResources(platform.platformId, platform.logo, platform.nameLogo);
    }
    // Saved once after the loop; the logo downloads started above may still be running.
    saveLivePlatInfo();
}

void LiveManager::addOrUpdate(const LivePlatInfo &platform)
{
    for (LivePlatInfo &known : m_platforms) {
        if (known.platformId == platform.platformId) {
            // The whole entry is replaced at its old position, so a field absent from the answer
            // also becomes empty here.
            known = platform;
            return;
        }
    }
    m_platforms.append(platform);
}

void LiveManager::updatePlatResources(qlonglong platId, const QString &logoUrl, const QString &nameLogoUrl)
{
    const QString folder = resourceFolder();
    if (!QDir().mkpath(folder)) {
        qInfo() << "can not make dir";
        return;
    }
    // For platform 7 the two files are 7_logo.png and 7_nameLogo.png in the resource folder.
    fetchPicture(logoUrl, logoFilePath(folder, platId));
    fetchPicture(nameLogoUrl, nameLogoFilePath(folder, platId));
}

// Fetched only while the file is missing; kept only when it is a picture.
void LiveManager::fetchPicture(const QString &url, const QString &filePath)
{
    // An existing file is never fetched again, even when the address has changed. The pending set
    // stops a second download of a file whose first one is still running.
    if (QFile::exists(filePath) || m_pendingFiles.contains(filePath) || url.isEmpty())
        return;
    if (!LiveWebRequest::isWebAddress(url)) {
        qInfo() << "a live platform logo address that is not http(s) is refused";
        return;
    }
    // Both handlers below must take the path out again, or this object could not retry the file.
    m_pendingFiles.insert(filePath);
    auto *downloader = new FileDownloader(QUrl(url), this);
    connect(downloader, &FileDownloader::finished, this, [this, downloader, filePath] {
        m_pendingFiles.remove(filePath);
        // Deletion is deferred because this runs inside the downloader's own signal; its data can
        // still be read on the next line.
        downloader->deleteLater();
        const QByteArray data = downloader->downloadedData();
        if (QImage::fromData(data).isNull()) {
            qInfo() << "a live platform logo is not a picture; left out";
            return;
        }
        QSaveFile file(filePath);
        // A short write skips commit, and QSaveFile then discards the partial data, so no broken
        // logo blocks a later fetch.
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
            qInfo() << "can not store a live platform logo";
    });
    connect(downloader, &FileDownloader::error, this, [this, downloader, filePath](int, const QString &) {
        m_pendingFiles.remove(filePath);
        downloader->deleteLater();
    });
    downloader->download(QNetworkRequest::PreferNetwork);
}
