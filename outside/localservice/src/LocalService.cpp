#include "LocalService.h"

#include "AvatarRoutes.h"
#include "PlatformLogoRoutes.h"
#include "ClientLivePage.h"
#include "HelpPages.h"
#include "SecretText.h"
#include "ServiceCode.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kUpgradeFile = QStringLiteral("upgrade.json");
const qint64 kMaxUpgradeFileBytes = 1024 * 1024;

// The body as a JSON object holding non-empty texts under every key.
bool readTexts(const QByteArray &body, const QStringList &keys, QHash<QString, QString> *texts)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return false;
    for (const QString &key : keys) {
        const QString value = document.object().value(key).toString();
        if (value.isEmpty())
            return false;
        texts->insert(key, value);
    }
    return true;
}

QJsonObject tokenData(const AccountStore::Grant &grant)
{
    return {{QStringLiteral("accessToken"), grant.accessToken},
            {QStringLiteral("refreshToken"), grant.refreshToken},
            {QStringLiteral("expiresIn"), AccountStore::AccessTokenSeconds},
            {QStringLiteral("expireAt"), grant.expireAt.toString(Qt::ISODateWithMs)}};
}

HttpResponse grantFailure(AccountStore::Outcome outcome, int refusedCode, const QString &refusedText)
{
    if (outcome == AccountStore::Outcome::StoreFailed)
        return HttpResponse::failure(500, CodeStoreFailed, QStringLiteral("cannot store the session"));
    return HttpResponse::failure(401, refusedCode, refusedText);
}

// Reads <data>/upgrade.json; false when it exists but is not a valid list.
bool readUpgradeFile(const QString &path, QJsonObject *entry)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxUpgradeFileBytes)
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonObject object = document.object();
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return false;
    for (const char *key : {"version", "url", "info", "lowestVersion"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isString() && !value.isUndefined())
            return false;
        entry->insert(QLatin1String(key), value.toString());
    }
    return !entry->value(QStringLiteral("version")).toString().isEmpty();
}

// A whole decimal of at most 18 digits; -1 otherwise.
qint64 rangeNumber(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > 18)
        return -1;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
    }
    return text.toLongLong();
}

// One range of "bytes=a-b", "bytes=a-" or "bytes=-n" over a file of size
// bytes; false for any other form (the whole file is sent). A range that
// lies past the end comes back with first > last (416).
bool parseByteRange(const QByteArray &header, qint64 size, qint64 *first, qint64 *last)
{
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes=") || value.contains(','))
        return false;
    const QByteArray spec = value.mid(6).trimmed();
    const int dash = spec.indexOf('-');
    if (dash < 0)
        return false;
    const qint64 from = dash == 0 ? -1 : rangeNumber(spec.left(dash));
    const qint64 to = dash == spec.size() - 1 ? -1 : rangeNumber(spec.mid(dash + 1));
    if ((dash > 0 && from < 0) || (dash < spec.size() - 1 && to < 0) || (from < 0 && to < 0))
        return false;
    if (from < 0) {
        *first = to == 0 || size == 0 ? 1 : qMax<qint64>(0, size - to);
        *last = to == 0 || size == 0 ? 0 : size - 1;
        return true;
    }
    if (to >= 0 && to < from)
        return false;
    *first = from;
    *last = from >= size ? from - 1 : (to < 0 ? size - 1 : qMin(to, size - 1));
    return true;
}

} // namespace

