#include "AccountStore.h"

#include "SecretText.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QSaveFile>
#include <QtDebug>

namespace {

const QString kFileName = QStringLiteral("accounts.json");
const int kFormat = 1;

QString isoText(const QDateTime &when)
{
    return when.toUTC().toString(Qt::ISODateWithMs);
}

QByteArray derive(const QString &password, const QByteArray &saltHex, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                              QByteArray::fromHex(saltHex), iterations, 32).toHex();
}

bool isHex(const QByteArray &text)
{
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return !text.isEmpty();
}

QJsonObject sessionToJson(const AccountStore::Session &session)
{
    return {{QStringLiteral("refreshHash"), QString::fromLatin1(session.refreshHash)},
            {QStringLiteral("stayUntil"), isoText(session.stayUntil)},
            {QStringLiteral("expireAt"), isoText(session.expireAt)}};
}

bool sessionFromJson(const QJsonValue &value, AccountStore::Session *session)
{
    const QJsonObject object = value.toObject();
    session->refreshHash = object.value(QStringLiteral("refreshHash")).toString().toLatin1();
    session->stayUntil = QDateTime::fromString(object.value(QStringLiteral("stayUntil")).toString(), Qt::ISODateWithMs);
    session->expireAt = QDateTime::fromString(object.value(QStringLiteral("expireAt")).toString(), Qt::ISODateWithMs);
    return isHex(session->refreshHash) && session->stayUntil.isValid() && session->expireAt.isValid();
}

QJsonObject accountToJson(const AccountStore::Account &account)
{
    QJsonArray sessions;
    for (const AccountStore::Session &session : account.sessions)
        sessions.append(sessionToJson(session));
    const QJsonObject password{{QStringLiteral("scheme"), QStringLiteral("pbkdf2-sha256")},
                               {QStringLiteral("iterations"), account.iterations},
                               {QStringLiteral("salt"), QString::fromLatin1(account.salt)},
                               {QStringLiteral("hash"), QString::fromLatin1(account.passwordHash)}};
    return {{QStringLiteral("userId"), double(account.userId)},
            {QStringLiteral("userName"), account.userName},
            {QStringLiteral("email"), account.email},
            {QStringLiteral("telephone"), account.telephone},
            {QStringLiteral("studioAccountId"), account.studioAccountId},
            {QStringLiteral("vendorAccountId"), account.vendorAccountId},
            {QStringLiteral("avatar"), account.avatar},
            {QStringLiteral("password"), password},
            {QStringLiteral("sessions"), sessions}};
}

bool isStringField(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).isString();
}

bool accountFromJson(const QJsonValue &value, AccountStore::Account *account)
{
    const QJsonObject object = value.toObject();
    for (const char *key : {"userName", "email", "telephone", "studioAccountId", "vendorAccountId"}) {
        if (!isStringField(object, key))
            return false;
    }
    const double userId = object.value(QStringLiteral("userId")).toDouble(-1);
    const QJsonObject password = object.value(QStringLiteral("password")).toObject();
    account->userId = userId > 0 ? quint64(userId) : 0;
    account->userName = object.value(QStringLiteral("userName")).toString();
    account->email = object.value(QStringLiteral("email")).toString();
    account->telephone = object.value(QStringLiteral("telephone")).toString();
    account->studioAccountId = object.value(QStringLiteral("studioAccountId")).toString();
    account->vendorAccountId = object.value(QStringLiteral("vendorAccountId")).toString();
    // Files written before avatars existed have none; a name that leaves the
    // avatar folder is dropped.
    const QString avatar = object.value(QStringLiteral("avatar")).toString();
    if (!avatar.contains(QLatin1Char('/')) && !avatar.contains(QLatin1Char('\\')) && !avatar.startsWith(QLatin1Char('.')))
        account->avatar = avatar;
    account->iterations = password.value(QStringLiteral("iterations")).toInt();
    account->salt = password.value(QStringLiteral("salt")).toString().toLatin1();
    account->passwordHash = password.value(QStringLiteral("hash")).toString().toLatin1();
    if (account->userId == 0 || double(account->userId) != userId || account->email.isEmpty()
        || password.value(QStringLiteral("scheme")).toString() != QLatin1String("pbkdf2-sha256")
        || account->iterations <= 0 || !isHex(account->salt) || !isHex(account->passwordHash))
        return false;
    const QJsonValue sessions = object.value(QStringLiteral("sessions"));
    if (!sessions.isArray())
        return false;
    for (const QJsonValue &entry : sessions.toArray()) {
        AccountStore::Session session;
        if (!sessionFromJson(entry, &session))
            return false;
        account->sessions.append(session);
    }
    return true;
}

