/*
 * Leads the user through the live streaming windows: channel list, introduction, platform choice,
 * then an RTMP form or an authorisation dialog. Hub signals open a step, and each step's own
 * signals open the next or the previous one through the slots here. Apart from the kept channel
 * list, each step is a new widget placed by centreOverPage. An authorisation result comes in
 * through signalLiveAuthorizeSucc and, for a newly added platform, leads back to the list. The
 * event filter set on each window gives them the same Escape handling.
 */
#include "LiveDialogFlow.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/livestream/LiveAuthorizeWidget.h"
#include "studiodesk/livestream/LiveChannelInfo.h"
#include "studiodesk/livestream/LiveChannelListWidget.h"
#include "studiodesk/livestream/LiveConfigWidget.h"
#include "studiodesk/livestream/LiveManager.h"
#include "studiodesk/livestream/LiveStreamUsherWidget.h"
#include "studiodesk/livestream/SelectLivePlatWidget.h"
#include "studiodesk/recordmanager/recordVideoManager.h"

#include <QDebug>
#include <QKeyEvent>
#include <QWidget>

LiveDialogFlow::LiveDialogFlow(QWidget *page) : QObject(page), m_pPage(page)
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalWillAddLivePlat, this, &LiveDialogFlow::slot_showAddLivePlatUsherWidget);
    connect(hub, &BridgeConnector::signalRefreshLiveChannelList, this, &LiveDialogFlow::slot_showLiveChannelList);
    // Authorises a known platform again, so the first flag is true and the list is not reopened on
    // success.
    connect(hub, &BridgeConnector::signalReAuthorize, this,
            [this](qlonglong platId) { slot_showApiAuthWidget(platId, true, true); });
    // Entered directly, without the introduction before it, so the choice gets no way back.
    connect(hub, &BridgeConnector::signalDirectSkipToSelectLivePlat, this,
            [this] { slot_showSelectLivePlatWindow(false); });
}

// The catalogue is asked for when live streaming is first opened, so the
// platform choice has it by the time the list turns out empty.
void LiveDialogFlow::slot_showLiveChannelList()
{
    LiveManager::getInstance()->requestAllLivePlats();
    // The first call only makes the list; it is shown when it emits signalNeedAdjustSize, which
    // runs showChannelList.
    if (!m_pChannelList) {
        qInfo() << "LIVELIVE===create live channel list";
        m_pChannelList = new LiveChannelListWidget(m_pPage);
        connect(m_pChannelList, &LiveChannelListWidget::signalNeedAdjustSize, this, &LiveDialogFlow::showChannelList);
        connect(m_pChannelList, &LiveChannelListWidget::signalStartLiving, this, &LiveDialogFlow::signalStartLiving);
        return;
    }
    if (!recordVideoManager::getInstance()->getIsInPushStreamingLogic()) {
        qInfo() << "LIVELIVE===the live channel is not nullptr, but it is not living";
        return;
    }
    qInfo() << "LIVELIVE===show live channel list";
    showChannelList();
}

// A list hidden during a push that then failed would stay hidden: the live
// button shows an existing list only while a push runs.
void LiveDialogFlow::closeHiddenChannelList()
{
    if (m_pChannelList && !m_pChannelList->isVisible())
        m_pChannelList->close();
}

// Shown first, so the list is moved as a window of its final size.
void LiveDialogFlow::showChannelList()
{
    // This runs again at each size change; Qt keeps a filter object once per watched object, so
    // repeated installs do not add up.
    m_pChannelList->installEventFilter(this);
    m_pChannelList->show();
    // The target is the page's middle in screen coordinates: a page of 1200 by 800 gives its local
    // point (600, 400).
    m_pChannelList->moveCenterTo(m_pPage->mapToGlobal(QPoint(m_pPage->width() / 2, m_pPage->height() / 2)));
    m_pChannelList->raise();
}

void LiveDialogFlow::slot_showAddLivePlatUsherWidget()
{
    auto *usher = new LiveStreamUsherWidget(m_pPage);
    // Coming from the introduction, the choice is opened with its way back enabled.
    connect(usher, &LiveStreamUsherWidget::signalSkipToSelectLivePlat, this,
            [this] { slot_showSelectLivePlatWindow(true); });
    centreOverPage(usher);
}