LocalService::LocalService(const QString &dataDir, bool testControl, QObject *parent)
    : QObject(parent),
      m_dataDir(dataDir),
      m_accounts(dataDir),
      m_liveChannels(dataDir),
      m_liveAuth(dataDir, &m_accounts, &m_liveChannels,
                 [this] { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()); }),
      m_teams(dataDir, [this](const QByteArray &accessToken) { return m_accounts.userForAccessToken(accessToken); },
              [this](const QString &teamId, const QString &spaceId) { return storedBytes(teamId, spaceId); }),
      m_newcomer(
          dataDir, [this](const QByteArray &accessToken) { return m_accounts.userForAccessToken(accessToken); },
          [this] { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()); }),
      m_control(testControl ? std::make_unique<TestControl>() : nullptr),
      m_storage(dataDir, &m_accounts, m_control.get()),
      m_videoPages(dataDir, &m_clientTokens, &m_storage.store()),
      m_disk(dataDir, &m_accounts, m_control.get()),
      m_speech(&m_accounts, [this] { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()); }),
      m_profile(dataDir, &m_accounts, [this] { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()); }),
      m_mediaLib(dataDir, [this](const QByteArray &accessToken) { return m_accounts.userForAccessToken(accessToken); }),
      m_push([this](const QByteArray &accessToken) { return m_accounts.userForAccessToken(accessToken); }),
      m_server([this](const HttpRequest &request) { return handle(request); }),
      m_tlsServer([this](const HttpRequest &request) { return handle(request); })
{
    m_server.setUpgradeHandler(
        [this](const HttpRequest &head, QTcpSocket *socket) { return m_push.accept(head, socket); });
    const StreamHandler streams = [this](const HttpRequest &head) -> std::unique_ptr<BodySink> {
        if (std::unique_ptr<BodySink> sink = m_storage.streamFor(head))
            return sink;
        return m_disk.streamFor(head);
    };
    m_server.setStreamHandler(streams);
    m_tlsServer.setStreamHandler(streams);
    m_routes.add("POST", QStringLiteral("/api/v1/account/login"),
                 [this](const HttpRequest &request) { return login(request); });
    m_routes.add("POST", QStringLiteral("/api/v1/account/token/refresh"),
                 [this](const HttpRequest &request) { return refreshToken(request); });
    m_routes.add("GET", QStringLiteral("/api/v1/app/upgrade"),
                 [this](const HttpRequest &request) { return upgradeList(request); });
    m_routes.add("POST", QStringLiteral("/api/v1/mirror/code"),
                 [](const HttpRequest &request) { return mirrorCode(request); });
    m_routes.addTree("GET", QStringLiteral("/content/"),
                     [this](const HttpRequest &request) { return content(request); });
    m_routes.addTree("HEAD", QStringLiteral("/content/"),
                     [this](const HttpRequest &request) { return content(request); });
    addSignedInRoute("GET", QStringLiteral("/api/v1/account/user/info"), &LocalService::userInfo);
    addSignedInRoute("GET", QStringLiteral("/api/v1/account/bind"), &LocalService::bindInfo);
    addSignedInRoute("POST", QStringLiteral("/api/v1/account/weblaunch/check"), &LocalService::webLaunchCheck);
    addSignedInRoute("POST", QStringLiteral("/api/v1/account/logout"), &LocalService::logout);
    addSignedInRoute("POST", QStringLiteral("/ci-api/uploadClientlog"), &LocalService::clientLog);
    addSignedInRoute("POST", QStringLiteral("/api/v1/account/unbind"), &LocalService::unbindWechat);
    addSignedInRoute("POST", QStringLiteral("/api/v1/account/ctoken"), &LocalService::clientToken);
    addSignedInRoute("GET", QStringLiteral("/api/v1/message/unread"), &LocalService::unreadMessages);
    addSignedInRoute("GET", QStringLiteral("/api/v1/system/time"), &LocalService::serverTime);
    addSignedInRoute("POST", QStringLiteral("/api/v1/message/read/all"), &LocalService::readAllMessages);
    addLiveRoutes();
    m_liveAuth.addTo(m_routes);
    m_teams.addTo(m_routes);
    m_newcomer.addTo(m_routes);
    m_storage.addRoutes(&m_routes);
    m_videoPages.addTo(m_routes);
    m_disk.addRoutes(&m_routes);
    m_speech.addRoutes(&m_routes);
    m_profile.addRoutes(&m_routes);
    HelpPages::addTo(m_routes);
    AvatarRoutes::addTo(m_routes);
    PlatformLogoRoutes::addTo(m_routes);
    m_mediaLib.addTo(m_routes);
    if (m_control)
        addControlRoutes();
}

// Objects are stored under "video/<team>/<space>/".
qint64 LocalService::storedBytes(const QString &teamId, const QString &spaceId) const
{
    const QString prefix = QStringLiteral("video/%1/%2/").arg(teamId, spaceId);
    qint64 bytes = 0;
    for (const QJsonValue &object : m_storage.objects()) {
        if (object.toObject().value(QStringLiteral("key")).toString().startsWith(prefix))
            bytes += qint64(object.toObject().value(QStringLiteral("size")).toDouble());
    }
    return bytes;
}

