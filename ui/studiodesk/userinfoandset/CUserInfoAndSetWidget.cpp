/*
 * Lays out the menu bar, with the user's status on the left and the message and videos buttons on
 * the right, and runs the message count and the tips of the buttons. Counts come from the web
 * proxy's answers and from BridgeConnector. A click on the message button asks for the server
 * time; the answer makes the present count a baseline, later totals show only what came on top of
 * it, and a successful mark-as-read ends that mode. The message socket works on its own thread,
 * which the constructor starts and the destructor stops. The upload tip is static, so instances
 * share it.
 */
#include "CUserInfoAndSetWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/messagecenter/MsgBtnWithNumber.h"
#include "studiodesk/messagecenter/MsgWebSocket.h"
#include "studiodesk/publish/CPublishQueueWidget.h"
#include "studiodesk/teammanager/TeamManager.h"
#include "studiodesk/userinfoandset/UserStatusWidget.h"

#include "CToolTipWidget.h"
#include "CoreEngine.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "WebProxyEngine.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTimer>

namespace {
constexpr int kMenuHeight = 36;
constexpr int kHoverTipMs = 60000;
constexpr int kMaxUploadTipCount = 2;
constexpr int kFirstShowTipDrop = 1000;
constexpr int kUploadTipRise = 72;
const QSize kUploadTipSize(150, 70);
} // namespace

// A QPointer, so it turns null if the tip is destroyed elsewhere, and the next queued video
// creates a new one.
QPointer<CToolTipWidget> CUserInfoAndSetWidget::s_pUploadTip;
// Shared by all instances: only the first videos button to be shown runs the first-show task.
bool CUserInfoAndSetWidget::s_bFirstShowDone = false;

CUserInfoAndSetWidget::CUserInfoAndSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kMenuHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 8, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignVCenter);

    m_pStatusWidget = new UserStatusWidget(false, this);
    m_pStatusWidget->setObjectName(QStringLiteral("menuStatus"));
    m_pStatusWidget->setFixedHeight(kMenuHeight);
    layout->addWidget(m_pStatusWidget);
    connect(m_pStatusWidget, &UserStatusWidget::signalAvatarClicked, this,
            &CUserInfoAndSetWidget::sig_settingsBtnClicked);
    layout->addStretch();

    m_pMsgButton = new MsgBtnWithNumber(this);
    m_pMsgButton->setObjectName(QStringLiteral("messageButton"));
    m_pMsgButton->setCursor(Qt::PointingHandCursor);
    m_pMsgButton->setFixedSize(22, 24);
    m_pMsgButton->installEventFilter(this);
    connect(m_pMsgButton, &MsgBtnWithNumber::sig_msgBtnClicked, this, &CUserInfoAndSetWidget::slot_messageBtnClicked);

    m_pVideosButton = new QPushButton(this);
    m_pVideosButton->setCursor(Qt::PointingHandCursor);
    m_pVideosButton->setFixedSize(20, 20);
    m_pVideosButton->setObjectName(QStringLiteral("videos_entrancebtn"));
    m_pVideosButton->installEventFilter(this);
    m_pVideosButton->setStyleSheet(
        QStringLiteral("QPushButton#videos_entrancebtn{border:none; background:transparent;"
                       " image:url(:/res/resources/newui/user/video.png);}"
                       "QPushButton#videos_entrancebtn:hover, QPushButton#videos_entrancebtn:pressed"
                       "{image:url(:/res/resources/newui/user/video_hover.png);}"));
    connect(m_pVideosButton, &QPushButton::clicked, this, &CUserInfoAndSetWidget::slot_videosBtnClicked);
    // The only connection: each queued video shows the tip once.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoToPublish, this,
            &CUserInfoAndSetWidget::slot_videosBtnShowTips);

    if (!m_pPublishQueue) {
        m_pPublishQueue = new CPublishQueueWidget(this);
        // A refresh goes through the click slot, which places the list again from its present size
        // and shows it.
        connect(m_pPublishQueue, &CPublishQueueWidget::sigRefresh, this, &CUserInfoAndSetWidget::slot_videosBtnClicked);
        m_pPublishQueue->hide();
    }

    layout->addWidget(m_pMsgButton, 0, Qt::AlignVCenter);
    layout->addSpacing(2);
    layout->addWidget(m_pVideosButton, 0, Qt::AlignVCenter);

    // These come last because the answers and signals they connect write to the message button and
    // the status widget made above.
    initWebClient();
    initHubConnections();
    startPushLink();
}

