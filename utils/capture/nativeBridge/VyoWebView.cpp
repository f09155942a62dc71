/*
 * Connects an embedded browser page with the rest of the program. Both constructors end in init,
 * which sets the page's callbacks, relays signals of the page and the global bridge, and registers
 * that bridge on the web channel. Load state comes from the page: it reports through a bridge, and
 * pageLoadFinished sets the flag and emits the signal. Once captureNonClientArea has been called,
 * eventFilter watches the whole application and forwardToPage posts selected mouse events to the
 * rendering widget.
 */
#include "VyoWebView.h"

#include "GlobalWebBridge.h"
#include "VyoSettings.h"
#include "VyoServicesConfig.h"
#include "VyoWidgets/VyoMenuEx.h"

#include <QCefWebPage.h>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QMenu>
#include <QMouseEvent>
#include <QWebChannel>

namespace {

const QString kGlobalBridgeName = QStringLiteral("widget");
const QString kMainWindowName = QStringLiteral("MainWindowWindow");

// The page's event for a non-client mouse event; None for other events.
QEvent::Type pageEventFor(QEvent::Type type)
{
    switch (type) {
    case QEvent::NonClientAreaMouseButtonPress:
        return QEvent::MouseButtonPress;
    case QEvent::NonClientAreaMouseButtonRelease:
        return QEvent::MouseButtonRelease;
    case QEvent::NonClientAreaMouseMove:
        return QEvent::MouseMove;
    case QEvent::NonClientAreaMouseButtonDblClick:
        return QEvent::MouseButtonDblClick;
    default:
        return QEvent::None;
    }
}

} // namespace

VyoWebView::VyoWebView(bool offscreen, QWidget *parent)
    : QCefWebView(offscreen, parent)
{
    init();
}

VyoWebView::VyoWebView(Profile profile, QWidget *parent)
    : QCefWebView(profile, parent)
{
    init();
}

void VyoWebView::init()
{
    // The page's save folder and the remembered upload folder are one setting.
    QCefWebPage *page = webPage();
    // These callbacks capture nothing and reach the settings through their shared instance, so
    // they do not depend on this view's lifetime.
    page->setSetLastSavePathCallback(
        [](const QString &folder) { VyoSettings::instance()->setUploadFilesPath(folder); });
    page->setGetLastSavePathCallback([]() { return VyoSettings::instance()->getUploadFilesPath(); });
    page->setDownloadAllowedCallback(&VyoWebView::isServicePage);
    // registerObject uses this pointer, so it has to be set before the bridge is registered below.
    m_pWebChannel = page->webChannel();

    connect(page, &QCefWebPage::titleChanged, this, &VyoWebView::titleChanged);
    connect(page, &QCefWebPage::urlChanged, this, &VyoWebView::urlChanged);
    connect(page, &QCefWebPage::popupContextMenu, this, &VyoWebView::onPopupContextMenu);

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

bool VyoWebView::sameOrigin(const QUrl &a, const QUrl &b)
{
    // The schemes must match, so one default port serves both sides: an https address without a
    // port equals the same one with port 443. An empty host is refused, so about:blank does not
    // even match itself.
    const int defaultPort = a.scheme() == QLatin1String("https") ? 443 : 80;
    return a.isValid() && b.isValid() && !a.host().isEmpty()
           && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(defaultPort) == b.port(defaultPort);
}

bool VyoWebView::isServicePage(const QUrl &page)
{
    // Narrower than VyoWebBridge::isServiceOrigin: the content addresses do not count here.
    return sameOrigin(page, VyoServicesConfig::load().baseUrl());
}

void VyoWebView::registerObject(VyoWebBridge *bridge, const QString &name)
{
    if (!bridge || name.isEmpty()) {
        qWarning() << "VyoWebView::registerObject: needs a bridge and a name, got" << bridge << name;
        return;
    }
    // Relaying the global bridge's callJs to itself would emit the signal without end.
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
    // Nothing else in this class clears the flag, so a caller that loads another page has to do it
    // before waiting for the new load.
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
    // Set before the signal, so directly connected slots already read true from isLoadedFinished.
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

void VyoWebView::onPopupContextMenu(QMenu *menu)
{
    if (!menu)
        return;
    menu->deleteLater();
    auto *styled = new VyoMenuEx(m_eTheme == Dark, menu->parentWidget());
    // The actions stay the page menu's; it goes only after this menu closed.
    styled->addActions(menu->actions());
    styled->popupAt(QCursor::pos());
}

void VyoWebView::captureNonClientArea(int height)
{
    // Installed on the application object, the filter sees events before their receivers do.
    // Installing it again does not make it run twice, so a later call only changes the height.
    QCoreApplication::instance()->installEventFilter(this);
    m_iStripHeight = height;
}

bool VyoWebView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type pageType = pageEventFor(event->type());
    // A press in the non-client area can end as an ordinary release over the client area, so plain
    // releases are looked at as well.
    const bool plainRelease = event->type() == QEvent::MouseButtonRelease;
    // The type first: this sees every event of the application.
    if ((pageType == QEvent::None && !plainRelease) || watched->objectName() != kMainWindowName)
        return QCefWebView::eventFilter(watched, event);
    // Non-client events need a visible rendering widget, plain releases a visible view.
    if ((pageType != QEvent::None && renderPage()->isVisible()) || (plainRelease && isVisible())) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint point = mapFromGlobal(mouse->globalPos());
        const QRect strip(geometry().topLeft(), QSize(width(), m_iStripHeight));
        const bool release = pageType == QEvent::MouseButtonRelease || plainRelease;
        // A release is also forwarded from outside the strip when its press was inside; otherwise
        // the page would take the button as still held after a drag out of the strip.
        if (strip.contains(point) || (m_bNonClientPressed && release))
            forwardToPage(plainRelease ? QEvent::MouseButtonRelease : pageType, mouse, point);
    }
    // Forwarding alone does not consume the event; the base class decides whether it goes on to
    // its receiver.
    return QCefWebView::eventFilter(watched, event);
}

void VyoWebView::forwardToPage(QEvent::Type type, const QMouseEvent *event, const QPoint &point)
{
    // Remembers an open press so that eventFilter lets its release through; a double click ends
    // that state too.
    if (type == QEvent::MouseButtonPress)
        m_bNonClientPressed = true;
    else if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)
        m_bNonClientPressed = false;
    // postEvent takes ownership of the new event and delivers it later from the event loop. The
    // original cannot be passed on, as it belongs to its sender and may carry the non-client type.
    QCoreApplication::postEvent(renderPage(), new QMouseEvent(type, point, event->button(), event->buttons(),
                                                              event->modifiers()));
}
