/*
 * Answers the calls a web page makes on its bridge object: JSON facts about the client and the
 * signed-in user, signatures over the page's own parameters, small per-account data, and boxes or
 * messages over the view. Methods that hand out session data or touch stored data ask
 * pageIsTrusted first and otherwise return an empty or false result. Each signature is made from
 * one reading of the server time, and that same reading goes back to the page, because the
 * signature only matches its own time stamp. Wishes about the surrounding window leave as signals.
 */
#include "GlobalWebBridge.h"

#include "AvatarManager.h"
#include "CSaTrack.h"
#include "CookieManager.h"
#include "CoreEngine.h"
#include "SettingsDataManager.h"
#include "SimpleMessagePopup.h"
#include "StorageManager.h"
#include "VyoMessageBox.h"
#include "VyoServicesConfig.h"
#include "VyoSettings.h"
#include "VyoUtils.h"
#include "VyoWebView.h"
#include "WebProxyHelper.h"
#include "msgTransManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Pages read this as versions.cloudDisk in the clientInfo answer.
constexpr int kCloudDiskVersion = 3;
// Both popup calls in pageMessage use this size, so a message looks the same with or without a
// duration.
const QSize kMessageSize(200, 36);

// QJsonObject keeps its keys sorted, so equal objects give equal text in whatever order their
// entries were inserted.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Numbers in their shortest form, booleans as words; null, arrays and
// objects give the empty text.
QString valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // JSON has a single number type, so whole numbers arrive here too: 3 gives "3" and 2.50
        // gives "2.5".
        return QVariant(value.toDouble()).toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

// The page's entries, "key" dropped and "timeStamp" set.
QJsonObject signedEntries(QJsonObject object, const QString &timeStamp)
{
    // The object is taken by value, so the caller's copy stays as it was. A "key" entry from the
    // page would clash with the "key=" part that parameterSignature appends.
    object.remove(QStringLiteral("key"));
    // insert replaces an entry of the same name, so a timeStamp sent by the page gives way to the
    // server's.
    object.insert(QStringLiteral("timeStamp"), timeStamp);
    return object;
}

QString serverTimeText()
{
    return QString::number(VyoEngine::CoreEngine::instance()->getServerTime());
}

// The signed-in account the page data belongs to.
QString accountOfPageData()
{
    const quint64 userId = VyoEngine::CoreEngine::instance()->getUserId();
    // User id 0 stands for nobody signed in and gives the empty account name instead of "0".
    return userId == 0 ? QString() : QString::number(userId);
}

QString domainWithoutScheme()
{
    const QUrl base = VyoServicesConfig::load().baseUrl();
    // Without its scheme the address begins with "//"; mid(2) drops these two characters and
    // leaves host, port and path. An invalid base address gives the empty text.
    return base.isValid() ? base.toString(QUrl::RemoveScheme | QUrl::RemoveUserInfo).mid(2) : QString();
}

// A number, or a text that holds one; 0 otherwise.
int durationOf(const QJsonValue &value)
{
    // The bound comes before the cast because casting a double outside the range of int is
    // undefined. 1500.9 gives 1500, 5e9 gives 3600000 and -20 gives -1.
    if (value.isDouble())
        return int(qBound(-1.0, value.toDouble(), 3600000.0));
    bool ok = false;
    // Only whole numbers parse: " 1500 " gives 1500, while "1.5" and the empty text of a missing
    // entry give 0.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

// Pages may only have web pages opened.
bool isWebAddress(const QString &link)
{
    // StrictMode makes a malformed address invalid instead of repairing it. The host must be
    // present as well, so a bare scheme does not pass.
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")))
        return true;
    // The text comes from the page and may be of any length, so the log takes its first 200
    // characters.
    qWarning().noquote() << "the page asked to open an address that is not http(s); dropped:" << link.left(200);
    return false;
}

} // namespace

// The view is handed on twice, as the view to serve and in the place where the sibling bridges
// pass their parent.
GlobalWebBridge::GlobalWebBridge(VyoWebView *view)
    : VyoWebBridge(view, view)
{
}