CUserInfoAndSetWidget::~CUserInfoAndSetWidget()
{
    // Ends the thread's event loop; the socket object is then deleted through the finished
    // connection made in startPushLink().
    m_pPushThread->quit();
    // The thread's loop ends as soon as it is asked; a stuck one must not
    // hold the window's close for ever, nor be destroyed while it runs: it
    // deletes itself whenever it ends.
    if (m_pPushThread->wait(PushThreadWaitMs)) {
        delete m_pPushThread;
        return;
    }
    qWarning() << "the message push thread did not end in" << PushThreadWaitMs << "ms";
    connect(m_pPushThread, &QThread::finished, m_pPushThread, &QObject::deleteLater);
    // The thread may have ended between the wait and the connect, in which case the finished
    // signal was missed and nobody else would delete it. If a deleteLater is already queued,
    // deleting the thread here drops it.
    if (m_pPushThread->isFinished())
        delete m_pPushThread;
}

void CUserInfoAndSetWidget::startPushLink()
{
    // No parent, because the destructor may have to leave the thread running, and a parent would
    // delete it along with the widget.
    m_pPushThread = new QThread;
    // No parent here either: Qt does not move an object that has one to another thread.
    m_pMsgWebSocket = new MsgWebSocket();
    m_pMsgWebSocket->moveToThread(m_pPushThread);
    // Started is emitted in the new thread. The direct connection passes it on from there without
    // waiting for the GUI thread's event loop, so slot_onStarted runs in the thread the socket
    // object lives in. All connections are made before start(), or the signal could be missed.
    connect(m_pPushThread, &QThread::started, this, &CUserInfoAndSetWidget::sig_toConnectServer,
            Qt::DirectConnection);
    connect(this, &CUserInfoAndSetWidget::sig_toConnectServer, m_pMsgWebSocket, &MsgWebSocket::slot_onStarted);
    connect(m_pPushThread, &QThread::finished, m_pMsgWebSocket, &QObject::deleteLater);
    m_pPushThread->setObjectName(QStringLiteral("messagePush"));
    m_pPushThread->start(QThread::InheritPriority);
}

void CUserInfoAndSetWidget::initWebClient()
{
    m_pWebProxy = VyoEngine::WebProxyEngine::createInstance(this);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalFinishedGetUnreadMessages, this,
            &CUserInfoAndSetWidget::slotFinishedGetUnreadMessages);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalFinishedSetOneClickRead, this,
            &CUserInfoAndSetWidget::slotFinishedSetOneClickRead);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalFinishedGetServerTime, this,
            &CUserInfoAndSetWidget::slotFinishedGetServerTime);
    // Sent only once the answers are connected; it gives the button its first count.
    m_pWebProxy->requestGetUnreadMessages();
}

void CUserInfoAndSetWidget::initHubConnections()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalToSetOneClickRead, this, &CUserInfoAndSetWidget::slot_toSetOneClickRead);
    connect(hub, &BridgeConnector::signalUpdateUnreadMsgCount, this,
            &CUserInfoAndSetWidget::slot_UpdateUnreadMsgCount);
    connect(hub, &BridgeConnector::signalCurrentTeamInfoChanged, this,
            [this](QString teamId, QString teamName, int shipCard) {
                if (m_pStatusWidget)
                    m_pStatusWidget->setCurrentTeam(teamId, teamName, shipCard);
            });
}

void CUserInfoAndSetWidget::resetToPersonalTeam()
{
    if (m_pStatusWidget)
        m_pStatusWidget->setCurrentTeam(TeamManager::PersonalTeamId, QString(),
                                        VyoEngine::CoreEngine::instance()->getShipCard());
}

void CUserInfoAndSetWidget::updateUserName(QString name)
{
    if (m_pStatusWidget)
        m_pStatusWidget->setUserName(name);
}

void CUserInfoAndSetWidget::updateUserAvatar()
{
    if (m_pStatusWidget)
        m_pStatusWidget->updateUserAvatar();
}

// Returns false and leaves pos untouched when there is no status widget.
bool CUserInfoAndSetWidget::getUserStatusGlobalPos(QPoint &pos) const
{
    if (!m_pStatusWidget)
        return false;
    pos = m_pStatusWidget->mapToGlobal(QPoint(0, 0));
    return true;
}

void CUserInfoAndSetWidget::slotFinishedGetUnreadMessages(int networkError, int iReturnCode, int total, int banners,
                                                          int notices)
{
    qInfo() << "AAAAA---slotFinishedGetUnreadMessages:networkError:" << networkError << "--iReturnCode:"
            << iReturnCode << "--total:" << total << "--banners:" << banners << "--notices:" << notices;
    // A failed request leaves the count shown so far in place.
    if (networkError != 0 || iReturnCode != 0)
        return;
    m_pMsgButton->setMsgCount(total);
}

