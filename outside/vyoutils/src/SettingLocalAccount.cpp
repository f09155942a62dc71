/*
 * Keeps the list of local accounts in a JSON file and their tokens in the secret store, joined
 * again on reading. Reading parses the file first and then fetches the secrets of each account
 * that stays signed in. Saving goes the other way: it writes the secrets, then the file, and last
 * removes secrets that no saved account refers to any more. One mutex covers a whole read or save,
 * so the file and the secret store are not changed by two threads of this process at once.
 */
#include "SettingLocalAccount.h"

#include "platform/FileQuarantine.h"
#include "platform/SecretStore.h"
#include "platform/UserFolders.h"
#include "platform/UserJsonFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

// Taken by the two public methods, not by the helpers below, which rely on the caller holding it;
// locking it again in a helper would deadlock.
QMutex accountFileMutex;

// The entries that could be used; clean turns false as soon as the file or one of its entries had
// to be rejected, so a partial list can be told from a complete one.
struct StoredList
{
    QVector<UserAccountInfo> accounts;
    bool clean = true;
};

// The secrets of an account that stays signed in sit together in one item,
// "account/<login type>/<user id, or the account name when there is none>":
// the keyring asks the user at most once for them. An account that does not
// stay signed in keeps none there.
QString secretKey(const UserAccountInfo &account)
{
    // With login type 2 and user id "77" the key is "account/2/77". An account that gains a user
    // id later gets a different key, and saving then drops the item under the old one.
    const QString who = account.strUserId.isEmpty() ? account.strAccount : account.strUserId;
    return QStringLiteral("account/%1/%2").arg(account.nLoginType).arg(who);
}

struct SecretField
{
    const char *kind;
    QString UserAccountInfo::*field;
};

// The kind strings are the JSON names inside the stored item, so renaming one makes existing
// secrets read back as empty.
const SecretField secretFields[] = {
    {"access", &UserAccountInfo::strAccessToken},
    {"refresh", &UserAccountInfo::strRefreshToken},
    {"secret", &UserAccountInfo::strLoginSecret},
};

// Fills in the secrets of one account. An account that does not stay signed in succeeds without
// touching the store; an item that is not a JSON object also counts as read and leaves the three
// fields empty.
bool readSecrets(UserAccountInfo &account)
{
    if (!account.bRememberLoginState)
        return true;
    bool ok = false;
    const QString item = SecretStore::instance()->read(secretKey(account), &ok);
    if (!ok) {
        qWarning("stored accounts: the account's secrets could not be read from the secret store");
        return false;
    }
    const QJsonObject secrets = QJsonDocument::fromJson(item.toUtf8()).object();
    // The member access binds first: this is account.*(secret.field), which picks the string the
    // table row points to.
    for (const SecretField &secret : secretFields)
        account.*secret.field = secrets.value(QLatin1String(secret.kind)).toString();
    return true;
}

// Stores only the secrets that are not empty. With none left the whole item is removed, so old
// tokens are not kept beside an account that has lost them.
bool writeSecrets(const UserAccountInfo &account)
{
    QJsonObject secrets;
    for (const SecretField &secret : secretFields) {
        if (!(account.*secret.field).isEmpty())
            secrets.insert(QLatin1String(secret.kind), account.*secret.field);
    }
    if (secrets.isEmpty()) {
        SecretStore::instance()->remove(secretKey(account));
        return true;
    }
    const QString item = QString::fromUtf8(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    if (SecretStore::instance()->write(secretKey(account), item))
        return true;
    qWarning("stored accounts: the account's secrets could not be written to the secret store");
    return false;
}

// A JSON null is neither undefined nor a string, so it is rejected here.
bool isStringOrAbsent(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isUndefined() || value.isString();
}

// Checks the types of all known fields before filling any, so a malformed entry leaves the account
// untouched. Missing fields are accepted and take defaults, such as login type 0 and not staying
// signed in, but a name or a user id must be present.
bool parseEntry(const QJsonValue &value, UserAccountInfo *account)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    const QJsonValue remember = object.value(QLatin1String("rememberLoginState"));
    const QJsonValue loginType = object.value(QLatin1String("loginType"));
    const QJsonValue lastLogin = object.value(QLatin1String("lastLoginTime"));
    if (!isStringOrAbsent(object, "account") || !isStringOrAbsent(object, "userId")
        || !isStringOrAbsent(object, "userName") || !isStringOrAbsent(object, "lastLoginTime")
        || !(remember.isUndefined() || remember.isBool()) || !(loginType.isUndefined() || loginType.isDouble()))
        return false;
    account->strAccount = object.value(QLatin1String("account")).toString();
    account->strUserId = object.value(QLatin1String("userId")).toString();
    account->strUserName = object.value(QLatin1String("userName")).toString();
    account->bRememberLoginState = remember.toBool();
    account->nLoginType = loginType.toInt();
    account->lastLoginTime = QDateTime::fromString(lastLogin.toString(), Qt::ISODateWithMs);
    return !account->strAccount.isEmpty() || !account->strUserId.isEmpty();
}

