/*
 * Stores string pairs per account in a JSON file of its own, with a copy in memory. set(), get()
 * and remove() each take the mutex and call load(), which brings in the current account's values
 * if another's are held; the two that change something then write the whole object with save().
 * The private helpers rely on the caller holding the mutex.
 */
#include "PageKeyValueStore.h"

#include "platform/UserFolders.h"
#include "platform/UserJsonFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QtDebug>

PageKeyValueStore::PageKeyValueStore(const QString &kind) : m_kind(kind)
{
}

// Only notes the account; the next access sees that it differs from m_loadedAccount and reads the
// new file.
void PageKeyValueStore::setAccount(const QString &accountId)
{
    QMutexLocker lock(&m_mutex);
    m_account = accountId;
}

// The account goes into the name only as a digest.
QString PageKeyValueStore::filePath() const
{
    // The first 32 of the 64 hex digits, 128 bits of the hash.
    const QByteArray digest = QCryptographicHash::hash(m_account.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return UserFolders::dataDir() + QStringLiteral("/pagedata/%1-%2.json").arg(QString::fromLatin1(digest), m_kind);
}

bool PageKeyValueStore::load()
{
    if (m_account.isEmpty()) {
        qWarning().noquote() << "page" << m_kind << "refused: nobody is signed in";
        return false;
    }
    // Only one account's values are held at a time, so switching back to an earlier account reads
    // its file again.
    if (m_loadedAccount == m_account)
        return true;
    m_values = UserJsonFile::readObject(filePath(), UserJsonFile::KeepBroken).value_or(QJsonObject());
    m_loadedAccount = m_account;
    return true;
}

// Writes to the current account's file, so load() must have succeeded first under the same lock,
// or m_values could belong to another account.
bool PageKeyValueStore::save() const
{
    QDir().mkpath(UserFolders::dataDir() + QStringLiteral("/pagedata"));
    const QByteArray bytes = QJsonDocument(m_values).toJson(QJsonDocument::Compact);
    return UserJsonFile::writeLogged(filePath(), bytes.constData(), bytes.size(), "page data");
}

bool PageKeyValueStore::set(const std::string &key, const std::string &value)
{
    QMutexLocker lock(&m_mutex);
    const QString keyText = QString::fromStdString(key);
    if (keyText.isEmpty() || keyText.size() > MaxKeyChars || value.size() > size_t(MaxValueBytes)) {
        qWarning().noquote() << "page" << m_kind << "refused: a key of" << keyText.size() << "characters or a value of"
                             << value.size() << "bytes is over the limits";
        return false;
    }
    if (!load())
        return false;
    // The change is tried on a copy, so a refusal leaves m_values as it was. The size is taken
    // from the compact JSON that save() writes, so keys, quotes and escapes count too.
    QJsonObject changed = m_values;
    changed.insert(keyText, QString::fromStdString(value));
    if (QJsonDocument(changed).toJson(QJsonDocument::Compact).size() > MaxStoreBytes) {
        qWarning().noquote() << "page" << m_kind << "refused: the store would pass" << MaxStoreBytes << "bytes";
        return false;
    }
    m_values = changed;
    return save();
}

std::string PageKeyValueStore::get(const std::string &key)
{
    QMutexLocker lock(&m_mutex);
    if (!load())
        return std::string();
    // An absent key and a stored empty text both give an empty string.
    return m_values.value(QString::fromStdString(key)).toString().toStdString();
}

bool PageKeyValueStore::remove(const std::string &key)
{
    QMutexLocker lock(&m_mutex);
    const QString keyText = QString::fromStdString(key);
    // Removing an absent key returns false and leaves the file untouched.
    if (!load() || !m_values.contains(keyText))
        return false;
    m_values.remove(keyText);
    return save();
}