void CUserInfoAndSetWidget::slot_messageBtnClicked()
{
    // Holds back the hover tip of the message button until slot_toSetOneClickRead() allows it
    // again.
    m_bShowMsgTip = false;
    // The middle of the button's top edge, in screen coordinates.
    QPoint anchor = m_pMsgButton->mapToGlobal(QPoint(m_pMsgButton->width() / 2, 0));
    emit sig_messageBtnClicked(anchor);
    if (m_pWebProxy)
        m_pWebProxy->requestGetServerTime();
}

void CUserInfoAndSetWidget::slotFinishedGetServerTime(int networkError, int iReturnCode, quint64 uTime)
{
    qInfo() << "AAAAA---slotFinishedGetServerTime:networkError:" << networkError << "--iReturnCode:" << iReturnCode
            << "--uTime:" << uTime;
    if (networkError != 0 || iReturnCode != 0)
        return;
    // Kept as the time sent with the mark-as-read request; while it is 0 no such request goes out.
    m_uServerTime = uTime;
    m_bNeedSubtractOldCount = true;
    if (!m_pMsgButton)
        return;
    // The baseline is the count at the moment the answer arrives, not at the click. With 5 on the
    // button here, a later total of 7 counts as 2 new messages.
    m_iOldCount = m_pMsgButton->msgCount();
    m_pMsgButton->setCountVisible(false);
    m_iNewMsgCount = 0;
}

void CUserInfoAndSetWidget::slot_UpdateUnreadMsgCount(int iTotal)
{
    qInfo() << "AAAAA--iTotal:" << iTotal << "--m_bNeedSubtractOldCount:" << m_bNeedSubtractOldCount
            << "--m_iOldCount:" << m_iOldCount;
    if (iTotal < 0 || !m_pMsgButton)
        return;
    // A total below the baseline cannot be split into old and new, so it is shown whole: with a
    // baseline of 5, a total of 3 shows 3. Only that path and the one without a baseline ask the
    // message centre to refresh; the early return skips the signal.
    if (m_bNeedSubtractOldCount && iTotal >= m_iOldCount) {
        m_iNewMsgCount = iTotal - m_iOldCount;
        m_pMsgButton->setMsgCount(m_iNewMsgCount);
        return;
    }
    m_pMsgButton->setMsgCount(iTotal);
    emit BridgeConnector::getInstance()->signalNeedRefreshCefViewForMsgCenter();
}

void CUserInfoAndSetWidget::slot_toSetOneClickRead()
{
    // The hover tip comes back even when no request can be sent.
    m_bShowMsgTip = true;
    if (m_pWebProxy && m_uServerTime != 0)
        m_pWebProxy->requestSetMessageOneClickRead(m_uServerTime);
}

void CUserInfoAndSetWidget::slotFinishedSetOneClickRead(int networkError, int iReturnCode, bool bSuc)
{
    qInfo() << "AAAAA---slotFinishedSetOneClickRead:networkError:" << networkError << "--iReturnCode:"
            << iReturnCode << "--bSuc:" << bSuc;
    if (networkError != 0 || iReturnCode != 0 || !m_pMsgButton || !bSuc)
        return;
    // Messages that came after the baseline stay counted: with 2 new ones the button shows 2,
    // otherwise 0. The flag is cleared afterwards because this line still reads it; from then on
    // totals are shown whole.
    m_pMsgButton->setMsgCount(m_bNeedSubtractOldCount && m_iNewMsgCount > 0 ? m_iNewMsgCount : 0);
    m_bNeedSubtractOldCount = false;
}

void CUserInfoAndSetWidget::slot_videosBtnClicked()
{
    if (!m_pVideosButton || !m_pPublishQueue)
        return;
    QPoint pos = m_pVideosButton->mapToGlobal(QPoint(0, 0));
    // Centres the list on the button's left edge and leaves 18 pixels between its bottom and the
    // button's top. For a button at y 700 and a list 400 high, the list starts at 282 and ends at
    // 682.
    pos.rx() -= m_pPublishQueue->width() / 2;
    pos.ry() -= m_pPublishQueue->height() + 18;
    m_pPublishQueue->move(pos);
    m_pPublishQueue->show();
}

