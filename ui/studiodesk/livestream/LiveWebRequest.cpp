/*
 * Gathers the static helpers that live streaming requests are put together from: a proxy that
 * knows the language, addresses with encoded parts, a test of the reply, and a guarded way to open
 * a page in the browser. The team and the language are read from the settings at each call, so a
 * change there shows in the next request.
 */
#include "LiveWebRequest.h"

#include "studiodesk/DesktopOpener.h"

#include "CommonWebProxy.h"
#include "SettingsDataManager.h"
#include "VyoUtils.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtDebug>

CommonWebProxy *LiveWebRequest::create(QObject *parent)
{
    auto *proxy = new CommonWebProxy(parent);
    // The language goes back through the reference argument, so the lambda has to run inside the
    // emit. With the proxy as context the connection ends together with it.
    QObject::connect(proxy, &CommonWebProxy::signalGetLanguage, proxy,
                     [](QString &language) { language = requestLanguage(); });
    return proxy;
}

QString LiveWebRequest::address(const QString &path)
{
    return VyoUtils::getDomainUrl(false) + path;
}

QString LiveWebRequest::teamId()
{
    return segment(SettingsDataManager::Instance()->getCurrentTeamId());
}

// A slash is encoded too: "a/b" becomes "a%2Fb". The result is pure ASCII, so fromLatin1 loses
// nothing.
QString LiveWebRequest::segment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString LiveWebRequest::requestLanguage()
{
    const QString language = SettingsDataManager::Instance()->getLanguage();
    return language == QLatin1String("zh") || language == QLatin1String("zh-tw") ? QStringLiteral("zh")
                                                                                  : QStringLiteral("en");
}

// A reply that is not JSON, or lacks "data", turns into empty objects along the way and ends as
// false. The value must be a JSON boolean: the string "true" or the number 1 also counts as
// failure.
bool LiveWebRequest::isRequestSucceeded(const QByteArray &reply)
{
    const QJsonObject data = QJsonDocument::fromJson(reply).object().value(QStringLiteral("data")).toObject();
    return data.value(QStringLiteral("isSuccess")).toBool(false);
}

// QUrl lower-cases the scheme, so "HTTPS" passes as well; text without a scheme or without a host
// is refused.
bool LiveWebRequest::isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void LiveWebRequest::openInBrowser(const QString &address, QWidget *parent)
{
    if (!isWebAddress(address)) {
        qInfo() << "an address that is not http(s) is not opened";
        DesktopOpener::showNoPageNotice(tr("This platform has no help page to open."), parent);
        return;
    }
    // Opened from here, so a notice without a browser sits over the dialog.
    DesktopOpener::openPage(QUrl(address), parent);
}