bool LocalService::start(quint16 port, QString *error)
{
    return m_server.listen(port, error);
}

quint16 LocalService::port() const
{
    return m_server.port();
}

bool LocalService::startTls(quint16 port, const QString &certificateFile, const QString &keyFile, QString *error)
{
    QFile certificate(certificateFile);
    QFile key(keyFile);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the certificate or key file cannot be read");
        return false;
    }
    const QSslCertificate loaded(certificate.readAll(), QSsl::Pem);
    const QByteArray keyText = key.readAll();
    QSslKey privateKey(keyText, QSsl::Ec, QSsl::Pem);
    if (privateKey.isNull())
        privateKey = QSslKey(keyText, QSsl::Rsa, QSsl::Pem);
    if (loaded.isNull() || privateKey.isNull()) {
        *error = QStringLiteral("the certificate or key is not PEM (EC or RSA key)");
        return false;
    }
    m_tlsServer.setTls(loaded, privateKey);
    return m_tlsServer.listen(port, error);
}

quint16 LocalService::tlsPort() const
{
    return m_tlsServer.port();
}

void LocalService::addSignedInRoute(const QByteArray &method, const QString &path, AccountHandler handler, bool prefix)
{
    const HttpHandler checked = [this, handler](const HttpRequest &request) {
        AccountStore::Account account;
        if (!m_accounts.accountForAccessToken(request.header("x-ocuvi-access-token"), &account))
            return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
        return (this->*handler)(request, account);
    };
    if (prefix)
        m_routes.addPrefix(method, path, checked);
    else
        m_routes.add(method, path, checked);
}

void LocalService::addLiveRoutes()
{
    addSignedInRoute("GET", QStringLiteral("/api/v1/live/platform/all"), &LocalService::livePlatforms);
    addSignedInRoute("POST", QStringLiteral("/api/v1/live/channel/list"), &LocalService::liveChannelList);
    addSignedInRoute("POST", QStringLiteral("/api/v1/live/channel/create"), &LocalService::liveChannelCreate);
    addSignedInRoute("GET", QStringLiteral("/api/v1/live/channel/detail/"), &LocalService::liveChannelDetail, true);
    addSignedInRoute("POST", QStringLiteral("/api/v1/live/channel/modify/"), &LocalService::liveChannelModify, true);
    m_routes.add("GET", QStringLiteral("/ocuvi/clientlive"),
                 [this](const HttpRequest &request) { return clientLivePage(request); });
    m_routes.add("GET", QStringLiteral("/ocuvi/notification/"),
                 [this](const HttpRequest &request) { return notificationPage(request); });
}

void LocalService::addControlRoutes()
{
    TestControl *control = m_control.get();
    m_routes.add("POST", QStringLiteral("/_local/script"),
                 [control](const HttpRequest &request) { return control->addScript(request); });
    m_routes.add("POST", QStringLiteral("/_local/reset"),
                 [control](const HttpRequest &request) { return control->reset(request); });
    m_routes.add("GET", QStringLiteral("/_local/requests"),
                 [control](const HttpRequest &request) { return control->requests(request); });
    m_routes.add("POST", QStringLiteral("/_local/storage/pace"),
                 [control](const HttpRequest &request) { return control->setStorageReadRate(request); });
    m_routes.add("POST", QStringLiteral("/_local/password-checks"), [this](const HttpRequest &request) {
        const QJsonValue held = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("held"));
        if (!held.isBool())
            return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"held\": true or false}"));
        m_passwordChecks.hold(held.toBool());
        return HttpResponse::ok(QJsonObject{{QStringLiteral("waiting"), m_passwordChecks.waiting()}});
    });
    m_routes.add("POST", QStringLiteral("/_local/disk/conversion"),
                 [control](const HttpRequest &request) { return control->setDiskPlan(request); });
    m_routes.add("POST", QStringLiteral("/_local/push"),
                 [this](const HttpRequest &request) { return m_push.control(request); });
    m_routes.add("GET", QStringLiteral("/_local/storage/objects"),
                 [this](const HttpRequest &) { return HttpResponse::ok(m_storage.objects()); });
}

