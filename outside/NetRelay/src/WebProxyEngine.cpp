#include "WebProxyEngine.h"

#include "CoreEngine.h"
#include "DownloadFileTask.h"
#include "ProxyRequest.h"
#include "platform/ServiceAddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QUrlQuery>
#include <QTimer>
#include <QNetworkAccessManager>
#include <QtDebug>

#include <limits>

namespace VyoEngine {

namespace {

const int kMaxTimeoutMs = 10 * 60 * 1000;
const qint64 kMaxCoverBytes = 8 * 1024 * 1024;
const int kCodeNotTeamMember = 7090;
const qint64 kMaxDownloadMemoryBytes = 32 * 1024 * 1024;

QString replyText(const ProxyRequest::Result &result)
{
    if (result.succeeded())
        return QString::fromUtf8(result.body);
    const QJsonObject failure{{QStringLiteral("errorString"), result.errorText},
                              {QStringLiteral("code"), result.returnCode},
                              {QStringLiteral("httpStatus"), result.httpStatus}};
    return QString::fromUtf8(QJsonDocument(failure).toJson(QJsonDocument::Compact));
}

int startingTimeout()
{
    if (!qEnvironmentVariableIsSet("OCUVI_NET_TIMEOUT_MS"))
        return WebProxyEngine::DefaultTimeoutMs;
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("OCUVI_NET_TIMEOUT_MS", &ok);
    if (ok && value > 0 && value <= kMaxTimeoutMs)
        return value;
    qWarning() << "[Proxy] OCUVI_NET_TIMEOUT_MS is not a time-out in ms; using" << WebProxyEngine::DefaultTimeoutMs;
    return WebProxyEngine::DefaultTimeoutMs;
}

int clampedInt(double value)
{
    return int(qBound<double>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max()));
}

} // namespace

WebProxyEngine *WebProxyEngine::createInstance(QObject *parent)
{
    return new WebProxyEngine(parent);
}

WebProxyEngine::WebProxyEngine(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_timeoutMs(startingTimeout())
{
}

WebProxyEngine::~WebProxyEngine() = default;

void WebProxyEngine::setRequestTimeout(int milliseconds)
{
    m_timeoutMs = qBound(1, milliseconds, kMaxTimeoutMs);
}

bool WebProxyEngine::requestUpgradeList()
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const QJsonObject &data = result.data;
        emit requestUpgradeFinished(result.succeeded() ? QString() : result.errorText,
                                    data.value(QStringLiteral("version")).toString(),
                                    data.value(QStringLiteral("url")).toString(),
                                    data.value(QStringLiteral("info")).toString(),
                                    data.value(QStringLiteral("lowestVersion")).toString());
    }, this);
    request->require(QStringLiteral("version"), QJsonValue::String, false);
    request->require(QStringLiteral("url"), QJsonValue::String);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("version"), QCoreApplication::applicationVersion());
    query.addQueryItem(QStringLiteral("platform"), QStringLiteral("linux"));
    return request->get(QStringLiteral("/api/v1/app/upgrade"), query);
}

bool WebProxyEngine::requestGetAccessTokenByRefreshToken(const QString &refreshToken)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const QJsonObject &data = result.data;
        const bool ok = result.succeeded();
        if (ok)
            CoreEngine::instance()->setServerTime(result.serverDate);
        emit signalGetAccessTokenFinishedByRefreshToken(
            result.networkError, result.returnCode, result.httpStatus, ok ? QString() : result.errorText,
            ok ? data.value(QStringLiteral("accessToken")).toString() : QString(),
            ok ? data.value(QStringLiteral("refreshToken")).toString() : QString(),
            ok ? data.value(QStringLiteral("expireAt")).toString() : QString(),
            ok ? clampedInt(data.value(QStringLiteral("remain")).toDouble()) : 0);
    }, this);
    request->require(QStringLiteral("accessToken"), QJsonValue::String, false);
    request->require(QStringLiteral("refreshToken"), QJsonValue::String, false);
    request->require(QStringLiteral("expireAt"), QJsonValue::String);
    request->require(QStringLiteral("remain"), QJsonValue::Double);
    // The token travels in the body, never in the address.
    return request->post(QStringLiteral("/api/v1/account/token/refresh"),
                         QJsonObject{{QStringLiteral("refreshToken"), refreshToken}});
}

