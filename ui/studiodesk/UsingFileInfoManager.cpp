/*
 * Keeps the list of files that sources use, with a stored copy of each picture, and saves the list
 * as JSON in the user's cache folder. The constructor loads the list; adding and removing change
 * it in memory and set a dirty flag, and saveUsingFileInfo writes it when that flag is set.
 * Records are found by their md5 key. Removing a record also deletes what it names on disk, but
 * deleteInsideCache first checks where those paths really lead.
 */
#include "UsingFileInfoManager.h"

#include "studiodesk/scenario/JsonFields.h"
#include "studiodesk/scenario/JsonTextWriter.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "platform/UserJsonFile.h"
#include "vyocommonlib/totalcommon.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Starts with a slash because the cache folder's path is joined to it directly.
const QString kUsingFileName = QStringLiteral("/usingfileinfo.ini");

// The key names have to match those in writeRecord, or a field is lost between one run and the
// next.
UsingFileInfo readRecord(const QJsonObject &object)
{
    UsingFileInfo info;
    info.md5 = JsonFields::text(object, "md5");
    info.name = JsonFields::text(object, "name");
    info.ext = JsonFields::text(object, "ext");
    info.description = JsonFields::text(object, "description");
    info.pageCount = JsonFields::wholeNumber(object, "pageCount");
    info.fileType = JsonFields::wholeNumber(object, "fileType");
    info.contentFolder = JsonFields::text(object, "contentFolder");
    return info;
}

// Keys in ascending order, as QJsonObject keeps them.
void writeRecord(JsonTextWriter &json, const UsingFileInfo &info)
{
    json.beginObject();
    json.key("contentFolder");
    json.value(info.contentFolder);
    json.key("description");
    json.value(info.description);
    json.key("ext");
    json.value(info.ext);
    json.key("fileType");
    json.value(info.fileType);
    json.key("md5");
    json.value(info.md5);
    json.key("name");
    json.value(info.name);
    json.key("pageCount");
    json.value(info.pageCount);
    json.endObject();
}

// Pictures lie one folder per key below this: cache folder, /channelcontent, /key, then the file
// name.
const QString kContentRoot = QStringLiteral("/channelcontent");

// The part of path strictly below folder once links are resolved; empty when
// it is not below (a path that does not exist resolves to nothing).
QString below(const QString &folder, const QString &path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    // The added slash keeps a sibling with the same beginning out: /cache/10 is not below
    // /cache/1. It also leaves out the folder itself.
    if (root.isEmpty() || target.isEmpty() || !target.startsWith(root + QLatin1Char('/')))
        return QString();
    return target.mid(root.size() + 1);
}

// Compares resolved paths, so two spellings or a link to one file count as the same. A missing
// file resolves to nothing and equals no other.
bool sameFile(const QString &first, const QString &second)
{
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

} // namespace

UsingFileInfoManager *UsingFileInfoManager::getInstance()
{
    // Created at the first call and not deleted, so no destructor runs at exit; changes must be
    // saved by calling saveUsingFileInfo.
    static UsingFileInfoManager *const manager = new UsingFileInfoManager(userCacheDirSource());
    return manager;
}

QString UsingFileInfoManager::fileKey(const QString &path, qint64 size)
{
    // Hashes the path and size as text, such as "/a/b.png-120" for 120 bytes, without reading the
    // file.
    return totalcommon::generateMd5(QStringLiteral("%1-%2").arg(path).arg(size));
}

UsingFileInfoManager::UsingFileInfoManager(CacheDirSource cacheDir, QObject *parent)
    : QObject(parent), m_cacheDirSource(std::move(cacheDir))
{
    loadUsingFileInfo();
}

bool UsingFileInfoManager::containsFile(QString md5) const
{
    return indexOf(md5) >= 0;
}

bool UsingFileInfoManager::getUsingFileInfo(QString md5, UsingFileInfo &info) const
{
    const int index = indexOf(md5);
    if (index < 0)
        return false;
    info = m_files.at(index);
    return true;
}

// Returns true also when the key is already listed; the older record then stays as it is and the
// new values are dropped.
bool UsingFileInfoManager::addUsingFileInfo(UsingFileInfo info)
{
    if (!containsFile(info.md5)) {
        m_files.append(info);
        m_bDirty = true;
    }
    return true;
}

bool UsingFileInfoManager::addImageFile(int fileType, QString sourcePath, QString md5, QString ext)
{
    // A listed key is taken as stored already: neither the disk nor the record is touched.
    if (containsFile(md5))
        return true;
    const QString cacheDir = m_cacheDirSource();
    if (cacheDir.isEmpty()) {
        qInfo() << "no user cache folder; picture not stored:" << sourcePath;
        return false;
    }
    // The key becomes a folder name below, so it has to pass this check before it goes into a
    // path.
    if (!ScenarioIds::isContentKey(md5)) {
        qInfo() << "picture key refused for its content folder:" << md5;
        return false;
    }
    const QString folder = cacheDir + kContentRoot + QLatin1Char('/') + md5;
    if (!QDir().mkpath(folder))
        return false;
    const QString target = folder + QLatin1Char('/') + QFileInfo(sourcePath).fileName();
    // The source can already be the stored copy. Without this test the next step would remove the
    // target and with it the source.
    if (!sameFile(sourcePath, target)) {
        // QFile::copy does not overwrite, so an older file of that name has to go first.
        if (QFileInfo(target).isFile())
            QFile::remove(target);
        // A failed copy is accepted when a file still stands at the target, such as an older one
        // that could not be removed.
        if (!QFile::copy(sourcePath, target) && !QFileInfo(target).isFile()) {
            qInfo().noquote() << sourcePath + QStringLiteral(" to ") + target + QStringLiteral("(file copy failed)");
            return false;
        }
    }
    UsingFileInfo info;
    info.md5 = md5;
    info.name = QFileInfo(sourcePath).completeBaseName();
    info.ext = ext;
    info.description = target;
    info.fileType = fileType;
    info.contentFolder = folder;
    // Appended once the file is in place, so a failure above leaves no record behind.
    m_files.append(info);
    m_bDirty = true;
    return true;
}