HttpResponse LocalService::handle(const HttpRequest &request)
{
    const bool serviceRoute = !request.path.startsWith(QLatin1String("/_local/"));
    HttpResponse response;
    if (m_control && serviceRoute) {
        m_control->record(request);
        if (m_control->takeScripted(request.path, request.method, &response))
            return response;
    }
    response = m_routes.dispatch(request);
    const quint64 user = m_accounts.userForAccessToken(request.header("x-ocuvi-access-token"));
    if (user != 0)
        response.logNote = QStringLiteral("user %1").arg(user);
    return response;
}

HttpResponse LocalService::login(const HttpRequest &request)
{
    QHash<QString, QString> texts;
    if (!readTexts(request.body, {QStringLiteral("account"), QStringLiteral("password")}, &texts))
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"account\", \"password\"}"));
    const QString account = texts.value(QStringLiteral("account"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_loginThrottle.isLocked(account, now))
        return HttpResponse::failure(429, CodeTooManyAttempts, QStringLiteral("too many wrong passwords; try later"));
    const HttpResponse busy = HttpResponse::failure(503, CodeBusy, QStringLiteral("too many sign-ins at once; try again"));
    if (!m_loginThrottle.begin(account, now))
        return busy;
    std::shared_ptr<DeferredAnswer> deferred;
    const HttpResponse later = HttpResponse::later(&deferred);
    const AccountStore::PasswordCheck check = m_accounts.passwordCheckFor(account);
    const bool started = m_passwordChecks.check(check, texts.value(QStringLiteral("password")),
                                                [this, account, check, deferred](bool matches) {
                                                    deferred->answer(finishLogin(account, check, matches));
                                                });
    if (started)
        return later;
    m_loginThrottle.abandoned(account);
    return busy;
}

HttpResponse LocalService::finishLogin(const QString &account, const AccountStore::PasswordCheck &check, bool matches)
{
    AccountStore::Grant grant;
    const AccountStore::Outcome outcome = matches ? m_accounts.grantLogin(check, &grant) : AccountStore::Outcome::Refused;
    if (outcome == AccountStore::Outcome::Refused) {
        HttpResponse refused = grantFailure(outcome, CodeWrongCredentials, QStringLiteral("wrong account or password"));
        refused.delayMs = m_loginThrottle.failed(account, QDateTime::currentDateTimeUtc());
        return refused;
    }
    if (outcome != AccountStore::Outcome::Granted) {
        m_loginThrottle.abandoned(account);
        return grantFailure(outcome, CodeWrongCredentials, QStringLiteral("wrong account or password"));
    }
    m_loginThrottle.succeeded(account);
    QJsonObject data = tokenData(grant);
    data.insert(QStringLiteral("userId"), double(grant.account.userId));
    data.insert(QStringLiteral("userName"), grant.account.userName);
    data.insert(QStringLiteral("email"), grant.account.email);
    data.insert(QStringLiteral("telephone"), grant.account.telephone);
    data.insert(QStringLiteral("studioAccountId"), grant.account.studioAccountId);
    data.insert(QStringLiteral("vendorAccountId"), grant.account.vendorAccountId);
    data.insert(QStringLiteral("loginSecret"), grant.loginSecret);
    HttpResponse response = HttpResponse::ok(data);
    response.logNote = QStringLiteral("user %1").arg(grant.account.userId);
    return response;
}

HttpResponse LocalService::refreshToken(const HttpRequest &request)
{
    QHash<QString, QString> texts;
    if (!readTexts(request.body, {QStringLiteral("refreshToken")}, &texts))
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"refreshToken\"}"));
    AccountStore::Grant grant;
    const AccountStore::Outcome outcome = m_accounts.refresh(texts.value(QStringLiteral("refreshToken")), &grant);
    if (outcome != AccountStore::Outcome::Granted)
        return grantFailure(outcome, CodeRefreshInvalid, QStringLiteral("unknown or expired refresh token"));
    QJsonObject data = tokenData(grant);
    data.insert(QStringLiteral("remain"), double(grant.remain));
    HttpResponse response = HttpResponse::ok(data);
    response.logNote = QStringLiteral("user %1").arg(grant.account.userId);
    return response;
}

