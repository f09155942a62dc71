/*
 * A widget that shows a web page in one of two ways: in a child web view, or off screen as images
 * sent by sigImgReady. The constructor makes exactly one of the two engines and attaches it to the
 * page object, and later calls go to whichever pointer is set. The setOsr calls reach only the
 * off-screen engine.
 */
#include "QCefWebView.h"

#include "QCefManager.h"
#include "QCefWebPage.h"
#include "QuickPageEngine.h"
#include "WidgetPageEngine.h"

#include <QDebug>
#include <QQmlWebChannel>
#include <QWebEngineView>

namespace {
const QSize kDefaultOsrSize(1280, 720);
}

QCefWebView::QCefWebView(bool offscreen, QWidget *parent)
    : QCefWebView(offscreen, Profile::Shared, parent)
{
}

QCefWebView::QCefWebView(Profile profile, QWidget *parent)
    : QCefWebView(false, profile, parent)
{
}

// Off-screen views are only made on the shared profile.
QCefWebView::QCefWebView(bool offscreen, Profile profile, QWidget *parent)
    : QWidget(parent)
    , m_pPage(new QCefWebPage(this))
    , m_osrSize(kDefaultOsrSize)
{
    // The cast holds because QCefWebPage makes its channel as a QQmlWebChannel.
    auto *channel = static_cast<QQmlWebChannel *>(m_pPage->webChannel());
    if (offscreen) {
        m_pQuickEngine = new QuickPageEngine(channel, m_osrSize, this);
        connect(m_pQuickEngine, &QuickPageEngine::frameReady, this, &QCefWebView::sigImgReady);
        m_pPage->setEngine(m_pQuickEngine);
        return;
    }
    // Null stands for the default profile; privateProfile also returns null when there is no
    // application object.
    QWebEngineProfile *pageProfile = profile == Profile::Private ? QCefManager::instance()->privateProfile() : nullptr;
    m_pWidgetEngine = new WidgetPageEngine(this, channel, pageProfile);
    m_pPage->setEngine(m_pWidgetEngine);
}

// The engines first: their pages call back into the page object.
QCefWebView::~QCefWebView()
{
    // One of the two is null, and deleting it does nothing.
    delete m_pQuickEngine;
    delete m_pWidgetEngine;
}

void QCefWebView::load(const QString &url, const QString &extra)
{
    Q_UNUSED(extra)
    const QUrl target = QUrl::fromUserInput(url);
    // fromUserInput also takes plain paths: "/tmp/page.html" becomes a file address. An empty or
    // blank text gives an empty address and stops here, leaving the current page in place.
    if (!target.isValid() || target.isEmpty()) {
        qWarning() << "QCefWebView::load: not an address:" << QUrl(url).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
        return;
    }
    // Queries can carry tokens (the notification page's access token): never logged.
    qInfo() << "QCefWebView::load:" << target.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    if (m_pQuickEngine)
        m_pQuickEngine->load(target);
    else
        m_pWidgetEngine->load(target);
}

void QCefWebView::reload()
{
    // Goes through load again with the current address, fully encoded so that it parses back to
    // the same one. Does nothing while no page has an address.
    const QUrl current = m_pPage->url();
    if (!current.isEmpty())
        load(current.toString(QUrl::FullyEncoded));
}

QCefWebPage *QCefWebView::page() const
{
    return m_pPage;
}

QWidget *QCefWebView::renderPage() const
{
    // An off-screen page has no widget of its own, so the view itself is returned then.
    if (m_pWidgetEngine)
        return m_pWidgetEngine->view();
    return const_cast<QCefWebView *>(this);
}

QSize QCefWebView::osrSize() const
{
    return m_osrSize;
}

void QCefWebView::setOsrResize(int width, int height)
{
    // A refused size, such as 0 x 100, leaves the last good one in force.
    if (width <= 0 || height <= 0) {
        qWarning() << "QCefWebView::setOsrResize: ignored size" << width << "x" << height;
        return;
    }
    // Stored for an on-screen view too, where it changes only what osrSize returns.
    m_osrSize = QSize(width, height);
    if (m_pQuickEngine)
        m_pQuickEngine->resize(m_osrSize);
}

void QCefWebView::setOsrWidgetClick(int x, int y)
{
    if (m_pQuickEngine)
        m_pQuickEngine->click(QPoint(x, y));
}

void QCefWebView::setOsrMouseMove(int x, int y)
{
    if (m_pQuickEngine)
        m_pQuickEngine->moveMouse(QPoint(x, y));
}