bool UsingFileInfoManager::removeUsingFile(QString md5)
{
    const int index = indexOf(md5);
    if (index < 0)
        return false;
    // Taken out as a copy, because the paths are still needed after the record has left the list.
    const UsingFileInfo info = m_files.takeAt(index);
    m_bDirty = true;
    // A path that no longer exists cannot be resolved and would be logged as lying outside the
    // cache, so the file and the folder are each tested first. A file that fails to delete does
    // not bring the record back.
    if (QFileInfo(info.description).isFile())
        deleteInsideCache(info.description, false);
    if (!info.contentFolder.isEmpty() && QFileInfo(info.contentFolder).isDir())
        deleteInsideCache(info.contentFolder, true);
    return true;
}

void UsingFileInfoManager::removeFile(QString md5)
{
    removeUsingFile(md5);
}

void UsingFileInfoManager::loadUsingFileInfo()
{
    if (!knowsCacheDir()) {
        qInfo() << "no user cache folder; the files in use start empty";
        return;
    }
    // Runs before the list is read, and needs m_filePath, which knowsCacheDir has just set.
    UserJsonFile::removeSaveLeftovers(m_filePath);
    // The list is always written as an object, so even an empty file is kept aside.
    const std::optional<QJsonObject> root = UserJsonFile::readObject(
        m_filePath, UserJsonFile::KeepBroken | UserJsonFile::KeepEmpty | UserJsonFile::KeepUnreadable);
    if (!root)
        return;
    const QJsonValue files = root->value(QLatin1String("files"));
    if (!files.isArray())
        return;
    const QJsonArray array = files.toArray();
    for (const QJsonValue &element : array) {
        if (element.isObject())
            m_files.append(readRecord(element.toObject()));
    }
}

void UsingFileInfoManager::saveUsingFileInfo()
{
    // Nothing is written when the list has not changed since it was loaded or last saved.
    if (!m_bDirty)
        return;
    // The folder is asked for again here, so a list begun without one can still be saved later.
    // Returning early leaves the dirty flag set.
    if (!knowsCacheDir()) {
        qInfo() << "no user cache folder; the files in use stay in memory";
        return;
    }
    std::string bytes;
    JsonTextWriter json(bytes);
    json.beginObject();
    json.key("files");
    json.beginArray();
    for (const UsingFileInfo &info : qAsConst(m_files))
        writeRecord(json, info);
    json.endArray();
    json.endObject();
    json.finish();
    // The flag is cleared only after a successful write, so a failed save is tried again at the
    // next call.
    if (UserJsonFile::writeLogged(m_filePath, bytes.data(), qint64(bytes.size()), "the files in use"))
        m_bDirty = false;
}

// A linear search by exact, case-sensitive comparison; it returns the first match, or -1 when
// there is none.
int UsingFileInfoManager::indexOf(const QString &md5) const
{
    const int count = m_files.size();
    for (int i = 0; i < count; ++i) {
        if (m_files.at(i).md5 == md5)
            return i;
    }
    return -1;
}

// Fixes the folder and the list's path at the first non-empty answer; later calls do not ask the
// source again. While the answer is empty nothing is kept, so the next call retries.
bool UsingFileInfoManager::knowsCacheDir()
{
    if (!m_filePath.isEmpty())
        return true;
    m_cacheDir = m_cacheDirSource();
    if (m_cacheDir.isEmpty())
        return false;
    m_filePath = m_cacheDir + kUsingFileName;
    return true;
}

bool UsingFileInfoManager::isInsideCacheFolder(const QString &path) const
{
    // False also for a path that does not exist, and for the cache folder itself.
    return !below(cacheFolder(), path).isEmpty();
}

QString UsingFileInfoManager::cacheFolder() const
{
    // Asks the source without storing the answer, which lets the const methods work before
    // knowsCacheDir has succeeded.
    return m_cacheDir.isEmpty() ? m_cacheDirSource() : m_cacheDir;
}

// A record names what it deletes, so a hand-edited one could name the whole
// content root or more: only a source's own folder below the root, or a file
// inside one, is deleted.
void UsingFileInfoManager::deleteInsideCache(const QString &path, bool folder) const
{
    const QString cacheDir = cacheFolder();
    // This test is not covered by the next one: if the content root were a link leading out of the
    // cache, a path could lie below the root and still be outside the cache.
    if (below(cacheDir, path).isEmpty()) {
        qInfo() << "kept a file outside the user cache folder:" << path;
        return;
    }
    const QString inRoot = below(cacheDir + kContentRoot, path);
    // For a stored picture inRoot is "key/photo.png" and for its folder "key". A file needs the
    // slash, so one lying directly in the content root is kept.
    if (inRoot.isEmpty() || (!folder && !inRoot.contains(QLatin1Char('/')))) {
        qInfo() << "kept a file outside a source's own content folder:" << path;
        return;
    }
    if (folder)
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}