// A fresh 6-digit code per request; the service keeps no record of it.
HttpResponse LocalService::mirrorCode(const HttpRequest &request)
{
    QHash<QString, QString> texts;
    if (!readTexts(request.body, {QStringLiteral("clientUuid")}, &texts))
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"clientUuid\", \"clientData\"}"));
    const int code = QRandomGenerator::global()->bounded(100000, 1000000);
    return HttpResponse::ok(QJsonObject{{QStringLiteral("screenCode"), QString::number(code)}});
}

HttpResponse LocalService::upgradeList(const HttpRequest &request) const
{
    const QString version = request.queryValue(QStringLiteral("version"));
    if (version.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected ?version="));
    const QString path = m_dataDir + '/' + kUpgradeFile;
    QJsonObject entry;
    if (!readUpgradeFile(path, &entry)) {
        qWarning().noquote() << "The upgrade list" << path << "is not valid";
        return HttpResponse::failure(503, CodeUpgradeUnavailable, QStringLiteral("upgrade list unavailable"));
    }
    if (entry.isEmpty()) {
        entry = {{QStringLiteral("version"), version},
                 {QStringLiteral("url"), QString()},
                 {QStringLiteral("info"), QString()},
                 {QStringLiteral("lowestVersion"), QString()}};
    }
    // A relative address names a file below content/ on the https listener,
    // whose port the list's author cannot know beforehand.
    const QString url = entry.value(QStringLiteral("url")).toString();
    if (!url.isEmpty() && QUrl(url).isRelative() && tlsPort() != 0) {
        entry.insert(QStringLiteral("url"),
                     QStringLiteral("https://127.0.0.1:%1/content/%2").arg(tlsPort()).arg(url));
    }
    return HttpResponse::ok(entry);
}

// Local accounts have no avatar.
HttpResponse LocalService::userInfo(const HttpRequest &, const AccountStore::Account &account)
{
    const QJsonObject tasks = m_newcomer.taskFlags(account.userId);
    return HttpResponse::ok(QJsonObject{{QStringLiteral("userId"), QString::number(account.userId)},
                                        {QStringLiteral("camId"), account.studioAccountId},
                                        {QStringLiteral("nickName"), account.userName},
                                        {QStringLiteral("avatarUrl"), m_profile.avatarUrl(account)},
                                        {QStringLiteral("mobile"), account.telephone},
                                        {QStringLiteral("email"), account.email},
                                        {QStringLiteral("tasks"), tasks}});
}

// Local accounts are never bound to a third-party account.
HttpResponse LocalService::bindInfo(const HttpRequest &, const AccountStore::Account &)
{
    return HttpResponse::ok(QJsonObject{{QStringLiteral("bound"), false}});
}

HttpResponse LocalService::unbindWechat(const HttpRequest &, const AccountStore::Account &)
{
    return HttpResponse::failure(200, CodeNotBound, QStringLiteral("the account is not bound"));
}

// A one-time token that signs one of the site's pages in for this user.
HttpResponse LocalService::clientToken(const HttpRequest &, const AccountStore::Account &account)
{
    return HttpResponse::ok(QJsonObject{{QStringLiteral("ctoken"), m_clientTokens.issue(account.userId)}});
}

// Local accounts get no messages.
HttpResponse LocalService::unreadMessages(const HttpRequest &, const AccountStore::Account &)
{
    return HttpResponse::ok(QJsonObject{{QStringLiteral("total"), 0},
                                        {QStringLiteral("banners"), 0},
                                        {QStringLiteral("notices"), 0}});
}

HttpResponse LocalService::serverTime(const HttpRequest &, const AccountStore::Account &)
{
    return HttpResponse::ok(QJsonObject{{QStringLiteral("serverTime"), double(QDateTime::currentMSecsSinceEpoch())}});
}

HttpResponse LocalService::readAllMessages(const HttpRequest &request, const AccountStore::Account &)
{
    const QJsonValue time = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("serverTime"));
    if (!time.isDouble() || time.toDouble() <= 0)
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"serverTime\": ms}"));
    return HttpResponse::ok(QJsonObject{{QStringLiteral("success"), true}});
}

// A web page launches the studio with an access token of its own sign-in:
// the same author is the same account, and the studio's text is its studio
// account id.
HttpResponse LocalService::webLaunchCheck(const HttpRequest &request, const AccountStore::Account &account)
{
    QHash<QString, QString> texts;
    if (!readTexts(request.body, {QStringLiteral("token")}, &texts))
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"token\", \"text\"}"));
    const QString text = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("text")).toString();
    const quint64 author = m_accounts.userForAccessToken(texts.value(QStringLiteral("token")).toUtf8());
    const bool same = author == account.userId && text == account.studioAccountId;
    return HttpResponse::ok(QJsonObject{{QStringLiteral("same"), same}});
}