QString userNameOf(const QString &email)
{
    return email.left(email.indexOf('@'));
}

QString accountIdText(const char *prefix)
{
    return QLatin1String(prefix) + QString::fromLatin1(SecretText::randomBytes(8).toHex());
}

} // namespace

bool AccountStore::isPlausibleEmail(const QString &email)
{
    const int at = email.indexOf('@');
    if (at <= 0 || at != email.lastIndexOf('@') || at == email.size() - 1 || email.size() > 254)
        return false;
    for (const QChar c : email) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

AccountStore::AccountStore(const QString &dataDir)
    : m_dataDir(dataDir)
{
    load();
}

QString AccountStore::filePath() const
{
    return m_dataDir + '/' + kFileName;
}

bool AccountStore::addAccount(const QString &rawEmail, const QString &password, quint64 *userId, QString *error)
{
    const QString email = rawEmail.trimmed();
    if (!isPlausibleEmail(email)) {
        *error = QStringLiteral("not an e-mail address: %1").arg(email);
        return false;
    }
    if (password.isEmpty() || password.size() > 1024) {
        *error = QStringLiteral("the password must have 1 to 1024 characters");
        return false;
    }
    reloadIfChanged();
    Account *account = findByLogin(email);
    if (!account) {
        Account created;
        created.userId = m_nextUserId++;
        created.userName = userNameOf(email);
        created.email = email;
        created.studioAccountId = accountIdText("S");
        created.vendorAccountId = accountIdText("V");
        m_accounts.append(created);
        account = &m_accounts.last();
    }
    setPassword(account, password);
    account->sessions.clear();
    *userId = account->userId;
    return save(error);
}

AccountStore::PasswordCheck AccountStore::passwordCheckFor(const QString &login)
{
    reloadIfChanged();
    PasswordCheck check;
    // A random salt for a missing account: the same work, so the answer time tells nothing.
    check.salt = SecretText::randomBytes(16).toHex();
    const Account *account = findByLogin(login.trimmed());
    if (!account)
        return check;
    if (account->iterations > MaxPasswordIterations) {
        qWarning().noquote() << "account" << account->userId << "asks for" << account->iterations
                             << "password rounds, more than" << MaxPasswordIterations << "; sign-in refused";
        return check;
    }
    check.userId = account->userId;
    check.salt = account->salt;
    check.passwordHash = account->passwordHash;
    check.iterations = account->iterations;
    return check;
}

bool AccountStore::checkPassword(const PasswordCheck &check, const QString &password)
{
    const QByteArray digest = derive(password, check.salt, check.iterations);
    return check.userId != 0 && SecretText::constantTimeEquals(digest, check.passwordHash);
}

AccountStore::Outcome AccountStore::grantLogin(const PasswordCheck &check, Grant *grant)
{
    reloadIfChanged();
    const auto found = std::find_if(m_accounts.begin(), m_accounts.end(),
                                    [&check](const Account &a) { return a.userId == check.userId; });
    if (check.userId == 0 || found == m_accounts.end() || found->salt != check.salt
        || found->passwordHash != check.passwordHash)
        return Outcome::Refused;
    Account *account = &*found;
    pruneSessions(account);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Session session{QByteArray(), now.addSecs(StaySignedInSeconds), now.addSecs(RefreshTokenSeconds)};
    issue(*account, session, SecretText::randomToken(), grant);
    account->sessions.append(Session{SecretText::sha256Hex(grant->refreshToken.toLatin1()), session.stayUntil, session.expireAt});
    grant->loginSecret = SecretText::randomToken();
    return save() ? Outcome::Granted : Outcome::StoreFailed;
}

AccountStore::Outcome AccountStore::refresh(const QString &refreshToken, Grant *grant)
{
    reloadIfChanged();
    const QByteArray hash = SecretText::sha256Hex(refreshToken.toLatin1());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (Account &account : m_accounts) {
        for (int i = 0; i < account.sessions.size(); ++i) {
            Session &session = account.sessions[i];
            if (!SecretText::constantTimeEquals(session.refreshHash, hash))
                continue;
            if (session.expireAt <= now)
                return Outcome::Refused;
            issue(account, session, SecretText::randomToken(), grant);
            session.refreshHash = SecretText::sha256Hex(grant->refreshToken.toLatin1());
            return save() ? Outcome::Granted : Outcome::StoreFailed;
        }
    }
    return Outcome::Refused;
}

quint64 AccountStore::userForAccessToken(const QByteArray &accessToken) const
{
    if (accessToken.isEmpty())
        return 0;
    const AccessGrant found = m_accessTokens.value(SecretText::sha256Hex(accessToken));
    return found.expireAt > QDateTime::currentDateTimeUtc() ? found.userId : 0;
}

bool AccountStore::accountForAccessToken(const QByteArray &accessToken, Account *account)
{
    const quint64 user = userForAccessToken(accessToken);
    if (user == 0)
        return false;
    reloadIfChanged();
    for (const Account &candidate : qAsConst(m_accounts)) {
        if (candidate.userId == user) {
            *account = candidate;
            return true;
        }
    }
    return false;
}

AccountStore::Outcome AccountStore::logout(const QByteArray &accessToken, const QString &refreshToken)
{
    const quint64 user = userForAccessToken(accessToken);
    if (user == 0)
        return Outcome::Refused;
    m_accessTokens.remove(SecretText::sha256Hex(accessToken));
    reloadIfChanged();
    const QByteArray hash = SecretText::sha256Hex(refreshToken.toLatin1());
    for (Account &account : m_accounts) {
        if (account.userId != user)
            continue;
        const auto ended = std::remove_if(account.sessions.begin(), account.sessions.end(),
                                          [&](const Session &session) { return SecretText::constantTimeEquals(session.refreshHash, hash); });
        if (ended == account.sessions.end())
            return Outcome::Granted;
        account.sessions.erase(ended, account.sessions.end());
        return save() ? Outcome::Granted : Outcome::StoreFailed;
    }
    return Outcome::Granted;
}

AccountStore::ProfileOutcome AccountStore::setProfileField(quint64 userId, ProfileField field, const QString &value,
                                                           QString *previous)
{
    reloadIfChanged();
    Account *own = nullptr;
    for (Account &account : m_accounts) {
        if (account.userId == userId)
            own = &account;
    }
    if (!own)
        return ProfileOutcome::NoAccount;
    const bool signInName = field == ProfileField::Email || field == ProfileField::Telephone;
    Account *holder = signInName ? findByLogin(value) : nullptr;
    if (holder && holder != own)
        return ProfileOutcome::Taken;
    QString *target = nullptr;
    switch (field) {
    case ProfileField::NickName:
        target = &own->userName;
        break;
    case ProfileField::Email:
        target = &own->email;
        break;
    case ProfileField::Telephone:
        target = &own->telephone;
        break;
    case ProfileField::Avatar:
        target = &own->avatar;
        break;
    }
    if (previous)
        *previous = *target;
    const QString before = *target;
    *target = value;
    if (save())
        return ProfileOutcome::Changed;
    *target = before;
    return ProfileOutcome::StoreFailed;
}

void AccountStore::issue(const Account &account, const Session &session, const QString &refreshToken, Grant *grant)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto it = m_accessTokens.begin(); it != m_accessTokens.end();)
        it = it->expireAt <= now ? m_accessTokens.erase(it) : std::next(it);
    grant->account = account;
    grant->accessToken = SecretText::randomToken();
    grant->refreshToken = refreshToken;
    grant->expireAt = now.addSecs(AccessTokenSeconds);
    grant->remain = now.secsTo(session.stayUntil);
    m_accessTokens.insert(SecretText::sha256Hex(grant->accessToken.toLatin1()), AccessGrant{account.userId, grant->expireAt});
}