bool WebProxyEngine::requestLogin(const QString &account, const QString &password)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const bool ok = result.succeeded();
        if (ok)
            CoreEngine::instance()->setServerTime(result.serverDate);
        emit requestLoginFinished(result.networkError, result.returnCode, result.httpStatus,
                                  ok ? QString() : result.errorText, ok ? result.data.toVariantMap() : QVariantMap());
    }, this);
    request->require(QStringLiteral("accessToken"), QJsonValue::String, false);
    request->require(QStringLiteral("refreshToken"), QJsonValue::String, false);
    request->require(QStringLiteral("expireAt"), QJsonValue::String);
    request->require(QStringLiteral("userId"), QJsonValue::Double);
    return request->post(QStringLiteral("/api/v1/account/login"),
                         QJsonObject{{QStringLiteral("account"), account}, {QStringLiteral("password"), password}});
}

bool WebProxyEngine::requestMirrorCode(const QMap<QString, QVariant> &params)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        QJsonObject answer{{QStringLiteral("code"), result.succeeded() ? 0 : result.returnCode}};
        if (result.succeeded()) {
            answer.insert(QStringLiteral("msg"), QStringLiteral("ok"));
            answer.insert(QStringLiteral("data"), result.data);
        } else {
            answer.insert(QStringLiteral("msg"), result.errorText);
        }
        emit sigMirrorCode(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
    }, this);
    request->require(QStringLiteral("screenCode"), QJsonValue::String, false);
    QJsonObject body;
    body.insert(QStringLiteral("clientUuid"), params.value(QStringLiteral("clientUuid")).toString());
    body.insert(QStringLiteral("clientData"), params.value(QStringLiteral("clientData")).toString());
    return request->post(QStringLiteral("/api/v1/mirror/code"), body);
}

bool WebProxyEngine::requestUserBasicInfoUseWebservice()
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const QJsonObject &data = result.data;
        const bool ok = result.succeeded();
        const auto text = [&](const char *key) { return ok ? data.value(QLatin1String(key)).toString() : QString(); };
        if (ok) {
            emit emitSourceUid(text("userId"));
            if (data.value(QStringLiteral("tasks")).isObject()) {
                emit signalUserTaskInfo(QString::fromUtf8(
                    QJsonDocument(data.value(QStringLiteral("tasks")).toObject()).toJson(QJsonDocument::Compact)));
            }
        }
        emit requestUserBasicInfoFinishedUseWebservice(result.networkError, result.returnCode, result.httpStatus,
                                                       ok ? QString() : result.errorText, text("userId"),
                                                       text("camId"), text("nickName"), text("avatarUrl"),
                                                       text("mobile"), text("email"));
    }, this);
    request->require(QStringLiteral("userId"), QJsonValue::String, false);
    for (const char *key : {"camId", "nickName", "avatarUrl", "mobile", "email"})
        request->require(QLatin1String(key), QJsonValue::String);
    return request->get(QStringLiteral("/api/v1/account/user/info"), QUrlQuery());
}

bool WebProxyEngine::requestGetBindInfo()
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        emit signalGetBindInfo(result.networkError, result.returnCode,
                               result.succeeded() && result.data.value(QStringLiteral("bound")).toBool());
    }, this);
    request->require(QStringLiteral("bound"), QJsonValue::Bool);
    return request->get(QStringLiteral("/api/v1/account/bind"), QUrlQuery());
}

bool WebProxyEngine::requestIsSameAuthorForWebLaunchToken(const QString &token, const QString &text)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        emit signalIsSameAuthorByWebLaunchToken(result.networkError, result.returnCode,
                                                result.succeeded() && result.data.value(QStringLiteral("same")).toBool());
    }, this);
    request->require(QStringLiteral("same"), QJsonValue::Bool);
    // Only to the configured service (ProxyRequest refuses any other kind of
    // address), and in the body.
    return request->post(QStringLiteral("/api/v1/account/weblaunch/check"),
                         QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("text"), text}});
}