HttpResponse LocalService::logout(const HttpRequest &request, const AccountStore::Account &)
{
    const QString refreshToken = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("refreshToken")).toString();
    if (m_accounts.logout(request.header("x-ocuvi-access-token"), refreshToken) == AccountStore::Outcome::StoreFailed)
        return HttpResponse::failure(500, CodeStoreFailed, QStringLiteral("cannot store the session"));
    return HttpResponse::ok(QJsonObject());
}

// Each upload is kept as it came, one file per upload, under the user's folder.
HttpResponse LocalService::clientLog(const HttpRequest &request, const AccountStore::Account &account)
{
    const QString folder = QStringLiteral("%1/clientlogs/%2").arg(m_dataDir).arg(account.userId);
    const QString name = QStringLiteral("%1-%2.log")
                             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")))
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    QSaveFile file(QStringLiteral("%1/%2").arg(folder, name));
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(request.body) != request.body.size()
        || !file.commit())
        return HttpResponse::failure(500, CodeStoreFailed, QStringLiteral("cannot store the client log"));
    return HttpResponse::ok(QJsonObject{{QStringLiteral("size"), request.body.size()}});
}

namespace {

QString teamOf(const HttpRequest &request)
{
    return request.queryValue(QStringLiteral("teamId"));
}

QString lastSegment(const HttpRequest &request)
{
    return request.path.section('/', -1);
}

HttpResponse liveFailure(LiveChannelStore::Outcome outcome)
{
    switch (outcome) {
    case LiveChannelStore::Outcome::NotFound:
        return HttpResponse::failure(404, CodeLiveNoChannel, QStringLiteral("no such live channel"));
    case LiveChannelStore::Outcome::Duplicate:
        return HttpResponse::failure(409, CodeLiveDuplicate, QStringLiteral("the channel exists already"));
    case LiveChannelStore::Outcome::AuthExpired:
        return HttpResponse::failure(403, CodeLiveAuthExpired, QStringLiteral("the platform authorisation has expired"));
    case LiveChannelStore::Outcome::StoreFailed:
        return HttpResponse::failure(500, CodeStoreFailed, QStringLiteral("cannot store the channels"));
    case LiveChannelStore::Outcome::BadRequest:
    case LiveChannelStore::Outcome::Done:
        break;
    }
    return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("malformed live channel request"));
}

} // namespace

HttpResponse LocalService::livePlatforms(const HttpRequest &request, const AccountStore::Account &)
{
    return HttpResponse::ok(QJsonObject{
        {QStringLiteral("platforms"),
         HelpPages::withTutorials(PlatformLogoRoutes::withDrawnLogos(m_liveChannels.platforms(), request), request)}});
}

