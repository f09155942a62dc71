#include "DiskStore.h"

#include "SecretText.h"

#include <QDir>
#include <QFile>

DiskStore::DiskStore(const QString &dataDir) : m_dataDir(dataDir)
{
}

// Keys and file ids are plain hex: safe as path segments of content.
QString DiskStore::newKey()
{
    return QString::fromLatin1(SecretText::randomBytes(16).toHex());
}

QString DiskStore::objectPath(const QString &objectKey) const
{
    const QString dir = m_dataDir + QStringLiteral("/disk");
    QDir().mkpath(dir);
    return dir + '/' + QString::fromLatin1(SecretText::sha256Hex(objectKey.toUtf8())) + QStringLiteral(".object");
}

void DiskStore::addObject(const QString &objectKey, const Object &object)
{
    m_objects.insert(objectKey, object);
}

bool DiskStore::takeObject(quint64 user, const QString &objectKey, Object *object)
{
    const auto found = m_objects.find(objectKey);
    if (found == m_objects.end() || found->owner != user)
        return false;
    *object = *found;
    m_objects.erase(found);
    return true;
}

void DiskStore::removeObjectFile(const QString &objectKey) const
{
    QFile::remove(objectPath(objectKey));
}

QString DiskStore::addFile(const File &file)
{
    const QString fileId = newKey();
    m_files.insert(fileId, file);
    return fileId;
}

DiskStore::File *DiskStore::file(quint64 user, const QString &fileId)
{
    File *found = anyFile(fileId);
    return found && found->owner == user ? found : nullptr;
}

DiskStore::File *DiskStore::anyFile(const QString &fileId)
{
    const auto found = m_files.find(fileId);
    return found == m_files.end() ? nullptr : &found.value();
}

DiskStore::State DiskStore::queryState(File *file)
{
    if (!file->planned || file->state != State::Converting)
        return file->state;
    if (file->pendingPolls > 0) {
        --file->pendingPolls;
        return State::Converting;
    }
    file->state = file->plannedState;
    return file->state;
}

QString DiskStore::contentDir(const QString &fileId) const
{
    return m_dataDir + QStringLiteral("/content/disk/") + fileId;
}

QString DiskStore::contentRootPath(const QString &fileId)
{
    return QStringLiteral("content/disk/%1/").arg(fileId);
}
