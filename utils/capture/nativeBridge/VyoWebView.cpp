#include "VyoWebView.h"

#include "GlobalWebBridge.h"
#include "VyoSettings.h"

#include <QCefWebPage.h>
#include <QDebug>
#include <QWebChannel>

namespace {
const QString kGlobalBridgeName = QStringLiteral("widget");
}

VyoWebView::VyoWebView(bool offscreen, QWidget *parent)
    : QCefWebView(offscreen, parent)
{
    // The page's save folder and the remembered upload folder are one setting.
    QCefWebPage *page = webPage();
    page->setSetLastSavePathCallback(
        [](const QString &folder) { VyoSettings::instance()->setUploadFilesPath(folder); });
    page->setGetLastSavePathCallback([]() { return VyoSettings::instance()->getUploadFilesPath(); });
    m_pWebChannel = page->webChannel();

    connect(page, &QCefWebPage::titleChanged, this, &VyoWebView::titleChanged);
    connect(page, &QCefWebPage::urlChanged, this, &VyoWebView::urlChanged);

    m_pGlobalBridge = new GlobalWebBridge(this);
    connect(m_pGlobalBridge, &GlobalWebBridge::signalOpenUrl, this, &VyoWebView::signalOpenUrl);
    connect(m_pGlobalBridge, &GlobalWebBridge::signalOpenUrlWithCToken, this, &VyoWebView::signalOpenUrlWithCToken);
    connect(m_pGlobalBridge, &GlobalWebBridge::signalHiddenNovicePage, this, &VyoWebView::signalHide);
    connect(m_pGlobalBridge, &GlobalWebBridge::signalRefreshInfo, this, &VyoWebView::signalRefresh);
    connect(m_pGlobalBridge, &GlobalWebBridge::signalCloseWindow, this, &VyoWebView::signalCloseWindow);
    connect(m_pGlobalBridge, &GlobalWebBridge::signalReceiveMessage, this, &VyoWebView::signalReceiveMessage);
    registerObject(m_pGlobalBridge, kGlobalBridgeName);

    setTouchGestureEnabled(false);
    setSingleScrollGestureEnable(false);
}

VyoWebView::~VyoWebView() = default;

void VyoWebView::registerObject(VyoWebBridge *bridge, const QString &name)
{
    if (!bridge || name.isEmpty()) {
        qWarning() << "VyoWebView::registerObject: needs a bridge and a name, got" << bridge << name;
        return;
    }
    if (bridge != m_pGlobalBridge)
        connect(bridge, &VyoWebBridge::callJs, m_pGlobalBridge, &VyoWebBridge::callJs);
    m_pWebChannel->registerObject(name, bridge);
}

QCefWebPage *VyoWebView::webPage() const
{
    return page();
}

GlobalWebBridge *VyoWebView::globalBridge() const
{
    return m_pGlobalBridge;
}

void VyoWebView::setTheme(Theme theme)
{
    m_eTheme = theme;
}

VyoWebView::Theme VyoWebView::theme() const
{
    return m_eTheme;
}

bool VyoWebView::isLoadedFinished() const
{
    return m_bLoadedFinished;
}

void VyoWebView::resetLoadedFinishedFlag()
{
    m_bLoadedFinished = false;
}

void VyoWebView::setCourseId(const QString &id)
{
    m_pGlobalBridge->setCourseId(id);
}

void VyoWebView::clearCache()
{
}

void VyoWebView::setTouchGestureEnabled(bool enabled)
{
    Q_UNUSED(enabled)
}

void VyoWebView::setSingleScrollGestureEnable(bool enabled)
{
    Q_UNUSED(enabled)
}

void VyoWebView::setTouchNeedMouse(bool need)
{
    Q_UNUSED(need)
}

void VyoWebView::pageLoadFinished()
{
    qInfo().noquote() << QStringLiteral("--------------- %1 load finish")
                             .arg(webPage()->url().toString(QUrl::RemoveUserInfo));
    m_bLoadedFinished = true;
    emit signalPageLoadFinished();
}

void VyoWebView::onGestureVScroll(int delta, bool isBegin, const QPointF &startPoint)
{
    Q_UNUSED(isBegin)
    webPage()->onScroll(startPoint, 0, delta);
}

void VyoWebView::onGestureHScroll(int delta, bool isBegin, const QPointF &startPoint)
{
    Q_UNUSED(isBegin)
    webPage()->onScroll(startPoint, delta, 0);
}