HttpResponse LocalService::liveChannelList(const HttpRequest &request, const AccountStore::Account &)
{
    const QString team = teamOf(request);
    if (team.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected ?teamId="));
    const QJsonArray list = m_liveChannels.channels(team);
    return HttpResponse::ok(QJsonObject{{QStringLiteral("list"), list}, {QStringLiteral("total"), list.size()}});
}

HttpResponse LocalService::liveChannelCreate(const HttpRequest &request, const AccountStore::Account &)
{
    const QString team = teamOf(request);
    if (team.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected ?teamId="));
    QString channelId;
    const auto outcome = m_liveChannels.create(team, QJsonDocument::fromJson(request.body).object(), &channelId);
    if (outcome != LiveChannelStore::Outcome::Done)
        return liveFailure(outcome);
    return HttpResponse::ok(QJsonObject{{QStringLiteral("isSuccess"), true}, {QStringLiteral("channelId"), channelId}});
}

HttpResponse LocalService::liveChannelDetail(const HttpRequest &request, const AccountStore::Account &)
{
    QJsonObject channel;
    const auto outcome = m_liveChannels.channel(QString(), lastSegment(request), &channel);
    if (outcome != LiveChannelStore::Outcome::Done)
        return liveFailure(outcome);
    return HttpResponse::ok(QJsonObject{{QStringLiteral("channel"), channel}});
}

// Opened in the studio's browser view: the access token comes in the query.
HttpResponse LocalService::clientLivePage(const HttpRequest &request)
{
    const QUrlQuery query(request.query);
    ClientLivePage::Params params;
    params.accessToken = query.queryItemValue(QStringLiteral("atoken"), QUrl::FullyDecoded);
    params.teamId = teamOf(request);
    params.live = query.queryItemValue(QStringLiteral("live")) == QLatin1String("1");
    AccountStore::Account account;
    if (!m_accounts.accountForAccessToken(params.accessToken.toUtf8(), &account))
        return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
    QJsonObject channel;
    const QString channelId = query.queryItemValue(QStringLiteral("channelId"), QUrl::FullyDecoded);
    if (m_liveChannels.channel(params.teamId, channelId, &channel) != LiveChannelStore::Outcome::Done)
        return HttpResponse::failure(404, CodeLiveNoChannel, QStringLiteral("no such live channel"));
    return HttpResponse::page(ClientLivePage::render(channel, params));
}

// The message centre's page, shown in the studio's browser view with the
// access token in the query. Local accounts get no messages.
HttpResponse LocalService::notificationPage(const HttpRequest &request)
{
    const QString token = QUrlQuery(request.query).queryItemValue(QStringLiteral("atoken"), QUrl::FullyDecoded);
    AccountStore::Account account;
    if (!m_accounts.accountForAccessToken(token.toUtf8(), &account))
        return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
    return HttpResponse::page(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Notifications</title><style>"
        "body{margin:0;font-family:sans-serif;color:#1F2025;background:#FFFFFF}"
        "h1{font-size:15px;font-weight:600;margin:16px 16px 8px}"
        "p{font-size:13px;color:#8A8F99;margin:120px 16px 0;text-align:center}"
        "</style></head><body><h1>Notifications</h1><p>No notifications yet</p></body></html>");
}

HttpResponse LocalService::liveChannelModify(const HttpRequest &request, const AccountStore::Account &)
{
    const QString team = teamOf(request);
    if (team.isEmpty())
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected ?teamId="));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const auto outcome = m_liveChannels.modify(team, lastSegment(request), body);
    if (outcome != LiveChannelStore::Outcome::Done)
        return liveFailure(outcome);
    return HttpResponse::ok(QJsonObject{{QStringLiteral("isSuccess"), true}});
}

// Files below "<data>/content/", for the content-delivery downloads. Only
// plain relative paths that stay inside that folder are served; one byte
// range ("Range: bytes=a-b", "a-" or "-n") is answered with 206.
HttpResponse LocalService::content(const HttpRequest &request) const
{
    const QString relative = request.path.mid(int(strlen("/content/")));
    const QString root = QFileInfo(m_dataDir + QStringLiteral("/content")).canonicalFilePath();
    const QString target = QFileInfo(m_dataDir + QStringLiteral("/content/") + relative).canonicalFilePath();
    if (relative.split(QLatin1Char('/')).contains(QStringLiteral("..")) || root.isEmpty() || target.isEmpty()
        || !target.startsWith(root + QLatin1Char('/')) || !QFileInfo(target).isFile())
        return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such content"));
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly))
        return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such content"));
    const qint64 size = file.size();
    const QByteArray type = "application/octet-stream";
    const QByteArray range = request.header("range");
    qint64 first = 0;
    qint64 last = size - 1;
    if (range.isEmpty() || !parseByteRange(range, size, &first, &last)) {
        HttpResponse whole = HttpResponse::fileRange(target, 0, size, type);
        whole.extraHeaders.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
        return whole;
    }
    if (first > last) {
        HttpResponse refused = HttpResponse::failure(416, CodeBadRequest, QStringLiteral("range not satisfiable"));
        refused.extraHeaders.append(qMakePair(QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)));
        return refused;
    }
    HttpResponse part = HttpResponse::fileRange(target, first, last - first + 1, type);
    part.status = 206;
    part.extraHeaders.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    part.extraHeaders.append(qMakePair(QByteArray("Content-Range"), "bytes " + QByteArray::number(first) + '-'
                                                                         + QByteArray::number(last) + '/'
                                                                         + QByteArray::number(size)));
    return part;
}
