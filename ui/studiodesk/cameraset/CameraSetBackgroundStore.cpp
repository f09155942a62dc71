/*
 * Loads, saves and edits the lists of user and built-in background pictures and the files behind
 * them. setFolders or openUserFolder has to come first, since loading, copying and deleting work
 * from the folders stored there. loadUserBackgrounds filters the list file and decides whether
 * later saves may write it. Copying in and removing change the picture files and the list in
 * memory, so saveUserBackgrounds has to follow for the list on disk to match.
 */
#include "CameraSetBackgroundStore.h"

#include "VyoConfirmDialog.h"
#include "platform/FileQuarantine.h"
#include "vyocommonlib/vyocommonlib.h"

#include <QCoreApplication>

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
    // String order compares character by character, so "10.png" comes before "2.png"; numbered
    // names need leading zeros to follow their numbers.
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

QString CameraSetBackgroundStore::notPictureNotice()
{
    return QCoreApplication::translate("CameraSetWindow",
                                       "The file is not a picture that can be used as a background.");
}

void CameraSetBackgroundStore::showNotice(QWidget *window, const QString &notice)
{
    VyoConfirmDialog dialog(window, QCoreApplication::translate("CameraSetWindow", "Notice"), notice,
                            VyoConfirmDialog::ConfirmAndCancel, true, QString(), QString(), true, QSize(420, 210));
    dialog.exec();
}

void CameraSetBackgroundStore::setFolders(const QString &userFolder, const QString &ini, const QString &appDir)
{
    m_strVirtualBackgroundDir = userFolder;
    m_strBackgroundIni = ini;
    m_strAppDir = appDir;
}

void CameraSetBackgroundStore::openUserFolder(const QString &cacheDir, const QString &appDir)
{
    // With empty paths, loading finds no user pictures, saving writes nothing and copying in
    // returns CopyFailed, while the built-in pictures still load from appDir.
    if (cacheDir.isEmpty()) {
        qInfo() << "AAAAA--initDependBaseInfo: no user cache folder; no user backgrounds";
        setFolders(QString(), QString(), appDir);
        return;
    }
    const QString folder = cacheDir + QStringLiteral("/virtualbackground");
    // mkpath also succeeds when the folder already exists. A failure is only logged, and the paths
    // are set all the same.
    if (!QDir().mkpath(folder))
        qInfo() << "create virtualbackground folder error";
    setFolders(folder, folder + QStringLiteral("/background.ini"), appDir);
}

void CameraSetBackgroundStore::loadUserBackgrounds()
{
    // The reset comes before the early return, so a missing list counts as empty and writable, and
    // the first save can create it.
    m_userBackgrounds.clear();
    m_iUserBackgroundCount = 0;
    m_bListWritable = true;
    // exists() follows links and is false for one whose target is gone. Without the isSymLink test
    // such a link would pass for a missing list, and the next save would go through it.
    if (m_strBackgroundIni.isEmpty() || !(QFileInfo::exists(m_strBackgroundIni) || QFileInfo(m_strBackgroundIni).isSymLink()))
        return;
    // A link would have the next write land wherever it points.
    const QFileInfo file(m_strBackgroundIni);
    // The size is tested before QSettings parses the file: a list of exactly 1048576 bytes is
    // still read, one byte more sets it aside.
    if (file.isSymLink() || !file.isFile() || file.size() > kMaxListBytes) {
        m_bListWritable = keepUnreadableListAside();
        return;
    }
    QSettings list(m_strBackgroundIni, QSettings::IniFormat);
    list.setIniCodec("UTF-8");
    if (list.status() != QSettings::NoError) {
        m_bListWritable = keepUnreadableListAside();
        return;
    }
    list.beginGroup(QLatin1String(kGroup));
    // The count is the file's word only: it bounds nothing beyond the limit.
    const int count = qBound(0, list.value(QStringLiteral("usercount")).toInt(), kMaxUserPictures);
    QStringList dropped;
    // A usercount of 500 gives 20 rounds; a negative one, or text that is no number, gives none.
    // Gaps do no harm: without image2, image3 is still read.
    for (int i = 0; i < count; ++i) {
        const QString path = list.value(QStringLiteral("image%1").arg(i)).toString();
        if (path.isEmpty())
            continue;
        // A tile may only offer, and its delete button only remove, a
        // picture of the user's own folder.
        if (!QFileInfo(path).isFile() || !UserPictureCopy::liesInside(path, m_strVirtualBackgroundDir)
            || !QImageReader(path).canRead()) {
            // Left-out entries are only logged here. They disappear from the file at the next
            // save, which writes just the pictures held in memory.
            dropped << path;
            continue;
        }
        m_userBackgrounds << path;
    }
    if (!dropped.isEmpty())
        qWarning() << "AAAAA--loadUserBackgrounds: left out" << dropped.size()
                   << "listed entries that are no pictures of the background folder, first:" << dropped.first();
    // Counted from the entries that passed, not from usercount: with 20 listed and 3 left out the
    // count is 17, so three more pictures can be added.
    m_iUserBackgroundCount = m_userBackgrounds.size();
}

