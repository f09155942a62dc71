/*
 * Keeps the user's sticker list in an INI file and guards the folder that holds the copies.
 * setFolders must run first, since the other non-static methods work on the two paths it stores.
 * Loading, deleting and collecting defaults each test that a path lies inside the expected folder,
 * because a listed path or a link can point elsewhere.
 */
#include "StaticStickerStore.h"

#include "vyocommonlib/vyocommonlib.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>
#include <QVector>

#include <algorithm>

namespace {

const char kStickerGroup[] = "userstickers";

} // namespace

// Both paths are stored before the check, so they are set even when this returns false. An empty
// folder name is refused without trying to create anything.
bool StaticStickerStore::setFolders(const QString &folder, const QString &ini)
{
    m_strFolder = folder;
    m_strIni = ini;
    if (folder.isEmpty() || (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))) {
        qInfo() << "create static sticker folder failed";
        return false;
    }
    return true;
}

QStringList StaticStickerStore::loadUserStickers() const
{
    QStringList stickers;
    if (m_strIni.isEmpty() || !QFile::exists(m_strIni))
        return stickers;
    QSettings list(m_strIni, QSettings::IniFormat);
    // The codec has to be set before the first access to the settings, or paths with non-ASCII
    // characters would be read wrongly.
    list.setIniCodec("UTF-8");
    list.beginGroup(QLatin1String(kStickerGroup));
    // The keys present decide, not "usercount": it may not match them.
    static const QRegularExpression imageKey(QStringLiteral("^image(\\d{1,6})$"));
    // Sorted by number, as childKeys sorts by text: "image10" comes before "image2" there, but
    // after it here. At most six digits are accepted, so toInt cannot overflow.
    QMap<int, QString> byPosition;
    for (const QString &key : list.childKeys()) {
        const QRegularExpressionMatch match = imageKey.match(key);
        if (match.hasMatch())
            byPosition.insert(match.captured(1).toInt(), list.value(key).toString());
    }
    for (const QString &path : qAsConst(byPosition)) {
        if (path.isEmpty())
            continue;
        if (!QFileInfo(path).isFile() || !UserPictureCopy::liesInside(path, m_strFolder)) {
            qWarning() << "AAAAA--static stickers: left out a listed file:" << path;
            continue;
        }
        stickers << path;
    }
    return stickers;
}

void StaticStickerStore::saveUserStickers(const QStringList &stickers) const
{
    QSettings list(m_strIni, QSettings::IniFormat);
    list.setIniCodec("UTF-8");
    // The whole group goes first. Loading trusts the keys present, so after shrinking from three
    // stickers to two a leftover "image2" would bring the third one back.
    list.remove(QLatin1String(kStickerGroup));
    for (int i = 0; i < stickers.size(); ++i)
        list.setValue(QStringLiteral("/userstickers/image%1").arg(i), stickers.at(i));
    list.setValue(QStringLiteral("/userstickers/usercount"), QString::number(stickers.size()));
    // Forces the write now, so that the status checked next covers it.
    list.sync();
    if (list.status() != QSettings::NoError)
        qWarning() << "AAAAA--static stickers: the list cannot be written:" << m_strIni;
}

QStringList StaticStickerStore::defaultStickers(const QString &folder)
{
    QVector<QString> found;
    vyocommonlib::getImageFromPath(folder, found, false);
    QStringList pictures;
    for (const QString &path : qAsConst(found)) {
        if (path.isEmpty())
            continue;
        if (!UserPictureCopy::liesInside(path, folder)) {
            qInfo() << "AAAAA--static stickers: a default sticker leads out of its folder:" << path;
            continue;
        }
        pictures << path;
    }
    // Gives an order that does not depend on how the folder was walked.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

StaticStickerStore::CopyResult StaticStickerStore::copyIn(const QString &source, int position, QString &copy) const
{
    return UserPictureCopy::copyInto(source, m_strFolder, position, kMaxStickerBytes, copy);
}

void StaticStickerStore::removeCopy(const QString &path) const
{
    if (!UserPictureCopy::liesInside(path, m_strFolder)) {
        qInfo() << "AAAAA--static stickers: kept a file outside the sticker folder:" << path;
        return;
    }
    QFile::remove(path);
}
