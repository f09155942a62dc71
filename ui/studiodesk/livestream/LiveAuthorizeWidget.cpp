/*
 * Runs one authorisation at a time from a dialog whose button gives way to a waiting strip.
 * slotBeginAuthorize sends the platform key and a new id, and openAuthUrl takes the page address
 * from the answer and gives it to PageOpener. Each failure on this path ends in
 * resetAuthorizeState, which brings the button back. Once a page has opened, the strip stays until
 * code outside resets or closes the dialog.
 */
#include "LiveAuthorizeWidget.h"

#include "studiodesk/livestream/LiveManager.h"
#include "studiodesk/livestream/LiveWebRequest.h"
#include "studiodesk/livestream/LiveWidgetLook.h"

#include "CommonWebProxy.h"
#include "platform/PageOpener.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Used both for the box and for the growth of the dialog in showAddress, which have to agree.
const int kAddressBoxHeight = 72;

const char *const kFollowLook =
    "QCheckBox{border: none;background: #FFFFFF;border-radius: 4px;font-size: 14px;font-weight: normal;color: #333333;"
    "line-height: 20px;}QCheckBox::indicator{width: 16px;height: 16px;}"
    "QCheckBox::indicator:checked{image: url(:/images/check_on.svg);}"
    "QCheckBox::indicator:checked:hover{image: url(:/images/check_on_hover.svg);}"
    "QCheckBox::indicator:checked:pressed{image: url(:/images/check_on_pressed.svg);}"
    "QCheckBox::indicator:checked:disabled{image: url(:/images/check_on_disabled.svg);}"
    "QCheckBox::indicator:unchecked{image: url(:/images/check_off.svg);}"
    "QCheckBox::indicator:unchecked:hover{image: url(:/images/check_off_hover.svg);}"
    "QCheckBox::indicator:unchecked:pressed{image: url(:/images/check_off_pressed.svg);}"
    "QCheckBox::indicator:unchecked:disabled{image: url(:/images/check_off_disabled.svg);}";

} // namespace

LiveAuthorizeWidget::LiveAuthorizeWidget(qlonglong platId, bool bReAuthorize, bool bPreStepCanBackward,
                                         QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r8_bg.png"), 12, 12, 12, 12, true, true,
                                  parent),
      m_bReAuthorize(bReAuthorize),
      m_bPreStepCanBackward(bPreStepCanBackward)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    // Looked up before initUI, because the title, the button texts and the follow box are built
    // from m_platInfo. A failed lookup is logged and the dialog still opens.
    if (!LiveManager::getInstance()->getPlatInfo(platId, m_platInfo))
        qInfo() << "can not find the plat info by id : " << platId;
    // Set after the lookup, so the id is the requested one even when no platform was found.
    m_platInfo.platformId = platId;
    // The 35 extra pixels are the follow box's height of 20 and the spacing of 15 above it.
    setFixedSize(448, m_platInfo.follow.isEmpty() ? 221 : 256);
    initUI();
}

bool LiveAuthorizeWidget::isWaiting() const
{
    // isVisibleTo ignores whether the dialog itself is on screen; isVisible would report false for
    // a dialog not yet shown.
    return m_pWaitingWidget->isVisibleTo(this);
}

// Leaves m_strOpenId and the address box as they are. showAddress relies on this: the user may
// open the address by hand, and the result then comes back under the same id.
void LiveAuthorizeWidget::resetAuthorizeState()
{
    m_pWaitingWidget->hide();
    m_pConnectBtn->show();
}

void LiveAuthorizeWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(initTitleWidget());
    layout->addWidget(initCenterWidget());
}

QWidget *LiveAuthorizeWidget::initTitleWidget()
{
    QHBoxLayout *layout = nullptr;
    QWidget *title = LiveWidgetLook::titleBar(this, &layout);
    QPushButton *backBtn = LiveWidgetLook::backButton(title);
    backBtn->setVisible(!m_bReAuthorize);
    connect(backBtn, &QPushButton::clicked, this, [this] {
        // Closed first, so this application-modal dialog does not block a window that a listener
        // opens. The deletion waits for the event loop, so the emit is still on a live object.
        close();
        emit signalBackFoward(m_bPreStepCanBackward);
    });
    layout->addWidget(backBtn, 0, Qt::AlignVCenter);
    QLabel *label = LiveWidgetLook::titleLabel(m_platInfo.name, title);
    label->setTextFormat(Qt::PlainText);   // the catalogue's name, never markup
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    QPushButton *closeBtn = LiveWidgetLook::closeButton(18, title);
    // Closing a first authorisation returns to the platform choice.
    connect(closeBtn, &QPushButton::clicked, this, [this] {
        // The signal belongs to the buttons and not to closing as such, so a dialog closed by
        // other code, as after a successful authorisation, does not send the user back.
        close();
        if (!m_bReAuthorize)
            emit signalBackFoward(m_bPreStepCanBackward);
    });
    layout->addWidget(closeBtn, 0, Qt::AlignVCenter);
    return title;
}

