/*
 * Maps a logo address to a cache file and moves picture bytes in and out of it. Callers check
 * isRemoteAddress, create the folder, take the path from fileFor, and then use store and load on
 * that path. Both go through the same decoder.
 */
#include "SpaceLogoCache.h"

#include "studiodesk/teammanager/TeamManager.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

QString SpaceLogoCache::folder()
{
    return QStringLiteral("%1/spaceLogo").arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

bool SpaceLogoCache::ensureFolder()
{
    if (QDir().mkpath(folder()))
        return true;
    qInfo() << "Create user record file save path error";
    return false;
}

QString SpaceLogoCache::fileFor(const QString &address)
{
    const QByteArray hash = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex();
    // The bytes are kept as downloaded, whatever their format; the name always ends in .png.
    return QStringLiteral("%1/%2.png").arg(folder(), QString::fromLatin1(hash));
}

bool SpaceLogoCache::isRemoteAddress(const QString &logo)
{
    const QUrl url(logo, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool SpaceLogoCache::store(const QByteArray &bytes, const QString &path)
{
    if (TeamManager::decodeLogo(bytes).isNull()) {
        qInfo() << "space logo download is no picture:" << bytes.size() << "bytes";
        return false;
    }
    // QSaveFile replaces the target only in commit, so a failed or short write leaves an earlier
    // file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qInfo() << "space logo cannot be cached:" << file.errorString();
        return false;
    }
    return true;
}

QPixmap SpaceLogoCache::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    // Decoded again on reading, so a damaged file comes back as null, just like a missing one.
    return TeamManager::decodeLogo(file.readAll());
}