QPoint CUserInfoAndSetWidget::uploadTipAnchor() const
{
    // The negative y puts the point 72 pixels above the button's top edge, at the middle of its
    // width.
    return m_pVideosButton->mapToGlobal(QPoint(m_pVideosButton->width() / 2, -kUploadTipRise));
}

// Shown for the first three videos queued, counted across runs; never in
// the zoom view, where the count still rises.
void CUserInfoAndSetWidget::slot_videosBtnShowTips()
{
    qDebug() << "slot_videosBtnShowTips";
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const int count = settings->getUploadCount();
    qInfo() << "AAAAA---slot_videosBtnShowTips:" << count;
    if (count > kMaxUploadTipCount) {
        qInfo() << "ERROR---slot_videosBtnShowTips count >2";
        return;
    }
    // Counted before the zoom check, so a video queued in the zoom view uses up one of the three
    // showings.
    settings->setUploadCount(count + 1);
    if (settings->isZoomView()) {
        qInfo() << "ERROR---slot_videosBtnShowTips is ZoomView";
        return;
    }
    QPoint anchor = uploadTipAnchor();
    const QString text = tr("Click here to check uploading status");
    if (!s_pUploadTip)
        s_pUploadTip = new CToolTipWidget();
    // Until the first-show task has settled, the tip waits out of sight.
    if (m_iTipShowTime != TipShowMs)
        anchor.ry() += kFirstShowTipDrop;
    s_pUploadTip->showWidgetToolTip(anchor, text, kUploadTipSize, m_pVideosButton, m_iTipShowTime,
                                    QCustomToolTip::Top, true, 17, 6, 16, 6, QColor("#FFFFFF"), QColor("#1F1F22"),
                                    0.9, 13, 6);
    // Placed again after showing, because centring needs the tip's own width.
    placeUploadTip(anchor);
}

// The tip must exist: both callers make sure of it first.
void CUserInfoAndSetWidget::placeUploadTip(const QPoint &anchor)
{
    s_pUploadTip->move(anchor.x() - s_pUploadTip->width() / 2, anchor.y());
}

// The first time a menu is shown its place is not final yet: a tip shown in
// the next two seconds is moved into place when they have passed.
void CUserInfoAndSetWidget::runFirstShowTask()
{
    // Set at once, so that another show event within the settling time does not start a second
    // timer.
    s_bFirstShowDone = true;
    m_iTipShowTime = FirstShowTipMs;
    // With this as the context object, the timer's call is dropped if the widget is destroyed
    // first.
    QTimer::singleShot(FirstShowSettleMs, this, [this] {
        // There is a tip only if a video has been queued, and it may be gone by now. The anchor is
        // worked out afresh, which both undoes the drop and follows the button to its final place.
        if (s_pUploadTip)
            placeUploadTip(uploadTipAnchor());
        m_iTipShowTime = TipShowMs;
    });
}

// The dx shifts the tip sideways from the button's middle: the 22 pixel message button with -1
// gets its tip at x 10, 30 pixels above its top edge.
void CUserInfoAndSetWidget::showHoverTip(QWidget *button, int dx, const QString &text)
{
    QCustomToolTip::showWidgetToolTip(button->mapToGlobal(QPoint(button->width() / 2 + dx, -30)), text, button,
                                      kHoverTipMs, QCustomToolTip::Top, true, 8, 4, 8, 4, QColor("#FFFFFF"),
                                      QColor("#1F1F22"), 0.9, 13, 6);
}

// Returning true keeps the event from the button. Enter and Leave end here, while press and show
// events go on, so that the buttons still click and appear as usual.
bool CUserInfoAndSetWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_pMsgButton) {
        if (type == QEvent::Enter) {
            if (m_bShowMsgTip)
                showHoverTip(m_pMsgButton, -1, tr("Notifications"));
            // Consumed even while the tip is held back.
            return true;
        }
        if (type == QEvent::Leave) {
            QCustomToolTip::hideText();
            return true;
        }
    }
    if (watched == m_pVideosButton) {
        // Pressing the button does what the upload tip asks for, so the tip goes away.
        if (type == QEvent::MouseButtonPress && s_pUploadTip)
            s_pUploadTip->hideText();
        if (type == QEvent::Show && !s_bFirstShowDone)
            runFirstShowTask();
        if (type == QEvent::Enter) {
            showHoverTip(m_pVideosButton, 0, tr("My Videos"));
            return true;
        }
        if (type == QEvent::Leave) {
            QCustomToolTip::hideText();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CUserInfoAndSetWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass gets its style sheet's background and border only if it draws this
    // primitive itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