bool WebProxyEngine::requestLogOutUseWebservice()
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        emit signalLogOutFinishedUseWebservice(result.networkError, result.returnCode, result.httpStatus,
                                               result.succeeded() ? QString() : result.errorText);
    }, this);
    const QString refreshToken = CoreEngine::instance()->getLoginObject()->getLoginRefreshToken();
    return request->post(QStringLiteral("/api/v1/account/logout"),
                         QJsonObject{{QStringLiteral("refreshToken"), refreshToken}});
}

quint64 WebProxyEngine::requestSourceFilePath(quint64 fileId, quint64 ownerUid)
{
    const quint64 requestId = ++m_nextRequestId;
    ProxyRequest *request =
        new ProxyRequest(m_network, m_timeoutMs, [this, requestId](const ProxyRequest::Result &result) {
            const int code = result.networkError != 0 ? -qAbs(result.networkError) : result.returnCode;
            const int status = result.succeeded() ? result.data.value(QStringLiteral("status")).toInt() : 0;
            emit sourceFilePathFinished(requestId, result.data.value(QStringLiteral("filePath")).toString(), code,
                                        status, result.errorText);
        }, this);
    request->require(QStringLiteral("filePath"), QJsonValue::String, false);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("fileId"), QString::number(fileId));
    query.addQueryItem(QStringLiteral("ownerUid"), QString::number(ownerUid));
    return request->get(QStringLiteral("/api/v1/disk/file/download"), query) ? requestId : 0;
}

bool WebProxyEngine::requestTeamSpaceFoldersByTeamID(const QString &teamId, const QString &language)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        emit signalTeamSpaceFolders(result.networkError, result.returnCode, QString::fromUtf8(result.body));
    }, this);
    // The reply goes on as it came; its reader decides what a tree is.
    if (!language.isEmpty())
        request->setLanguage(language);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("teamId"), QString::fromLatin1(QUrl::toPercentEncoding(teamId)));
    query.addQueryItem(QStringLiteral("language"), QString::fromLatin1(QUrl::toPercentEncoding(language)));
    return request->get(QStringLiteral("/api/v1/team/space/folders"), query);
}

bool WebProxyEngine::requestUserUploadVideoLimitInfo(const QString &teamId, const QString &spaceId)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const bool ok = result.succeeded();
        const QJsonObject &data = result.data;
        emit requestUserUploadVideoLimitInfoFinished(
            result.networkError, result.returnCode,
            ok ? data.value(QStringLiteral("usedBytes")).toVariant().toULongLong() : 0,
            ok ? data.value(QStringLiteral("remainBytes")).toVariant().toLongLong() : 0);
    }, this);
    request->require(QStringLiteral("usedBytes"), QJsonValue::Double);
    request->require(QStringLiteral("remainBytes"), QJsonValue::Double);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("teamId"), QString::fromLatin1(QUrl::toPercentEncoding(teamId)));
    query.addQueryItem(QStringLiteral("spaceId"), QString::fromLatin1(QUrl::toPercentEncoding(spaceId)));
    return request->get(QStringLiteral("/api/v1/video/upload/limit"), query);
}

ProxyRequest *WebProxyEngine::replyTextRequest(void (WebProxyEngine::*reply)(const QString &))
{
    return new ProxyRequest(m_network, m_timeoutMs,
                            [this, reply](const ProxyRequest::Result &result) { emit(this->*reply)(replyText(result)); },
                            this);
}

bool WebProxyEngine::requestBucketInfo(const QString &teamId, const QString &spaceId)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("teamId"), teamId);
    query.addQueryItem(QStringLiteral("spaceId"), spaceId);
    return replyTextRequest(&WebProxyEngine::sigBucketInfo)->get(QStringLiteral("/api/v1/storage/bucket"), query);
}

bool WebProxyEngine::requestStsInfo(const QString &fileName, qint64 fileSize, const QString &teamId,
                                    const QString &spaceId)
{
    const QJsonObject body{{QStringLiteral("fileName"), fileName},
                           {QStringLiteral("fileSize"), double(fileSize)},
                           {QStringLiteral("teamId"), teamId},
                           {QStringLiteral("spaceId"), spaceId}};
    return replyTextRequest(&WebProxyEngine::sigStsInfo)->post(QStringLiteral("/api/v1/storage/sts"), body);
}