// A non-empty answer from the quarantine counts as moved away, which clears the path for a new
// list. After false, m_bListWritable stays down until the next load, so saves leave the file
// alone.
bool CameraSetBackgroundStore::keepUnreadableListAside()
{
    if (!FileQuarantine::keepAsideStamped(m_strBackgroundIni).isEmpty())
        return true;
    qWarning() << "AAAAA--loadUserBackgrounds: the unreadable list stays and is not rewritten:" << m_strBackgroundIni;
    return false;
}

void CameraSetBackgroundStore::saveUserBackgrounds()
{
    // Set before the early return, so the limit check follows the held pictures even when nothing
    // may be written. removeUserBackground does not lower the count itself; a removed picture's
    // place becomes free here.
    m_iUserBackgroundCount = m_userBackgrounds.size();
    if (!m_bListWritable || m_strBackgroundIni.isEmpty())
        return;
    QSettings list(m_strBackgroundIni, QSettings::IniFormat);
    list.setIniCodec("UTF-8");
    // The old group goes first, because writing 3 pictures over a list of 5 would otherwise leave
    // image3 and image4 behind.
    list.remove(QLatin1String(kGroup));
    // QSettings drops the leading slash of a key, so these land in the same group that
    // loadUserBackgrounds reads.
    for (int i = 0; i < m_userBackgrounds.size(); ++i)
        list.setValue(QStringLiteral("/userbackground/image%1").arg(i), m_userBackgrounds.at(i));
    list.setValue(QStringLiteral("/userbackground/usercount"), QString::number(m_iUserBackgroundCount));
    // Writes to disk now, so that the status checked next covers the write itself and not just the
    // values set in memory.
    list.sync();
    if (list.status() != QSettings::NoError)
        qWarning() << "AAAAA--saveUserBackgrounds: the list cannot be written:" << m_strBackgroundIni;
}

void CameraSetBackgroundStore::loadBuiltinBackgrounds()
{
    m_builtinThumbs.clear();
    m_thumbPictures.clear();
    m_builtinBackgrounds = sortedPictures(m_strAppDir + QStringLiteral("/defaultimages/virtualbackground"));
    // Paired by name: one missing picture must not hand every later
    // thumbnail the picture of its neighbour.
    QHash<QString, QString> byName;
    // The key leaves out the extension, so of "a.jpg" and "a.png" in one folder the later in sort
    // order, "a.png", replaces the other.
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

UserPictureCopy::Result CameraSetBackgroundStore::copyInUserPicture(const QString &source, int position,
                                                                    QString *copy)
{
    if (m_strVirtualBackgroundDir.isEmpty())
        return UserPictureCopy::Result::CopyFailed;
    QString target;
    const UserPictureCopy::Result result =
        UserPictureCopy::copyInto(source, m_strVirtualBackgroundDir, position, kMaxUserPictureBytes, target);
    if (result != UserPictureCopy::Result::Copied)
        return result;
    // Each copy goes to the front and moves the earlier pictures back by one, so positions
    // remembered from before no longer fit. Copying a and then b leaves b, a.
    m_userBackgrounds.prepend(target);
    ++m_iUserBackgroundCount;
    if (copy)
        *copy = target;
    return result;
}

QStringList CameraSetBackgroundStore::copyInSelection(const QStringList &files,
                                                      const std::function<void(const QString &)> &notify)
{
    QStringList copies;
    for (int i = 0; i < files.size(); ++i) {
        // Asked again for each file, as only successful copies take a place: with 18 listed and 4
        // good files chosen, two are copied and the third brings the notice.
        if (!canAddUserPicture()) {
            notify(limitNotice());
            break;
        }
        QString copy;
        switch (copyInUserPicture(files.at(i), i, &copy)) {
        case UserPictureCopy::Result::Copied:
            copies << copy;
            break;
        case UserPictureCopy::Result::TooLarge:
            notify(sizeNotice());
            qInfo() << QStringLiteral("the file(%1) size has exceed 5M").arg(files.at(i));
            break;
        case UserPictureCopy::Result::NotPicture:
            notify(notPictureNotice());
            break;
        case UserPictureCopy::Result::CopyFailed:
            break;
        }
    }
    return copies;
}

bool CameraSetBackgroundStore::findEntry(const QString &value, QString &entry) const
{
    // Any part of the path can match, folder names included, and an empty value matches the first
    // path listed. entry is left untouched when nothing matches.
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
    // The entry leaves the list before its file is looked at, so true means that the entry is
    // gone, not that the file was deleted.
    const QString path = m_userBackgrounds.takeAt(position);
    if (path.isEmpty())
        return true;
    if (!UserPictureCopy::liesInside(path, m_strVirtualBackgroundDir)) {
        qWarning() << "AAAAA--removeUserBackground: kept a picture outside the background folder:" << path;
        return true;
    }
    QFile::remove(path);
    return true;
}