void LiveDialogFlow::slot_showSelectLivePlatWindow(bool bHasBackward)
{
    LiveManager *catalogue = LiveManager::getInstance();
    catalogue->requestAllLivePlats();
    auto *choice = new SelectLivePlatWidget(bHasBackward, m_pPage);
    // Filled before centreOverPage, which reads the window's size to place it.
    choice->initPlatformItems(catalogue->getAllPlats());
    connect(choice, &SelectLivePlatWidget::signalBackFoward, this, &LiveDialogFlow::slot_showAddLivePlatUsherWidget);
    connect(choice, &SelectLivePlatWidget::signalWillAddChannel, this, &LiveDialogFlow::onPlatformChosen);
    centreOverPage(choice);
}

void LiveDialogFlow::onPlatformChosen(qlonglong platId, int platType, bool bSelectLiveCanBackward)
{
    // The type selects the next window, and the backward flag is passed along so that the step
    // after the choice still knows how the choice was opened.
    switch (platType) {
    case LivePlatAuthorised:
        slot_showApiAuthWidget(platId, false, bSelectLiveCanBackward);
        break;
    case LivePlatRtmp:
    case LivePlatRtmpWithRoom:
        slot_showRtmpWidget(platId, platType, bSelectLiveCanBackward);
        break;
    // An unknown type opens nothing; only the log shows it.
    default:
        qInfo() << "unknown plat type";
        break;
    }
}

void LiveDialogFlow::slot_showRtmpWidget(qlonglong platId, int platType, bool bPreStepCanBackward)
{
    auto *form = new LiveConfigWidget(platId, platType, bPreStepCanBackward, m_pPage);
    // The signal's first argument becomes bHasBackward, so going back rebuilds the choice with the
    // flag the form hands over.
    connect(form, &LiveConfigWidget::signalBackFoward, this, &LiveDialogFlow::slot_showSelectLivePlatWindow);
    centreOverPage(form);
}

void LiveDialogFlow::slot_showApiAuthWidget(qlonglong platId, bool bReAuthorize, bool bPreStepCanBackward)
{
    // With a list present the dialog becomes its child and is destroyed with it; the position is
    // still taken from the page.
    QWidget *parent = m_pChannelList ? static_cast<QWidget *>(m_pChannelList) : m_pPage;
    auto *dialog = new LiveAuthorizeWidget(platId, bReAuthorize, bPreStepCanBackward, parent);
    connect(dialog, &LiveAuthorizeWidget::signalBackFoward, this, &LiveDialogFlow::slot_showSelectLivePlatWindow);
    // Ends with the dialog.
    connect(this, &LiveDialogFlow::signalLiveAuthorizeSucc, dialog,
            [this, dialog](const QString &openId, bool bSuccess) { onAuthorizeResult(dialog, openId, bSuccess); });
    centreOverPage(dialog);
}

// Any web page can open the scheme address: only the exact id of this
// dialog's own operation counts.
void LiveDialogFlow::onAuthorizeResult(LiveAuthorizeWidget *dialog, const QString &openId, bool bSuccess)
{
    // Before an operation has an id, an empty incoming id would equal the dialog's empty one, so
    // that case is refused first. The comparison is case-sensitive: "a1" does not match "A1".
    if (dialog->openId().isEmpty() || openId != dialog->openId())
        return;
    if (!bSuccess) {
        // The dialog stays open after a failure, so the user can try again from it.
        dialog->resetAuthorizeState();
        return;
    }
    // Read before close, so the dialog is not used after it has been closed.
    const bool reAuthorize = dialog->isReAuthorize();
    dialog->close();
    if (!reAuthorize)
        slot_showLiveChannelList();
}

void LiveDialogFlow::centreOverPage(QWidget *dialog) const
{
    // A page of 1200 by 800 and a dialog of 400 by 300 give the offset (400, 250). A dialog larger
    // than the page gives a negative offset and sticks out evenly on both sides.
    const QPoint offset((m_pPage->width() - dialog->width()) / 2, (m_pPage->height() - dialog->height()) / 2);
    dialog->move(m_pPage->mapToGlobal(QPoint(0, 0)) + offset);
    // Installing a filter needs a non-const object, while this method is const; hence the cast.
    dialog->installEventFilter(const_cast<LiveDialogFlow *>(this));
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

bool LiveDialogFlow::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first because the cast to QKeyEvent is valid only for key events.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return QObject::eventFilter(watched, event);
    if (auto *step = qobject_cast<QWidget *>(watched); step && step->isWindow()) {
        // Returning true stops the event here, so the window's own Escape handling does not run as
        // well.
        step->close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