void GlobalWebBridge::setCourseId(const QString &id)
{
    m_strCourseId = id;
}

quint64 GlobalWebBridge::serverDate()
{
    return VyoEngine::CoreEngine::instance()->getServerTime();
}

// Builds the description of this client that pages adapt to. It holds no user data, so the whole
// reply can go to the log; compare userInfo, which adds its last entry after logging.
QString GlobalWebBridge::clientInfo()
{
    if (!pageIsTrusted("clientInfo"))
        return QString();
    const QJsonObject hosts{{QStringLiteral("static"), VyoUtils::getCDNUrl(false)},
                            {QStringLiteral("dynamic"), VyoUtils::getCDNUrl(true)},
                            {QStringLiteral("api"), domainWithoutScheme()}};
    // Pages branch on the system's name: this one is Linux.
    const QJsonObject info{{QStringLiteral("version"), QCoreApplication::applicationVersion()},
                           {QStringLiteral("language"), SettingsDataManager::Instance()->getWebUseLanguage()},
                           {QStringLiteral("OSType"), QStringLiteral("Linux")},
                           {QStringLiteral("OSVersion"), VyoUtils::getOsVersion()},
                           {QStringLiteral("deviceType"), QStringLiteral("pc")},
                           {QStringLiteral("hosts"), hosts},
                           {QStringLiteral("versions"), QJsonObject{{QStringLiteral("cloudDisk"), kCloudDiskVersion}}},
                           {QStringLiteral("classroomMode"), QStringLiteral("1")},
                           {QStringLiteral("showGuide"), QStringLiteral("1")},
                           {QStringLiteral("deviceId"), CSaTrack::getMachineUniqueFlag()},
                           {QStringLiteral("ocuviDevice"), WebProxyHelper::getXVyoDeviceMapInfo()}};
    const QString reply = compact(info);
    qInfo().noquote() << "clientInfo:" << reply;
    return reply;
}

QString GlobalWebBridge::userInfo()
{
    VyoEngine::CoreEngine *core = VyoEngine::CoreEngine::instance();
    if (!core)
        return QStringLiteral("{}");
    if (!pageIsTrusted("userInfo"))
        return QString();
    const quint64 userId = core->getUserId();
    // Read once, because timeStamp and safeKey must rest on the same time; a second reading could
    // differ.
    const quint64 serverTime = core->getServerTime();
    QJsonObject info{{QStringLiteral("id"), QString::number(userId)},
                     {QStringLiteral("phone"), core->getTelephone()},
                     {QStringLiteral("role"), QStringLiteral("1")},
                     {QStringLiteral("timeStamp"), QString::number(serverTime)},
                     {QStringLiteral("nickname"), core->getNickName()},
                     {QStringLiteral("avatar"), AvatarManager::getUserAvatarUrl(userId)}};
    qInfo().noquote() << "userInfo:" << compact(info);
    // Added after the log line above, so that the key never gets into the log. Keep this order
    // when adding other secret entries.
    info.insert(QStringLiteral("safeKey"), WebProxyHelper::getSafeKey(userId, serverTime));
    return compact(info);
}

// The school id comes from the page and the time from the server. Both parts of the answer use one
// reading, so the page can send the time along with the key made from it.
QString GlobalWebBridge::getSignKey(quint64 schoolId)
{
    if (!pageIsTrusted("getSignKey"))
        return QString();
    const quint64 serverTime = VyoEngine::CoreEngine::instance()->getServerTime();
    return compact({{QStringLiteral("signKey"), WebProxyHelper::getSignKey(schoolId, serverTime)},
                    {QStringLiteral("timeStamp"), QString::number(serverTime)}});
}