bool WebProxyEngine::uploadCosFileStart(const QString &, const QString &title, const QString &description,
                                        const QString &objectKey, const QString &fileSize, const QString &duration,
                                        const QString &level, int screenScale, const QString &teamId,
                                        const QString &spaceId, const QString &resourceId)
{
    const QJsonObject body{{QStringLiteral("title"), title},         {QStringLiteral("description"), description},
                           {QStringLiteral("cosPath"), objectKey},   {QStringLiteral("fileSize"), fileSize},
                           {QStringLiteral("duration"), duration},   {QStringLiteral("level"), level},
                           {QStringLiteral("screenScale"), screenScale}, {QStringLiteral("teamId"), teamId},
                           {QStringLiteral("spaceId"), spaceId},     {QStringLiteral("resourceId"), resourceId}};
    return replyTextRequest(&WebProxyEngine::sigUploadCosFileStarted)
        ->post(QStringLiteral("/api/v1/video/upload/start"), body);
}

bool WebProxyEngine::uploadCosFileFinished(const QString &videoId, const QString &title, const QString &description,
                                           const QString &status, const QString &teamId, const QString &spaceId)
{
    const QJsonObject body{{QStringLiteral("videoId"), videoId}, {QStringLiteral("title"), title},
                           {QStringLiteral("description"), description}, {QStringLiteral("status"), status},
                           {QStringLiteral("teamId"), teamId},   {QStringLiteral("spaceId"), spaceId}};
    return replyTextRequest(&WebProxyEngine::sigUploadCosFileFinish)
        ->post(QStringLiteral("/api/v1/video/upload/finish"), body);
}

bool WebProxyEngine::modifyConvertImage(const QString &videoId, const QString &coverPath, const QString &teamId,
                                        const QString &spaceId)
{
    if (coverPath.isEmpty()) {
        qInfo().noquote() << "[Proxy] no cover for video" << videoId;
        return false;
    }
    QFile cover(coverPath);
    if (QFileInfo(coverPath).size() > kMaxCoverBytes || !cover.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[Proxy] the cover" << coverPath << "cannot be sent: missing, unreadable or over"
                             << kMaxCoverBytes << "bytes";
        return false;
    }
    auto *request = new ProxyRequest(m_network, m_timeoutMs, [](const ProxyRequest::Result &) {}, this);
    request->setDataOptional();
    request->setContentType(QByteArrayLiteral("image/jpeg"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("videoId"), videoId);
    query.addQueryItem(QStringLiteral("teamId"), teamId);
    query.addQueryItem(QStringLiteral("spaceId"), spaceId);
    return request->post(QStringLiteral("/api/v1/video/cover"), query, cover.read(kMaxCoverBytes));
}

bool WebProxyEngine::requsetGetCToken()
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const bool ok = result.succeeded();
        emit signalFinishedGetCToken(result.networkError, result.returnCode, ok ? QString() : result.errorText,
                                     ok ? result.data.value(QStringLiteral("ctoken")).toString() : QString());
    }, this);
    request->require(QStringLiteral("ctoken"), QJsonValue::String, false);
    return request->post(QStringLiteral("/api/v1/account/ctoken"), QJsonObject());
}

bool WebProxyEngine::requestTeamInfo(const QString &teamId)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        if (result.networkError == 0 && result.returnCode == kCodeNotTeamMember) {
            emit signalUserIsNotInTheTeam();
            return;
        }
        if (!result.succeeded()) {
            emit signalRequestTeamInfoError();
            return;
        }
        const QJsonObject &data = result.data;
        emit signalRequestTeamDetailSucc(data.value(QStringLiteral("teamId")).toString(),
                                         data.value(QStringLiteral("inviteToken")).toString(),
                                         data.value(QStringLiteral("endStamp")).toVariant().toLongLong());
    }, this);
    request->require(QStringLiteral("teamId"), QJsonValue::String, false);
    request->require(QStringLiteral("inviteToken"), QJsonValue::String);
    request->require(QStringLiteral("endStamp"), QJsonValue::Double);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("teamId"), QString::fromLatin1(QUrl::toPercentEncoding(teamId)));
    return request->get(QStringLiteral("/api/v1/team/detail"), query);
}