AccountStore::Account *AccountStore::findByLogin(const QString &login)
{
    if (login.isEmpty())
        return nullptr;
    for (Account &account : m_accounts) {
        if (account.email.compare(login, Qt::CaseInsensitive) == 0 || account.telephone == login)
            return &account;
    }
    return nullptr;
}

void AccountStore::setPassword(Account *account, const QString &password)
{
    account->salt = SecretText::randomBytes(16).toHex();
    account->iterations = PasswordIterations;
    account->passwordHash = derive(password, account->salt, account->iterations);
}

void AccountStore::pruneSessions(Account *account)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVector<Session> &sessions = account->sessions;
    sessions.erase(std::remove_if(sessions.begin(), sessions.end(),
                                  [&now](const Session &s) { return s.expireAt <= now; }),
                   sessions.end());
    while (sessions.size() >= MaxSessionsPerAccount)
        sessions.removeFirst();
}

QString AccountStore::fileStamp() const
{
    const QFileInfo info(filePath());
    if (!info.exists())
        return QString();
    return QString::number(info.lastModified().toMSecsSinceEpoch()) + '/' + QString::number(info.size());
}

void AccountStore::reloadIfChanged()
{
    if (fileStamp() != m_stamp)
        load();
}

void AccountStore::load()
{
    m_accounts.clear();
    m_nextUserId = 10001;
    m_brokenFileInPlace = false;
    QFile file(filePath());
    if (!file.exists()) {
        m_stamp.clear();
        return;
    }
    if (!file.open(QIODevice::ReadOnly) || !parse(file.readAll())) {
        qWarning().noquote() << "The accounts file" << filePath() << "does not parse; starting with no accounts";
        file.close();
        m_accounts.clear();
        m_nextUserId = 10001;
        keepAside();
    }
    m_stamp = fileStamp();
}

