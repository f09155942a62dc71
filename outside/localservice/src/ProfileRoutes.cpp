/*
 * Handles the POST routes through which signed-in users change their own details. The text routes
 * share changeText(), steered by a TextRow with the body key, account field, check and refusals;
 * the avatar goes through changeAvatar(), which also manages picture files. Both identify the user
 * by access token before looking at the body, check the value and pass it to
 * AccountStore::setProfileField(), whose outcome decides the answer.
 */
#include "ProfileRoutes.h"

#include "RouteTable.h"
#include "SecretText.h"
#include "ServiceCode.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>

namespace {

// Used for both the folder on disk and the address in avatarUrl(), which must agree.
const QString kAvatarFolder = QStringLiteral("avatar");
const int kMaxEmailLocalChars = 64;

// Control, format (direction overrides among them) and separator characters
// never belong in a name, an address or a number.
bool hasHiddenCharacters(const QString &text)
{
    for (const QChar c : text) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            break;
        }
    }
    return false;
}

HttpResponse profileNoAccess()
{
    return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
}

HttpResponse profileStoreFailure()
{
    return HttpResponse::failure(500, CodeStoreFailed, QStringLiteral("cannot store the change"));
}

} // namespace

// One changeable text: its route, its body key and answer key, its check and
// the refusals of its form and of a value another account holds.
struct ProfileRoutes::TextRow
{
    const char *path;
    const char *key;
    AccountStore::ProfileField field;
    // Returns the text to store, which may differ from the text given; empty means refused.
    QString (*check)(const QString &);
    int badCode;
    const char *badText;
    int takenCode;
    const char *takenText;
};

ProfileRoutes::ProfileRoutes(const QString &dataDir, AccountStore *accounts, std::function<QString()> origin)
    : m_avatarDir(dataDir + QStringLiteral("/content/") + kAvatarFolder)
    , m_accounts(accounts)
    , m_origin(std::move(origin))
{
}

void ProfileRoutes::addRoutes(RouteTable *routes)
{
    // Static because the route handlers keep a reference to their row long after this method has
    // returned.
    static const TextRow rows[] = {
        {"/api/v1/account/user/nickname", "nickName", AccountStore::ProfileField::NickName, &checkedNickName,
         CodeBadNickName, "a nickname has 1 to 32 characters and no control characters", 0, nullptr},
        {"/api/v1/account/user/email", "email", AccountStore::ProfileField::Email, &checkedEmail, CodeBadEmail,
         "not an e-mail address", CodeEmailTaken, "the e-mail address belongs to another account"},
        {"/api/v1/account/user/mobile", "mobile", AccountStore::ProfileField::Telephone, &checkedTelephone,
         CodeBadPhone, "a phone number is 5 to 15 digits, with an optional leading +", CodePhoneTaken,
         "the phone number belongs to another account"},
    };
    for (const TextRow &row : rows) {
        routes->add("POST", QLatin1String(row.path),
                    [this, &row](const HttpRequest &request) { return changeText(request, row); });
    }
    routes->add("POST", QStringLiteral("/api/v1/account/user/avatar"),
                [this](const HttpRequest &request) { return changeAvatar(request); });
}

QString ProfileRoutes::avatarUrl(const AccountStore::Account &account) const
{
    if (account.avatar.isEmpty())
        return QString();
    return QStringLiteral("%1/content/%2/%3").arg(m_origin(), kAvatarFolder, account.avatar);
}

QString ProfileRoutes::checkedNickName(const QString &text)
{
    // Trimmed before counting, so " Ann " is stored as "Ann" and counts 3, and a name of blanks
    // alone is refused as empty.
    const QString name = text.trimmed();
    const int characters = name.toUcs4().size();
    if (characters < 1 || characters > MaxNickNameChars || hasHiddenCharacters(name))
        return QString();
    return name;
}

QString ProfileRoutes::checkedEmail(const QString &text)
{
    const QString email = text.trimmed();
    // The index of the @ equals the number of characters before it: 64 passes, 65 is refused.
    if (!AccountStore::isPlausibleEmail(email) || hasHiddenCharacters(email)
        || email.indexOf(QLatin1Char('@')) > kMaxEmailLocalChars)
        return QString();
    return email;
}

QString ProfileRoutes::checkedTelephone(const QString &text)
{
    // The pattern becomes ^\+?[0-9]{5,15}$, so the plus is not counted: "+12345" passes, "1234"
    // does not. Spaces or dashes between digits are refused, not removed.
    static const QRegularExpression number(QStringLiteral("^\\+?[0-9]{%1,%2}$").arg(MinPhoneDigits).arg(MaxPhoneDigits));
    const QString telephone = text.trimmed();
    return number.match(telephone).hasMatch() ? telephone : QString();
}