QString GlobalWebBridge::parameterSignature(const QJsonObject &object, const QString &timeStamp,
                                            const QString &signWord)
{
    // An empty result tells generateSignKey that no word is configured; without this check a
    // signature over "key=" alone would look like a real one.
    if (signWord.isEmpty())
        return QString();
    QStringList parts;
    const QJsonObject entries = signedEntries(object, timeStamp);
    // Iteration follows the sorted keys, so the order in which the page wrote its entries does not
    // matter. With timeStamp "100" and the word W, {"b":2,"a":"x","c":null,"key":"z"} becomes
    // "a=x&b=2&timeStamp=100&key=W": c has no text and the page's key was dropped.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const QString text = valueText(it.value());
        if (!text.isEmpty())
            parts << it.key() + '=' + text;
    }
    parts << QStringLiteral("key=") + signWord;
    QByteArray bytes = parts.join('&').toUtf8();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Signs the page's parameters with the configured word, which itself stays out of the answer. The
// page has to send the returned timeStamp with its request, since the signature covers it.
QString GlobalWebBridge::generateSignKey(const QString &jsonString)
{
    if (!pageIsTrusted("generateSignKey"))
        return QString();
    const QJsonObject object = QJsonDocument::fromJson(jsonString.toUtf8()).object();
    // Text that does not parse, JSON that is not an object, and {} all end here with the empty
    // answer.
    if (object.isEmpty())
        return QString();
    const QString timeStamp = serverTimeText();
    const QString signature = parameterSignature(object, timeStamp, VyoServicesConfig::load().paramSignWord());
    if (signature.isEmpty()) {
        qWarning() << "generateSignKey: no signing word is configured ([web] signWord)";
        return QString();
    }
    return compact({{QStringLiteral("signKey"), signature}, {QStringLiteral("timeStamp"), timeStamp}});
}

QString GlobalWebBridge::generateToken()
{
    if (!pageIsTrusted("generateToken"))
        return QString();
    // Logs that the token was given out, not the token itself.
    qInfo() << "generateToken: the access token was handed to the page";
    const QString token = VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
    return compact({{QStringLiteral("x-ocuvi-access-token"), token}});
}

// Makes the request headers for the page's parameters. Unlike parameterSignature it keeps entries
// without text as "k=", so {"a":null} at time 100 is signed as "a=&timeStamp=100".
QString GlobalWebBridge::generateHeaders(const QString &json)
{
    if (!pageIsTrusted("generateHeaders"))
        return QString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // Unreadable JSON gives an empty object, which the page can still parse. JSON that parses but
    // is an array passes, and then only the timeStamp is signed.
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("{}");
    VyoEngine::CoreEngine *core = VyoEngine::CoreEngine::instance();
    const QString timeStamp = QString::number(core->getServerTime());
    const QString userId = QString::number(core->getUserId());
    QStringList parts;
    const QJsonObject entries = signedEntries(document.object(), timeStamp);
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        parts << it.key() + '=' + valueText(it.value());
    QJsonObject headers{{QStringLiteral("X-APP-ID"), QStringLiteral("ocuvi")},
                        {QStringLiteral("X-VYO-TS"), timeStamp},
                        {QStringLiteral("X-VYO-DEVICE-MAP"), WebProxyHelper::getXVyoDeviceMapInfo()}};
    // Without a signed-in user the id is "0" and the header is left out altogether.
    if (!userId.isEmpty() && userId != QLatin1String("0"))
        headers.insert(QStringLiteral("X-VYO-UID"), userId);
    qInfo().noquote() << "generateHeaders:" << compact(headers);
    // The signature joins the headers after they were logged, so it stays out of the log.
    headers.insert(QStringLiteral("X-VYO-SIGN"), WebProxyHelper::getSignWithSecretAfterLogin(parts.join('&')));
    return compact(headers);
}

void GlobalWebBridge::cookieSet(const QString &key, const QString &value)
{
    if (!pageIsTrusted("cookieSet"))
        return;
    // The account is set again before each access, here and in the four methods below, because the
    // signed-in user may have changed since the last call. Without it, data could be filed under
    // the previous user.
    CookieManager::instance()->setAccount(accountOfPageData());
    CookieManager::instance()->set(key.toStdString(), value.toStdString());
}

QString GlobalWebBridge::cookieGet(const QString &key)
{
    if (!pageIsTrusted("cookieGet"))
        return QString();
    CookieManager::instance()->setAccount(accountOfPageData());
    return QString::fromStdString(CookieManager::instance()->get(key.toStdString()));
}

