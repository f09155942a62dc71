#include "StaticStickerStore.h"

#include "vyocommonlib/vyocommonlib.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QVector>

#include <algorithm>

namespace {

const char kStickerGroup[] = "userstickers";

bool liesInside(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

// The file suffix of a decoded format; empty for a format the library does not offer.
QString suffixOfFormat(const QByteArray &format)
{
    if (format == "jpeg" || format == "jpg")
        return QStringLiteral("jpg");
    if (format == "png" || format == "bmp" || format == "svg")
        return QString::fromLatin1(format);
    return QString();
}

} // namespace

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
    list.setIniCodec("UTF-8");
    list.beginGroup(QLatin1String(kStickerGroup));
    // The keys present decide, not "usercount": it may not match them.
    static const QRegularExpression imageKey(QStringLiteral("^image(\\d{1,6})$"));
    QMap<int, QString> byPosition;
    for (const QString &key : list.childKeys()) {
        const QRegularExpressionMatch match = imageKey.match(key);
        if (match.hasMatch())
            byPosition.insert(match.captured(1).toInt(), list.value(key).toString());
    }
    for (const QString &path : qAsConst(byPosition)) {
        if (path.isEmpty())
            continue;
        if (!QFileInfo(path).isFile() || !liesInside(path, m_strFolder)) {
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
    list.remove(QLatin1String(kStickerGroup));
    for (int i = 0; i < stickers.size(); ++i)
        list.setValue(QStringLiteral("/userstickers/image%1").arg(i), stickers.at(i));
    list.setValue(QStringLiteral("/userstickers/usercount"), QString::number(stickers.size()));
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
        if (!liesInside(path, folder)) {
            qInfo() << "AAAAA--static stickers: a default sticker leads out of its folder:" << path;
            continue;
        }
        pictures << path;
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// The bytes are read once, bounded, and the same bytes are decoded and
// written, so what is copied is what was checked.
StaticStickerStore::CopyResult StaticStickerStore::copyIn(const QString &source, int position, QString &copy) const
{
    if (QFileInfo(source).size() > kMaxStickerBytes)
        return CopyResult::TooLarge;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        qInfo() << "AAAAA--static stickers: cannot read:" << source << file.errorString();
        return CopyResult::NotPicture;
    }
    const QByteArray bytes = file.read(kMaxStickerBytes + 1);
    if (bytes.size() > kMaxStickerBytes)
        return CopyResult::TooLarge;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const QString suffix = suffixOfFormat(reader.format());
    if (suffix.isEmpty() || !size.isValid()) {
        qInfo() << "AAAAA--static stickers: not a picture:" << source;
        return CopyResult::NotPicture;
    }
    if (qint64(size.width()) * size.height() > kMaxStickerPixels) {
        qInfo() << "AAAAA--static stickers: picture too large:" << source << size;
        return CopyResult::TooLarge;
    }
    if (reader.read().isNull()) {
        qInfo() << "AAAAA--static stickers: not a picture:" << source << reader.errorString();
        return CopyResult::NotPicture;
    }
    const QString target = m_strFolder + QStringLiteral("/userImage")
                           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss.zzz"))
                           + QString::number(position) + QLatin1Char('.') + suffix;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        qInfo() << source << target << "file copy failed";
        return CopyResult::CopyFailed;
    }
    copy = target;
    return CopyResult::Copied;
}

void StaticStickerStore::removeCopy(const QString &path) const
{
    if (!liesInside(path, m_strFolder)) {
        qInfo() << "AAAAA--static stickers: kept a file outside the sticker folder:" << path;
        return;
    }
    QFile::remove(path);
}