bool ProfileRoutes::pngSize(const QByteArray &bytes, int *width, int *height)
{
    // The signature, then the IHDR chunk: length 13, type, width, height.
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // 33 bytes are the signature (8), the chunk's length (4), type (4), data (13) and checksum
    // (4). The size is tested first, which keeps the reads up to offset 23 inside the buffer.
    if (bytes.size() < 33 || !bytes.startsWith(signature) || bytes.mid(12, 4) != "IHDR"
        || qFromBigEndian<quint32>(bytes.constData() + 8) != 13)
        return false;
    const quint32 w = qFromBigEndian<quint32>(bytes.constData() + 16);
    const quint32 h = qFromBigEndian<quint32>(bytes.constData() + 20);
    // The upper bound lets both values fit an int without turning negative. The outputs are
    // written only on success.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff)
        return false;
    *width = int(w);
    *height = int(h);
    return true;
}

HttpResponse ProfileRoutes::changeText(const HttpRequest &request, const TextRow &row)
{
    const quint64 user = m_accounts->userForAccessToken(request.header("x-ocuvi-access-token"));
    if (user == 0)
        return profileNoAccess();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
    // Text that does not parse gives an empty object, so reading the key before testing parseError
    // does no harm.
    const QJsonValue given = document.object().value(QLatin1String(row.key));
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || !given.isString())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"%1\": text}").arg(row.key));
    const QString value = row.check(given.toString());
    if (value.isEmpty())
        return HttpResponse::failure(400, row.badCode, QLatin1String(row.badText));
    switch (m_accounts->setProfileField(user, row.field, value)) {
    case AccountStore::ProfileOutcome::Changed:
        // Answers with the text as stored, so the client sees the trimmed form.
        return HttpResponse::ok(QJsonObject{{QLatin1String(row.key), value}});
    case AccountStore::ProfileOutcome::Taken:
        return HttpResponse::failure(409, row.takenCode, QLatin1String(row.takenText));
    case AccountStore::ProfileOutcome::NoAccount:
        return profileNoAccess();
    case AccountStore::ProfileOutcome::StoreFailed:
        break;
    }
    return profileStoreFailure();
}

// The picture is checked by its header only and kept as it came: it is
// served to pictures' readers, which bound their own decoding.
HttpResponse ProfileRoutes::changeAvatar(const HttpRequest &request)
{
    const quint64 user = m_accounts->userForAccessToken(request.header("x-ocuvi-access-token"));
    if (user == 0)
        return profileNoAccess();
    int width = 0;
    int height = 0;
    if (!pngSize(request.body, &width, &height) || width > MaxAvatarSide || height > MaxAvatarSide)
        return HttpResponse::failure(400, CodeBadAvatar,
                                     QStringLiteral("the avatar must be a PNG picture of at most %1 x %1 pixels")
                                         .arg(MaxAvatarSide));
    QDir().mkpath(m_avatarDir);
    // 16 random bytes give 32 hex digits. A fresh name per upload leaves the current picture
    // untouched until the account points to the new one.
    const QString name = QString::fromLatin1(SecretText::randomBytes(16).toHex()) + QStringLiteral(".png");
    QSaveFile file(m_avatarDir + QLatin1Char('/') + name);
    // The file is complete on disk before the account names it, so an account never refers to a
    // picture still being written.
    if (!file.open(QIODevice::WriteOnly) || file.write(request.body) != request.body.size() || !file.commit())
        return profileStoreFailure();
    QString previous;
    const AccountStore::ProfileOutcome outcome =
        m_accounts->setProfileField(user, AccountStore::ProfileField::Avatar, name, &previous);
    // The account still has its old avatar here, so the new file would be left without an owner.
    if (outcome != AccountStore::ProfileOutcome::Changed) {
        QFile::remove(m_avatarDir + QLatin1Char('/') + name);
        return outcome == AccountStore::ProfileOutcome::NoAccount ? profileNoAccess() : profileStoreFailure();
    }
    // The old picture goes only after the switch has been stored. A failed removal does not fail
    // the request.
    if (!previous.isEmpty())
        QFile::remove(m_avatarDir + QLatin1Char('/') + previous);
    // avatarUrl() reads only the avatar name, so an otherwise blank account is enough.
    AccountStore::Account account;
    account.avatar = name;
    return HttpResponse::ok(QJsonObject{{QStringLiteral("avatarUrl"), avatarUrl(account)}});
}