bool WebProxyEngine::requestNoviceList(const QString &language)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const int code = result.networkError != 0 ? -qAbs(result.networkError) : result.returnCode;
        const QJsonArray tasks = result.succeeded() ? result.data.value(QStringLiteral("list")).toArray() : QJsonArray();
        const QJsonObject reply{{QStringLiteral("code"), code},
                                {QStringLiteral("data"), QJsonObject{{QStringLiteral("tasks"), tasks}}}};
        emit sigNoviceList(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    }, this);
    request->require(QStringLiteral("list"), QJsonValue::Array);
    return request->post(QStringLiteral("/api/v1/newcomer/list"),
                         QJsonObject{{QStringLiteral("language"), language}, {QStringLiteral("platform"), 1}});
}

bool WebProxyEngine::requestGetUnreadMessages()
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const bool ok = result.succeeded();
        const auto count = [&](const char *key) {
            return ok ? qMax(0, clampedInt(result.data.value(QLatin1String(key)).toDouble())) : 0;
        };
        emit signalFinishedGetUnreadMessages(result.networkError, result.returnCode, count("total"),
                                             count("banners"), count("notices"));
    }, this);
    for (const char *key : {"total", "banners", "notices"})
        request->require(QLatin1String(key), QJsonValue::Double);
    return request->get(QStringLiteral("/api/v1/message/unread"), QUrlQuery());
}

bool WebProxyEngine::requestGetServerTime()
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const double time = result.succeeded() ? result.data.value(QStringLiteral("serverTime")).toDouble() : 0;
        emit signalFinishedGetServerTime(result.networkError, result.returnCode, time > 0 ? quint64(time) : 0);
    }, this);
    request->require(QStringLiteral("serverTime"), QJsonValue::Double);
    return request->get(QStringLiteral("/api/v1/system/time"), QUrlQuery());
}

bool WebProxyEngine::requestSetMessageOneClickRead(quint64 serverTime)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        emit signalFinishedSetOneClickRead(result.networkError, result.returnCode,
                                           result.succeeded() && result.data.value(QStringLiteral("success")).toBool());
    }, this);
    request->require(QStringLiteral("success"), QJsonValue::Bool);
    return request->post(QStringLiteral("/api/v1/message/read/all"),
                         QJsonObject{{QStringLiteral("serverTime"), double(serverTime)}});
}

bool WebProxyEngine::requestUnboundWechat()
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        const bool ok = result.succeeded();
        emit signalUnboundWechatFinished(result.networkError, result.returnCode, ok, ok ? 0 : result.returnCode,
                                         ok ? QString() : result.errorText);
    }, this);
    request->setDataOptional();
    return request->post(QStringLiteral("/api/v1/account/unbind"), QJsonObject());
}

ProxyRequest *WebProxyEngine::accountDetailRequest(const QString &detail)
{
    auto *request = new ProxyRequest(m_network, m_timeoutMs, [this, detail](const ProxyRequest::Result &result) {
        const bool ok = result.succeeded();
        const QString value = ok ? result.data.value(detail).toString() : QString();
        if (ok) {
            CoreEngine *session = CoreEngine::instance();
            QString nickName = session->getNickName();
            QString email = session->getEmail();
            QString mobile = session->getTelephone();
            QString avatarUrl = session->getAvatarUrl();
            QString *changed = detail == QLatin1String("nickName") ? &nickName
                               : detail == QLatin1String("email")  ? &email
                               : detail == QLatin1String("mobile") ? &mobile
                                                                   : &avatarUrl;
            *changed = value;
            session->setUserInfoUseWebservice(session->getUserId(), mobile, nickName, avatarUrl, mobile, email,
                                              session->getStudioAccountId());
        }
        emit signalAccountDetailChanged(result.networkError, result.returnCode, detail, value,
                                        ok ? QString() : result.errorText);
    }, this);
    request->require(detail, QJsonValue::String, false);
    return request;
}

