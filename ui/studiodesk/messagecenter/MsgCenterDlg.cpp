/*
 * Shows the notification web page in a frameless pop-up with a drawn background. loadContent
 * builds the address from the configured site and the current access token, and a refresh request
 * from BridgeConnector runs it again. Losing activation hides the window, and hideEvent then asks
 * through BridgeConnector for the messages to be marked read.
 */
#include "MsgCenterDlg.h"

#include "studiodesk/BridgeConnector.h"

#include "CoreEngine.h"
#include "LoginObject.h"
#include "VyoUtils.h"

#include <QDebug>
#include <QEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kPageWidth = 360;
constexpr int kPageHeight = 420;
const char kCentreBackground[] = ":/surface/resources/surface/common/msgcenterbg.svg";
const char kNotificationPath[] = "/ocuvi/notification/?atoken=";
} // namespace

MsgCenterDlg::MsgCenterDlg(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("MsgCenterDlg"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 13, 11, 27);
    // The page plus the layout margins: 9 + 360 + 11 = 380 wide and 13 + 420 + 27 = 460 high. A
    // change to one needs the others changed too.
    setFixedSize(380, 460);
    setFocusPolicy(Qt::ClickFocus);
    m_pWebWindow = new MsgWebWindow(this);
    m_pWebWindow->setObjectName(QStringLiteral("messagePage"));
    m_pWebWindow->setFixedSize(kPageWidth, kPageHeight);
    layout->addWidget(m_pWebWindow);
    connect(m_pWebWindow, &MsgWebWindow::sig_openUrl, this, &MsgCenterDlg::slot_openUrl);
    // The window filters its own events, which lets eventFilter act before the normal handling.
    installEventFilter(this);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalNeedRefreshCefViewForMsgCenter, this,
            &MsgCenterDlg::reloadContent);
}

void MsgCenterDlg::loadContent()
{
    const QString site = VyoUtils::getOcuviOfficialDomain();
    if (site.isEmpty()) {
        qWarning() << "AAAAA---msg center url : no usable web site, the page is not loaded";
        return;
    }
    const QString address = site + QLatin1String(kNotificationPath);
    // Logged before the token is appended, so that the token stays out of the log.
    qInfo() << "AAAAA---msg center url : " << address;
    loadUrl(address + VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken());
}

void MsgCenterDlg::reloadContent()
{
    // The token is read again on each load, so a reload uses the one valid by then.
    loadContent();
}

void MsgCenterDlg::loadUrl(const QString &url)
{
    if (m_pWebWindow)
        m_pWebWindow->loadUrl(url);
}

QPoint MsgCenterDlg::popupPositionFor(QPoint anchor) const
{
    // For an anchor at (500, 800) this gives (500 - 9 - 180, 800 - 40 - 420) = (311, 340): the
    // page's centre is at x 500 and the window's lower edge at 340 + 460 = 800.
    const QMargins margins = layout()->contentsMargins();
    return QPoint(anchor.x() - margins.left() - kPageWidth / 2,
                  anchor.y() - margins.top() - margins.bottom() - kPageHeight);
}

// Links go through the hub's browser handler, which opens only http and https.
void MsgCenterDlg::slot_openUrl(QString strUrl)
{
    // The query is cut from the logged address only; the browser gets the full one.
    qInfo() << "AAAAA--MsgCenterDlg::slot_openUrl:" << QUrl(strUrl, QUrl::TolerantMode).adjusted(QUrl::RemoveQuery);
    emit BridgeConnector::getInstance()->signalOpenUrlInBrowser(strUrl);
}

bool MsgCenterDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        // Kept from the page, which would close itself on it.
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MsgCenterDlg::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit BridgeConnector::getInstance()->signalToSetOneClickRead();
}

void MsgCenterDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole window, margins included, since the translucent window has no background of
    // its own.
    QSvgRenderer(QString::fromLatin1(kCentreBackground)).render(&painter, rect());
}