QWidget *LiveAuthorizeWidget::initCenterWidget()
{
    auto *center = new QWidget(this);
    auto *layout = new QVBoxLayout(center);
    layout->setContentsMargins(50, 42, 50, 20);
    layout->setSpacing(0);
    m_pConnectBtn = new QPushButton(tr("Connect %1").arg(m_platInfo.name), center);
    m_pConnectBtn->setObjectName(QStringLiteral("connectBtn"));
    m_pConnectBtn->setFixedSize(340, 36);
    m_pConnectBtn->setCursor(Qt::PointingHandCursor);
    m_pConnectBtn->setStyleSheet(
        QStringLiteral("QPushButton{background-color:#4B66EB; border-radius:6px; font-size:14px; color:#FFFFFF;}"));
    connect(m_pConnectBtn, &QPushButton::clicked, this, &LiveAuthorizeWidget::slotBeginAuthorize);
    layout->addWidget(m_pConnectBtn);
    m_pWaitingWidget = initWaitingWidget(center);
    // A hidden widget takes no room in the layout, so the strip and the button, both 340 by 36,
    // use the same place in turn and nothing below them moves.
    m_pWaitingWidget->hide();
    layout->addWidget(m_pWaitingWidget);
    m_pAddressWidget = initAddressWidget(center);
    m_pAddressWidget->hide();
    layout->addWidget(m_pAddressWidget);
    if (!m_platInfo.follow.isEmpty()) {
        layout->addSpacing(15);
        m_pFollowCheckBox = new QCheckBox(tr("Follow @%1").arg(m_platInfo.follow), center);
        m_pFollowCheckBox->setFixedHeight(20);
        m_pFollowCheckBox->setStyleSheet(QLatin1String(kFollowLook));
        layout->addWidget(m_pFollowCheckBox, 0, Qt::AlignHCenter);
    }
    layout->addSpacing(50);
    QPushButton *help = LiveWidgetLook::linkButton(
        QStringLiteral("QLabel{background:transparent; image:url(:/res/resources/newui/mainui/question16.svg);}"), 16,
        tr("How to stream to %1 ?").arg(m_platInfo.name), 12, 3, center);
    help->setObjectName(QStringLiteral("helpBtn"));
    help->setFixedHeight(17);
    help->setStyleSheet(QStringLiteral("QPushButton#helpBtn{background:transparent; border:none;} QLabel{color:#4B66EB;}"));
    connect(help, &QPushButton::clicked, this, [this] { LiveWebRequest::openInBrowser(m_platInfo.tutorial, this); });
    layout->addWidget(help, 0, Qt::AlignHCenter);
    return center;
}

QWidget *LiveAuthorizeWidget::initWaitingWidget(QWidget *parent)
{
    auto *waiting = new QWidget(parent);
    waiting->setObjectName(QStringLiteral("waitingWidget"));
    waiting->setFixedSize(340, 36);
    // The rule names the widget by its object name, which keeps the background and rounded corners
    // off the labels inside.
    waiting->setStyleSheet(
        QStringLiteral("QWidget#waitingWidget{ background:rgba(75, 102, 235, 0.6); border:none; border-radius:6px;}"));
    auto *layout = new QHBoxLayout(waiting);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(6);
    layout->addStretch();
    auto *icon = new QLabel(waiting);
    icon->setObjectName(QStringLiteral("waitingIcon"));
    icon->setFixedSize(16, 16);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    // Owned by the icon label and started once. It goes on running while the strip is hidden, so
    // showing the strip needs no restart.
    m_pWaitingMovie = new QMovie(QStringLiteral(":/res/resources/newui/mainui/waiting16.gif"), QByteArray(), icon);
    m_pWaitingMovie->setScaledSize(icon->size());
    icon->setMovie(m_pWaitingMovie);
    m_pWaitingMovie->start();
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto *text = new QLabel(tr("Connecting"), waiting);
    text->setStyleSheet(QStringLiteral("QLabel{background:transparent; font-size:14px; color:#FFFFFF;}"));
    layout->addWidget(text, 0, Qt::AlignVCenter);
    layout->addStretch();
    return waiting;
}