bool WebProxyEngine::modifyAccountText(const char *path, const QString &detail, const QString &value)
{
    return accountDetailRequest(detail)->post(QLatin1String(path), QJsonObject{{detail, value}});
}

bool WebProxyEngine::requestModifyNickName(const QString &nickName)
{
    return modifyAccountText("/api/v1/account/user/nickname", QStringLiteral("nickName"), nickName);
}

bool WebProxyEngine::requestModifyEmail(const QString &email)
{
    return modifyAccountText("/api/v1/account/user/email", QStringLiteral("email"), email);
}

bool WebProxyEngine::requestModifyMobile(const QString &mobile)
{
    return modifyAccountText("/api/v1/account/user/mobile", QStringLiteral("mobile"), mobile);
}

bool WebProxyEngine::requestModifyAvatar(const QByteArray &png)
{
    ProxyRequest *request = accountDetailRequest(QStringLiteral("avatarUrl"));
    request->setContentType(QByteArrayLiteral("image/png"));
    return request->post(QStringLiteral("/api/v1/account/user/avatar"), QUrlQuery(), png);
}

bool WebProxyEngine::requestGetV3dList()
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        emit signalForV3dListData(result.networkError, result.returnCode, result.body);
    }, this);
    request->require(QStringLiteral("list"), QJsonValue::Array);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("page"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("pagesize"), QStringLiteral("100"));
    return request->get(QStringLiteral("/api/v1/avatar/list"), query);
}

bool WebProxyEngine::requestGetV3dAvatarInfo(const QString &virtualID)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        emit signalForV3dAvatarInfo(result.networkError, result.returnCode, result.body);
    }, this);
    request->require(QStringLiteral("info"), QJsonValue::Object);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("virtualId"), virtualID);
    return request->get(QStringLiteral("/api/v1/avatar/info"), query);
}

bool WebProxyEngine::requestGetMediaLibType(const QString &language)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        emit signalForMediaLibTypeData(result.networkError, result.returnCode, result.body);
    }, this);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("language"), language);
    return request->get(QStringLiteral("/api/v1/medialib/categories"), query);
}

bool WebProxyEngine::requestGetMediaLibTypeContent(int categoryId, const QString &language)
{
    ProxyRequest *request = new ProxyRequest(m_network, m_timeoutMs, [this](const ProxyRequest::Result &result) {
        emit signalForMediaLibTypeContentInfo(result.networkError, result.returnCode, result.body);
    }, this);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("classify"), QString::number(categoryId));
    query.addQueryItem(QStringLiteral("language"), language);
    return request->get(QStringLiteral("/api/v1/medialib/resources"), query);
}

void WebProxyEngine::setExecutedInThread(bool inThread)
{
    m_executedInThread = inThread;
}

void WebProxyEngine::abort()
{
    QList<QPointer<QNetworkReply>> replies;
    {
        QMutexLocker lock(&m_abortMutex);
        for (const std::shared_ptr<std::atomic_bool> &flag : qAsConst(m_abortFlags))
            *flag = true;
        replies = m_replies;
    }
    // A reply belongs to this object's thread; from elsewhere it is ended there.
    for (const QPointer<QNetworkReply> &reply : qAsConst(replies)) {
        if (!reply)
            continue;
        if (QThread::currentThread() == thread())
            reply->abort();
        else
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }
}

void WebProxyEngine::trackAbortFlag(const std::shared_ptr<std::atomic_bool> &flag, bool running)
{
    QMutexLocker lock(&m_abortMutex);
    if (running)
        m_abortFlags.append(flag);
    else
        m_abortFlags.removeOne(flag);
}

