/*
 * Keeps the records in two hashes and the bytes on disk, and leaves it to the caller to keep the
 * two in step: taking an object drops only its record, and removeObjectFile drops only its file.
 * An object's key leads to its file by digest, while a file's id is itself the name of its content
 * folder. The file lookups return pointers into the hash, which hold only until a file is added.
 */
#include "DiskStore.h"

#include "SecretText.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <cstring>

DiskStore::DiskStore(const QString &dataDir) : m_dataDir(dataDir)
{
}

// Keys and file ids are plain hex: safe as path segments of content.
QString DiskStore::newKey()
{
    // Sixteen random bytes give 32 hex digits.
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
    // Both cases return false, so the caller cannot tell another user's key from an unknown one.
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
    QString fileId;
    do {
        // The mask keeps the low 53 bits, and setting bit 40 makes the id at least 1099511627776,
        // so it has 13 to 16 digits and is never zero. An id already in use is drawn again.
        quint64 number = 0;
        const QByteArray random = SecretText::randomBytes(sizeof number);
        memcpy(&number, random.constData(), sizeof number);
        // Below 2^53: a page's JSON number holds it exactly.
        fileId = QString::number((number & ((quint64(1) << 53) - 1)) | (quint64(1) << 40));
    } while (m_files.contains(fileId));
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
    // With two pending polls, the first two queries answer Converting and the third settles on the
    // planned state for good.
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

// The client's name, made a plain file name: it only ever names this copy.
static QString storedFileName(const QString &name)
{
    // Separators are replaced first, then a leading dot is covered: "../a\b.txt" becomes
    // ".._a_b.txt" and then "_.._a_b.txt".
    QString plain = name;
    plain.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (plain.startsWith(QLatin1Char('.')))
        plain.prepend(QLatin1Char('_'));
    return plain;
}

void DiskStore::keepOriginal(const QString &fileId, const QString &objectKey)
{
    File *file = anyFile(fileId);
    if (!file)
        return;
    const QString name = storedFileName(file->name);
    const QString dir = contentDir(fileId) + QStringLiteral("/stored");
    QDir().mkpath(dir);
    // After a failed copy the size stays 0 and the download path empty, which callers read as no
    // original kept.
    if (!QFile::copy(objectPath(objectKey), dir + '/' + name))
        return;
    // The size is read from the copy. The path is percent-encoded for use in a URL, "my talk.pdf"
    // becoming "my%20talk.pdf", while the file on disk keeps its plain name.
    file->bytes = QFile(dir + '/' + name).size();
    file->downloadPath = contentRootPath(fileId) + QStringLiteral("stored/")
                         + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QList<QPair<QString, const DiskStore::File *>> DiskStore::files(quint64 user) const
{
    QList<QPair<QString, const File *>> owned;
    for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it) {
        if (it->owner == user)
            owned.append({it.key(), &it.value()});
    }
    return owned;
}