// Holds no secrets, and leaves the login time out when it is not valid, which parseEntry() accepts
// as absent.
QJsonObject toJson(const UserAccountInfo &account)
{
    QJsonObject object{
        {QStringLiteral("account"), account.strAccount},
        {QStringLiteral("userId"), account.strUserId},
        {QStringLiteral("userName"), account.strUserName},
        {QStringLiteral("rememberLoginState"), account.bRememberLoginState},
        {QStringLiteral("loginType"), account.nLoginType},
    };
    if (account.lastLoginTime.isValid())
        object.insert(QStringLiteral("lastLoginTime"), account.lastLoginTime.toString(Qt::ISODateWithMs));
    return object;
}

// The account list without secrets. A file that cannot be read, or that holds
// anything this code does not understand, is kept aside.
StoredList loadStoredList(const QString &path)
{
    StoredList list;
    const UserJsonFile::ReadResult stored = UserJsonFile::read(path, UserJsonFile::KeepUnreadable);
    // A missing file is the normal first start: an empty list that still counts as clean.
    if (stored.status == UserJsonFile::Status::Missing)
        return list;
    if (stored.status == UserJsonFile::Status::Unreadable) {
        qWarning("stored accounts: %s cannot be read", qPrintable(path));
        list.clean = false;
        return list;
    }
    const QJsonValue entries = stored.document.object().value(QLatin1String("accounts"));
    const bool parsed = stored.status == UserJsonFile::Status::Ok;
    if (!parsed || !entries.isArray()) {
        qWarning("stored accounts: %s is not an account list (%s)", qPrintable(path),
                 qPrintable(parsed ? QStringLiteral("no \"accounts\" array") : stored.errorString));
        list.clean = false;
        FileQuarantine::keepAside(path);
        return list;
    }
    const QJsonArray array = entries.toArray();
    // One bad entry costs only itself: the others are still returned, and the file is kept aside
    // once after the loop.
    for (int i = 0; i < array.size(); ++i) {
        UserAccountInfo account;
        if (parseEntry(array.at(i), &account)) {
            list.accounts.append(account);
            continue;
        }
        qWarning("stored accounts: entry %d of %s is malformed and skipped", i, qPrintable(path));
        list.clean = false;
    }
    if (!list.clean)
        FileQuarantine::keepAside(path);
    return list;
}

} // namespace

QString SettingLocalAccount::accountFilePath()
{
    return UserFolders::dataDir() + QStringLiteral("/accounts.json");
}

bool SettingLocalAccount::readLocalAccount(QVector<UserAccountInfo> &accounts)
{
    QMutexLocker locker(&accountFileMutex);
    StoredList list = loadStoredList(accountFilePath());
    bool ok = list.clean;
    // readSecrets() stands on the left of && so that it runs for every account, even after an
    // earlier one failed.
    for (UserAccountInfo &account : list.accounts)
        ok = readSecrets(account) && ok;
    accounts = list.accounts;
    return ok;
}

bool SettingLocalAccount::saveLocalAccount(const QVector<UserAccountInfo> &accounts, bool *secretsLeft)
{
    if (secretsLeft)
        *secretsLeft = false;
    QMutexLocker locker(&accountFileMutex);
    const QString path = accountFilePath();
    // The old list must be read before the file is overwritten, because it alone tells which
    // secrets may have to be forgotten.
    const StoredList previous = loadStoredList(path);

    bool ok = true;
    QJsonArray array;
    QSet<QString> keptSecrets;
    for (const UserAccountInfo &account : accounts) {
        if (account.strAccount.isEmpty() && account.strUserId.isEmpty()) {
            qWarning("stored accounts: an account without name or user id is not stored");
            ok = false;
            continue;
        }
        // The key is kept even when writing the secrets failed, so the clean-up below does not
        // delete what the store still holds for this account.
        if (account.bRememberLoginState) {
            ok = writeSecrets(account) && ok;
            keptSecrets.insert(secretKey(account));
        }
        array.append(toJson(account));
    }

    // Leaving here or on a failed write skips the clean-up, so accounts still listed in the old
    // file keep their secrets.
    if (!UserFolders::ensure(UserFolders::dataDir()))
        return false;
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("accounts"), array}}).toJson();
    QString error;
    if (!UserJsonFile::write(path, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error)) {
        qWarning("stored accounts: %s cannot be written: %s", qPrintable(path), qPrintable(error));
        return false;
    }

    // Only an account that stayed signed in has secrets there to forget.
    for (const UserAccountInfo &old : previous.accounts) {
        // An account that was dropped, or that no longer stays signed in, has no key in
        // keptSecrets and so loses its item.
        if (!old.bRememberLoginState || keptSecrets.contains(secretKey(old)))
            continue;
        if (!SecretStore::instance()->remove(secretKey(old)) && secretsLeft) {
            qWarning("stored accounts: the secret store kept the secrets of an account it was asked to forget");
            *secretsLeft = true;
        }
    }
    return ok;
}