bool WebProxyEngine::downloadFile(const QString &url, const QString &path)
{
    const QUrl address(url, QUrl::StrictMode);
    QString why;
    const bool here = m_executedInThread && QThread::currentThread() != thread();
    if (!address.isValid() || !ServiceAddress::isAllowed(address, &why)) {
        qInfo() << "[Proxy] download refused:" << why;
        if (here)
            emit signalDownloadFailed();
        else
            QTimer::singleShot(0, this, &WebProxyEngine::signalDownloadFailed);
        return false;
    }
    if (here) {
        downloadNow(url, path);
        return true;
    }
    if (!m_executedInThread) {
        downloadHere(address, path);
        return true;
    }
    auto *task = new DownloadFileTask(url, path);
    const std::shared_ptr<std::atomic_bool> flag = task->abortFlag();
    trackAbortFlag(flag, true);
    auto untrack = [this, flag] { trackAbortFlag(flag, false); };
    connect(task, &DownloadFileTask::signalDownloadFinished, this, untrack, Qt::QueuedConnection);
    connect(task, &DownloadFileTask::signalDownloadFailed, this, untrack, Qt::QueuedConnection);
    // Queued: the task ends on a pool thread, and an engine deleted first
    // drops the answers.
    connect(task, &DownloadFileTask::signalDownloadedBytes, this,
            [this](const QByteArray &bytes) { emit signalDownloadFinished(bytes); }, Qt::QueuedConnection);
    if (!path.isEmpty()) {
        connect(task, &DownloadFileTask::signalDownloadFinished, this,
                [this] { emit signalDownloadFinished(QByteArray()); }, Qt::QueuedConnection);
    }
    connect(task, &DownloadFileTask::signalDownloadFailed, this, &WebProxyEngine::signalDownloadFailed,
            Qt::QueuedConnection);
    QThreadPool::globalInstance()->start(task);
    return true;
}

// The download on the calling thread, which it blocks until the end; the
// answers are emitted right there.
void WebProxyEngine::downloadNow(const QString &url, const QString &path)
{
    DownloadFileTask task(url, path);
    task.setAutoDelete(false);
    connect(&task, &DownloadFileTask::signalDownloadProgress, this,
            [this](qulonglong done, qulonglong total) { emit signalDownloadProgress(done, total); }, Qt::DirectConnection);
    connect(&task, &DownloadFileTask::signalDownloadedBytes, this,
            [this](const QByteArray &bytes) { emit signalDownloadFinished(bytes); }, Qt::DirectConnection);
    if (!path.isEmpty()) {
        connect(&task, &DownloadFileTask::signalDownloadFinished, this,
                [this] { emit signalDownloadFinished(QByteArray()); }, Qt::DirectConnection);
    }
    connect(&task, &DownloadFileTask::signalDownloadFailed, this, &WebProxyEngine::signalDownloadFailed,
            Qt::DirectConnection);
    trackAbortFlag(task.abortFlag(), true);
    task.run();
    trackAbortFlag(task.abortFlag(), false);
}

// The same download on this object's thread; the reply is read as it comes.
void WebProxyEngine::downloadHere(const QUrl &address, const QString &path)
{
    QNetworkRequest request(address);
    request.setTransferTimeout(m_timeoutMs);
    m_network->setProxy(ServiceAddress::isLoopbackHost(address.host()) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                                        : QNetworkProxy(QNetworkProxy::DefaultProxy));
    QNetworkReply *reply = m_network->get(request);
    {
        QMutexLocker lock(&m_abortMutex);
        m_replies.append(reply);
    }
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (received > kMaxDownloadMemoryBytes)
            reply->abort();
        else if (received >= 0 && total > 0)
            emit signalDownloadProgress(quint64(received), quint64(total));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
        reply->deleteLater();
        {
            QMutexLocker lock(&m_abortMutex);
            m_replies.removeAll(QPointer<QNetworkReply>(reply));
            m_replies.removeAll(QPointer<QNetworkReply>());
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray bytes = reply->readAll();
        if (reply->error() != QNetworkReply::NoError || status != 200 || bytes.size() > kMaxDownloadMemoryBytes) {
            qInfo() << "[Proxy] download failed:" << reply->url().path() << status << reply->error();
            emit signalDownloadFailed();
            return;
        }
        if (path.isEmpty()) {
            emit signalDownloadFinished(bytes);
            return;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            qInfo() << "[Proxy] download cannot write its file:" << file.errorString();
            emit signalDownloadFailed();
            return;
        }
        emit signalDownloadFinished(QByteArray());
    });
}

} // namespace VyoEngine