bool AccountStore::parse(const QByteArray &content)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    const QJsonObject root = document.object();
    if (parseError.error != QJsonParseError::NoError || !document.isObject()
        || root.value(QStringLiteral("format")).toInt() != kFormat || !root.value(QStringLiteral("accounts")).isArray())
        return false;
    for (const QJsonValue &entry : root.value(QStringLiteral("accounts")).toArray()) {
        Account account;
        if (!accountFromJson(entry, &account))
            return false;
        m_accounts.append(account);
        m_nextUserId = qMax(m_nextUserId, account.userId + 1);
    }
    return true;
}

bool AccountStore::save(QString *error)
{
    if (m_brokenFileInPlace) {
        const QString reason = QStringLiteral("the broken accounts file %1 could not be kept aside; not overwriting it")
                                   .arg(filePath());
        qWarning().noquote() << reason;
        if (error)
            *error = reason;
        return false;
    }
    QDir().mkpath(m_dataDir);
    QFile::setPermissions(m_dataDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QJsonArray accounts;
    for (const Account &account : qAsConst(m_accounts))
        accounts.append(accountToJson(account));
    const QJsonObject root{{QStringLiteral("format"), kFormat}, {QStringLiteral("accounts"), accounts}};
    QSaveFile file(filePath());
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
                         && file.write(QJsonDocument(root).toJson()) >= 0
                         && file.commit();
    if (!written) {
        const QString reason = QStringLiteral("cannot write %1: %2").arg(filePath(), file.errorString());
        qWarning().noquote() << reason;
        if (error)
            *error = reason;
        return false;
    }
    m_stamp = fileStamp();
    return true;
}

void AccountStore::keepAside()
{
    QString target = filePath() + QStringLiteral(".broken");
    for (int n = 1; QFile::exists(target); ++n)
        target = filePath() + QStringLiteral(".broken.%1").arg(n);
    m_brokenFileInPlace = !QFile::rename(filePath(), target);
    if (m_brokenFileInPlace)
        qWarning().noquote() << "Could not keep the broken accounts file aside as" << target;
    else
        qWarning().noquote() << "Kept the broken accounts file as" << target;
}
