#include "CameraSetBackgroundStore.h"

#include "VyoConfirmDialog.h"
#include "vyocommonlib/vyocommonlib.h"

#include <QCoreApplication>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QSettings>
#include <QVector>

#include <algorithm>

namespace {

const char kGroup[] = "userbackground";

bool isInside(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

} // namespace

QStringList CameraSetBackgroundStore::sortedPictures(const QString &folder)
{
    QVector<QString> found;
    vyocommonlib::getImageFromPath(folder, found, false);
    QStringList pictures;
    for (const QString &path : qAsConst(found)) {
        if (!path.isEmpty())
            pictures << path;
    }
    std::stable_sort(pictures.begin(), pictures.end());
    return pictures;
}

QStringList CameraSetBackgroundStore::dynamicStickers(const QString &appDir)
{
    return sortedPictures(appDir + QStringLiteral("/defaultimages/stickers/dynamicstickers"));
}

QString CameraSetBackgroundStore::limitNotice()
{
    return QCoreApplication::translate("CameraSetWindow", "The loading of background has reached the maximum "
                                                          "limit.Please delete some background before loading again.");
}

QString CameraSetBackgroundStore::sizeNotice()
{
    return QCoreApplication::translate("CameraSetWindow", "The upload background is not allowed to be larger than 5M.");
}

void CameraSetBackgroundStore::showNotice(QWidget *window, const QString &notice)
{
    VyoConfirmDialog dialog(window, QCoreApplication::translate("CameraSetWindow", "Notice"), notice,
                            VyoConfirmDialog::ConfirmAndCancel, true, QString(), QString(), true, QSize(420, 210));
    dialog.exec();
}

void CameraSetBackgroundStore::setFolders(const QString &userFolder, const QString &ini, const QString &appDir)
{
    m_strUserFolder = userFolder;
    m_strIni = ini;
    m_strAppDir = appDir;
}

void CameraSetBackgroundStore::loadUserBackgrounds()
{
    m_userBackgrounds.clear();
    m_iUserBackgroundCount = 0;
    if (m_strIni.isEmpty() || !QFile::exists(m_strIni))
        return;
    QSettings list(m_strIni, QSettings::IniFormat);
    list.setIniCodec("UTF-8");
    list.beginGroup(QLatin1String(kGroup));
    const int count = list.value(QStringLiteral("usercount")).toInt();
    for (int i = 0; i < count; ++i) {
        const QString path = list.value(QStringLiteral("image%1").arg(i)).toString();
        if (path.isEmpty())
            continue;
        // The list can be edited by hand: a tile may only offer, and its
        // delete button only remove, a picture of the user's own folder.
        if (!isInside(path, m_strUserFolder) || !QImageReader(path).canRead()) {
            qWarning() << "AAAAA--loadUserBackgrounds: left out a listed picture:" << path;
            continue;
        }
        m_userBackgrounds << path;
    }
    m_iUserBackgroundCount = m_userBackgrounds.size();
}

void CameraSetBackgroundStore::saveUserBackgrounds()
{
    QSettings list(m_strIni, QSettings::IniFormat);
    list.setIniCodec("UTF-8");
    list.remove(QLatin1String(kGroup));
    for (int i = 0; i < m_userBackgrounds.size(); ++i)
        list.setValue(QStringLiteral("/userbackground/image%1").arg(i), m_userBackgrounds.at(i));
    m_iUserBackgroundCount = m_userBackgrounds.size();
    list.setValue(QStringLiteral("/userbackground/usercount"), QString::number(m_iUserBackgroundCount));
    list.sync();
    if (list.status() != QSettings::NoError)
        qWarning() << "AAAAA--saveUserBackgrounds: the list cannot be written:" << m_strIni;
}

void CameraSetBackgroundStore::loadBuiltinBackgrounds()
{
    m_builtinThumbs.clear();
    m_thumbPictures.clear();
    m_builtinBackgrounds = sortedPictures(m_strAppDir + QStringLiteral("/defaultimages/virtualbackground"));
    // Paired by name: one missing picture must not hand every later
    // thumbnail the picture of its neighbour.
    QHash<QString, QString> byName;
    for (const QString &picture : qAsConst(m_builtinBackgrounds))
        byName.insert(QFileInfo(picture).completeBaseName(), picture);
    for (const QString &thumb : sortedPictures(m_strAppDir + QStringLiteral("/defaultimages/vbthumb"))) {
        const QString picture = byName.value(QFileInfo(thumb).completeBaseName());
        if (picture.isEmpty()) {
            qInfo() << "AAAAA--loadBuiltinBackgrounds: a thumbnail without its picture:" << thumb;
            continue;
        }
        m_builtinThumbs << thumb;
        m_thumbPictures << picture;
    }
}

QString CameraSetBackgroundStore::copyInUserPicture(const QString &source, int position)
{
    const QFileInfo file(source);
    if (file.size() > kMaxUserPictureBytes || m_strUserFolder.isEmpty())
        return QString();
    if (!QImageReader(source).canRead()) {
        qInfo() << "AAAAA--copyInUserPicture: not a picture:" << source;
        return QString();
    }
    const QString target = m_strUserFolder + QStringLiteral("/userImage")
                           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss.zzz"))
                           + QString::number(position) + QLatin1Char('.') + file.suffix();
    if (!QFile::copy(source, target)) {
        qInfo() << source << target << "file copy failed";
        return QString();
    }
    m_userBackgrounds.prepend(target);
    ++m_iUserBackgroundCount;
    return target;
}

bool CameraSetBackgroundStore::findEntry(const QString &value, QString &entry) const
{
    for (const QStringList *list : {&m_userBackgrounds, &m_builtinBackgrounds}) {
        for (const QString &path : *list) {
            if (path.contains(value)) {
                entry = path;
                return true;
            }
        }
    }
    return false;
}

bool CameraSetBackgroundStore::removeUserBackground(int position)
{
    if (position < 0 || position >= m_userBackgrounds.size())
        return false;
    const QString path = m_userBackgrounds.takeAt(position);
    if (path.isEmpty())
        return true;
    if (!isInside(path, m_strUserFolder)) {
        qWarning() << "AAAAA--removeUserBackground: kept a picture outside the background folder:" << path;
        return true;
    }
    QFile::remove(path);
    return true;
}