QString GlobalWebBridge::storageGet(const QString &key)
{
    if (!pageIsTrusted("storageGet"))
        return QString();
    StorageManager::instance()->setAccount(accountOfPageData());
    return QString::fromStdString(StorageManager::instance()->storageGet(key.toStdString()));
}

void GlobalWebBridge::storageSet(const QString &key, const QString &value)
{
    if (!pageIsTrusted("storageSet"))
        return;
    StorageManager::instance()->setAccount(accountOfPageData());
    StorageManager::instance()->storageSet(key.toStdString(), value.toStdString());
}

bool GlobalWebBridge::storageRemove(const QString &key)
{
    if (!pageIsTrusted("storageRemove"))
        return false;
    StorageManager::instance()->setAccount(accountOfPageData());
    return StorageManager::instance()->storageRemove(key.toStdString());
}

// pageConfirm puts the key into a script as it stands, so only forms that cannot call or join
// anything may pass. 'cb1', app.done and -12.5 match; done(), list[0], the empty text and a
// literal with a backslash do not.
bool GlobalWebBridge::isSafeCallbackKey(const QString &cbKey)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(?:'[^'\\\\\\r\\n]*'|\"[^\"\\\\\\r\\n]*\"|[A-Za-z_$][A-Za-z0-9_$]*(?:\\.[A-Za-z_$][A-Za-z0-9_$]*)*|-?[0-9]+(?:\\.[0-9]+)?)$"));
    return pattern.match(cbKey).hasMatch();
}

// Shows a box and returns before the user has answered; the answer reaches the page later through
// its callback. Bad JSON, a refused key or a request without button labels shows no box, and the
// page then gets no callback.
void GlobalWebBridge::pageConfirm(const QString &requestData, const QString &cbKey)
{
    if (!pageIsTrusted("pageConfirm"))
        return;
    QJsonParseError error;
    const QJsonObject request = QJsonDocument::fromJson(requestData.toUtf8(), &error).object();
    if (error.error != QJsonParseError::NoError) {
        qWarning().noquote() << "pageConfirm:" << error.errorString() << requestData;
        return;
    }
    qDebug().noquote() << "pageConfirm:" << requestData;
    // Checked before the box is built, because the key is used only after the user's click, when
    // it would be too late to refuse.
    if (!isSafeCallbackKey(cbKey)) {
        qWarning().noquote() << "pageConfirm: the callback key is not a plain key; no box:" << cbKey.left(80);
        return;
    }
    const QString doneLabel = request.value(QStringLiteral("doneLabel")).toString();
    const QString cancelLabel = request.value(QStringLiteral("cancelLabel")).toString();
    int buttons = VyoMessageBox::NoButton;
    int defaultButton = VyoMessageBox::NoButton;
    // A button exists only if the page gave it a label. Confirm is handled second, so it becomes
    // the default when both are present, and Cancel is the default only when alone.
    if (!cancelLabel.isEmpty()) {
        buttons |= VyoMessageBox::Cancel;
        defaultButton = VyoMessageBox::Cancel;
    }
    if (!doneLabel.isEmpty()) {
        buttons |= VyoMessageBox::Confirm;
        defaultButton = VyoMessageBox::Confirm;
    }
    if (buttons == VyoMessageBox::NoButton) {
        qWarning() << "no button provided!";
        return;
    }
    auto *box = new VyoMessageBox(view(), request.value(QStringLiteral("title")).toString(),
                                  QStringLiteral("C-") + request.value(QStringLiteral("content")).toString(), buttons,
                                  defaultButton);
    box->setTheme(view() && view()->theme() == VyoWebView::Light ? 1 : 0);
    // Nothing here keeps the pointer; the box deletes itself once it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setButtonText(VyoMessageBox::Confirm, doneLabel);
    box->setButtonText(VyoMessageBox::Cancel, cancelLabel);
    // With this as context, the connection ends with the bridge, so a late click cannot reach a
    // deleted object. The key is captured by value because the argument is gone by then.
    connect(box, &VyoMessageBox::buttonClicked, this, [this, cbKey](int button) {
        const QJsonObject answer{{QStringLiteral("confirm"), button == VyoMessageBox::Confirm},
                                 {QStringLiteral("isClose"), button == VyoMessageBox::Close}};
        // Cancel gives {"confirm":false,"isClose":false}, and closing the box gives isClose true.
        // Both texts go into one arg call, so a "%2" inside the key is not taken for a
        // placeholder.
        runJavaScript(QStringLiteral("window.vyoClientAPI.callback(%1, %2)").arg(cbKey, compact(answer)));
    });
    box->open();
}