// The platform's page when no browser opened it, to open elsewhere.
QWidget *LiveAuthorizeWidget::initAddressWidget(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(340, kAddressBoxHeight);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(4);
    auto *text = new QLabel(tr("No web browser could open the page. Open this address in a browser:"), box);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("QLabel{background:transparent; font-size:12px; color:#333333;}"));
    layout->addWidget(text);
    m_pAddressEdit = new QLineEdit(box);
    m_pAddressEdit->setObjectName(QStringLiteral("authAddress"));
    m_pAddressEdit->setReadOnly(true);
    layout->addWidget(m_pAddressEdit);
    return box;
}

void LiveAuthorizeWidget::showAddress(const QString &address)
{
    resetAuthorizeState();
    m_pAddressEdit->setText(address);
    m_pAddressEdit->selectAll();
    // The dialog grows just the first time: 221 becomes 293, or 256 becomes 328. A later failure
    // replaces the address in the box that is already there.
    if (m_pAddressWidget->isVisibleTo(this))
        return;
    m_pAddressWidget->show();
    setFixedHeight(height() + kAddressBoxHeight);
}

// Every "Connect" has an id of its own, so a late result of an earlier one
// no longer matches.
void LiveAuthorizeWidget::slotBeginAuthorize()
{
    // With the button hidden, no second request can be clicked until resetAuthorizeState shows it
    // again.
    m_pConnectBtn->hide();
    m_pWaitingWidget->show();
    // Each request has its own proxy, released in whichever of the three result handlers runs.
    // They use deleteLater because the proxy is still emitting at that point, and this also keeps
    // the reply usable while openAuthUrl reads it. With the dialog as context, the handlers are
    // disconnected when it is destroyed.
    CommonWebProxy *proxy = LiveWebRequest::create(this);
    // A request that fails shows the failure view, never a spinner for good.
    connect(proxy, &CommonWebProxy::signalCommonRequestFailed, this, [this, proxy](bool bNetError) {
        qInfo() << "add channel failed, bNetError : " << bNetError;
        proxy->deleteLater();
        resetAuthorizeState();
    });
    connect(proxy, &CommonWebProxy::signalServerReturnError, this, [this, proxy](int code) {
        qInfo() << "live authorisation address refused, code :" << code;
        proxy->deleteLater();
        resetAuthorizeState();
    });
    connect(proxy, &CommonWebProxy::signalCommonRequestSucced, this, [this, proxy](const QByteArray &reply) {
        proxy->deleteLater();
        openAuthUrl(reply);
    });
    // Stored before the request leaves, so openId() already returns the new id when any result
    // arrives.
    m_strOpenId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QJsonObject body{{QStringLiteral("key"), m_platInfo.key},
                           {QStringLiteral("openId"), m_strOpenId},
                           {QStringLiteral("refresh"), m_bReAuthorize}};
    proxy->sendRequest(LiveWebRequest::address(QStringLiteral("/third/v1/live/auth?teamId=%1").arg(LiveWebRequest::teamId())),
                       QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void LiveAuthorizeWidget::openAuthUrl(const QByteArray &reply)
{
    // A malformed answer or a missing "data" gives empty objects, so both end as an empty address
    // in the check below.
    const QJsonObject data = QJsonDocument::fromJson(reply).object().value(QStringLiteral("data")).toObject();
    const QString authUrl = data.value(QStringLiteral("authUrl")).toString();
    if (authUrl.isEmpty()) {
        qInfo() << "the live authorisation answer has no address";
        resetAuthorizeState();
        return;
    }
    // PageOpener is given web addresses alone, as another scheme could start some other program
    // instead of a browser.
    if (!LiveWebRequest::isWebAddress(authUrl)) {
        qInfo() << "the live authorisation address is no web page";
        resetAuthorizeState();
        return;
    }
    // The callback holds its own copy of the address, as it may run after this method has
    // returned. When a page did open, nothing changes here and the dialog goes on waiting for the
    // result.
    PageOpener::open(QUrl(authUrl), this, [this, authUrl](bool opened) {
        if (!opened)
            showAddress(authUrl);
    });
}
