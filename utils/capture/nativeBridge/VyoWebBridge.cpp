/*
 * Carries calls between a web page and the program. A page's load report is passed on to the view,
 * while script for the page goes out through runJavaScript, which does nothing without a view.
 * When a token refresh ends, slotRefreshTokenFinished checks the page's origin through
 * pageIsTrusted and only then fetches the token and hands it to a callback in the page.
 */
#include "VyoWebBridge.h"

#include "CoreEngine.h"
#include "VyoServicesConfig.h"
#include "VyoUtils.h"
#include "VyoWebView.h"
#include "msgTransManager.h"

#include <QCefWebPage.h>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

VyoWebBridge::VyoWebBridge(VyoWebView *view, QObject *parent)
    : QObject(parent)
    , m_pView(view)
{
    connect(msgTransManager::getInstance(), &msgTransManager::signal_refreshTokenFinished, this,
            &VyoWebBridge::slotRefreshTokenFinished);
}

VyoWebView *VyoWebBridge::view() const
{
    return m_pView;
}

QString VyoWebBridge::scriptString(const QString &text)
{
    // The text is wrapped in a one-element array and the brackets are cut off again: a"b becomes
    // ["a\"b"], 8 bytes, and mid(1, 6) leaves "a\"b" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

bool VyoWebBridge::isServiceOrigin(const QUrl &address)
{
    const QUrl allowed[] = {VyoServicesConfig::load().baseUrl(), QUrl(VyoUtils::getCDNUrl(false)),
                            QUrl(VyoUtils::getCDNUrl(true))};
    for (const QUrl &origin : allowed) {
        if (VyoWebView::sameOrigin(address, origin))
            return true;
    }
    return false;
}

void VyoWebBridge::sendStatisticData(const QString &module, const QString &log)
{
    qInfo() << "page statistic" << module << log;
}

void VyoWebBridge::pageLoadFinished()
{
    if (m_pView)
        m_pView->pageLoadFinished();
}

void VyoWebBridge::runJavaScript(const QString &scriptSource)
{
    if (m_pView)
        m_pView->webPage()->runJavaScript(scriptSource);
}

void VyoWebBridge::slotRefreshTokenFinished(bool bSucc)
{
    qInfo() << "AAAAA---slotRefreshTokenFinished:" << bSucc;
    if (!bSucc || !m_pView || !pageIsTrusted("updateAToken"))
        return;
    const QString token = VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
    // Both values go into one arg call, so a percent sequence inside the token is not taken for a
    // placeholder.
    runJavaScript(QStringLiteral("window.vyoClientAPI.callback('%1', %2)")
                      .arg(QStringLiteral("updateAToken"), scriptString(token)));
}

bool VyoWebBridge::pageIsTrusted(const char *what)
{
    // Without a view the address is empty, has no host and is therefore refused.
    const QUrl page = m_pView ? m_pView->webPage()->url() : QUrl();
    if (isServiceOrigin(page))
        return true;
    // The query is dropped, so a refused page that only changes its query is not logged again.
    const QString address = page.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (address != m_refusedPage) {
        m_refusedPage = address;
        qWarning().noquote() << "the page" << address << "is not of the web service: no" << what
                             << "and no session data for it";
    }
    return false;
}

void VyoWebBridge::runJavaScriptFunc(const QString &function, const QString &params)
{
    // The parameters are inserted as script, so a text has to pass through scriptString first.
    runJavaScript(QStringLiteral("%1(%2)").arg(function, params));
}