void GlobalWebBridge::pageMessage(const QString &requestData)
{
    if (!pageIsTrusted("pageMessage"))
        return;
    QJsonParseError error;
    const QJsonObject request = QJsonDocument::fromJson(requestData.toUtf8(), &error).object();
    if (error.error != QJsonParseError::NoError) {
        qWarning().noquote() << "pageMessage:" << error.errorString() << requestData;
        return;
    }
    const QString content = request.value(QStringLiteral("content")).toString();
    const int duration = durationOf(request.value(QStringLiteral("duration")));
    // A missing, unreadable, zero or negative duration leaves the time to the popup's own default.
    if (duration > 0)
        SimpleMessagePopup::popupSimpleMessage(view(), content, kMessageSize, duration);
    else
        SimpleMessagePopup::popupSimpleMessage(view(), content, kMessageSize);
}

QString GlobalWebBridge::schoolInfo()
{
    return QStringLiteral("{\"schoolId\":\"\"}");
}

// The key is not looked up: the caller's default comes straight back. Stored background settings
// are read through decodeBgCfg.
QVariant GlobalWebBridge::decodeWebData(const QString &key, const QVariant &defaultValue)
{
    Q_UNUSED(key)
    return defaultValue;
}

QVariant GlobalWebBridge::decodeBgCfg(const QString &key, const QVariant &defaultValue)
{
    return VyoSettings::instance()->getBackgroundConfig(key, defaultValue);
}

void GlobalWebBridge::jsNotifyATokenInvalid()
{
    qInfo() << "AAAAA--jsNotifyATokenInvalid";
    // A renewal spends the refresh token: only the service's own pages ask for one.
    if (!pageIsTrusted("jsNotifyATokenInvalid"))
        return;
    emit msgTransManager::getInstance()->signal_jsNotifyTokenInvalid();
}

// Overload for pages that pass a text along. The text is only logged; the signal sent is the same
// as without it.
void GlobalWebBridge::jsNotifyATokenInvalid(const QString &strInfo)
{
    qInfo().noquote() << "AAAAA--jsNotifyATokenInvalid--strInfo:" << strInfo;
    if (!pageIsTrusted("jsNotifyATokenInvalid"))
        return;
    emit msgTransManager::getInstance()->signal_jsNotifyTokenInvalid();
}

// The page's text is passed on unchanged once it counts as a web address. linkViewWithCtoken
// differs only in its signal, which lets the receiver tell the two requests apart.
void GlobalWebBridge::linkView(const QString &link)
{
    if (!isWebAddress(link))
        return;
    emit signalOpenUrl(link);
}

void GlobalWebBridge::linkViewWithCtoken(const QString &link)
{
    if (!isWebAddress(link))
        return;
    emit signalOpenUrlWithCToken(link);
}

// Sends two signals, the one for the novice page first, so a window connected to both hides that
// page before it closes.
void GlobalWebBridge::closeWindow()
{
    qInfo() << "-------------------hiddenNoviceTaskPage----------------";
    emit signalHiddenNovicePage();
    emit signalCloseWindow();
}

void GlobalWebBridge::ocuviRefreshInfo()
{
    qInfo() << "-------------------refreshInfo----------------";
    emit signalRefreshInfo();
}

void GlobalWebBridge::postMessage(const QString &params)
{
    qInfo() << "-------------------postMessage----------------";
    emit signalReceiveMessage(params);
}
