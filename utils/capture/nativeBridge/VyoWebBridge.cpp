#include "VyoWebBridge.h"

#include "CoreEngine.h"
#include "VyoWebView.h"
#include "msgTransManager.h"

#include <QCefWebPage.h>
#include <QDebug>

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
    if (!bSucc || !m_pView)
        return;
    const QString token = VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
    runJavaScript(QStringLiteral("window.vyoClientAPI.callback('%1', '%2')").arg(QStringLiteral("updateAToken"), token));
}

void VyoWebBridge::runJavaScriptFunc(const QString &function, const QString &params)
{
    runJavaScript(QStringLiteral("%1(%2)").arg(function, params));
}
