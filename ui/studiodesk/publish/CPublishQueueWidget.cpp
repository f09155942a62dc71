/*
 * Shows one row for each publish task, on a stacked page chosen by the task's team, and sizes the
 * panel to the rows of the current team. Task reports arrive as BridgeConnector signals, find
 * their row by task id in one map shared by all the pages, and change the row's state, the two
 * counters and any failure notice. User actions take the opposite path: a row, the notice or the
 * cancel popover calls back into the panel, which emits a request on the hub. A page has to exist
 * before a row can be added to it, and the panel is resized after the rows change.
 */
#include "CPublishQueueWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/CWechatMiniPrograms.h"
#include "studiodesk/publish/CUnpublishWidget.h"
#include "studiodesk/publish/CUploadTaskWidget.h"
#include "studiodesk/publish/UploadTaskInfo.h"
#include "studiodesk/teammanager/TeamManager.h"

#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "VyoUtils.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

const char kQueueBackground[] = ":/surface/resources/surface/publish/upload_main.svg";
const char kQueueTitleStyle[] =
    "QLabel{background:transparent; color:#1F1F22; font-size:16px; font-weight:500; line-height:22px;}";
const char kMainPageStyle[] = "QPushButton#btnMainPage{border:none; background:transparent; "
                              "image:url(:/surface/resources/surface/publish/house.svg);}";
const char kEmptyTextStyle[] =
    "QLabel{background:transparent; color:#626265; font-size:13px; font-weight:400; line-height:18.2px;}";
const char kEmptyPictureStyle[] =
    "QLabel{background:transparent; border:none; image:url(:/surface/resources/surface/publish/empty.svg);}";
// Every list page uses these same two object names. The lookups with findChild start from one
// page, so equal names on different pages do not collide, but a renamed widget or layout would
// leave its page without reachable rows.
const char kContentWidgetName[] = "pContentWidget";
const char kContentLayoutName[] = "pContentLayout";
const QString kPersonalTeam = QStringLiteral("0");
// The rows lie this far apart, so that the list's height rule below is the
// height the rows take.
constexpr int kRowGap = 2;
// One row of 66 plus the gap of 2 gives 68. The layout spacing uses the same kRowGap, which keeps
// the height computed in adjustWindowSize in step with the layout.
constexpr int kRowPitch = 66 + kRowGap;
// The anchor's drop to the popover's bottom edge when it opens below; the
// popover's offsets from the close button below and above it.
constexpr int kPopoverDrop = 156;
const QPoint kPopoverBelow(-275, -11);
const QPoint kPopoverAbove(-275, -183);

// Read afresh at each use rather than kept in a member, so sizing and the web address follow the
// settings at that moment.
QString currentTeamId()
{
    return SettingsDataManager::Instance()->getCurrentTeamId();
}

// Makes a value fit for a URL query: "a&b" becomes "a%26b", so it cannot end the parameter early
// or start another. The encoded result is plain ASCII, which is why fromLatin1 is enough.
QString queueUrlValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

CPublishQueueWidget::CPublishQueueWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QLatin1String(kQueueBackground), 30, 30, 34, 34, false, true, parent)
{
    setObjectName(QStringLiteral("CPublishQueueWidget"));
    initConnections();
    setFixedSize(PanelWidth, MinHeight);
    initUI();
    // The button is created in initTitleWidget, reached through initUI, so the filter can be
    // installed only after that call. The filter is what brings up the button's tip.
    m_pBtnMainPage->installEventFilter(this);
}

void CPublishQueueWidget::initConnections()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    // A press outside hides the panel and goes on to what was pressed.
    connect(hub, &BridgeConnector::signalAppMousePressed, this, [this](const QPoint &global) {
        // The signal's point is in global coordinates, so the panel's own rectangle is mapped to
        // the screen before the test.
        if (isVisible() && !QRect(mapToGlobal(QPoint(0, 0)), size()).contains(global))
            hide();
    });
    connect(hub, &BridgeConnector::signalOneVideoToPublish, this, &CPublishQueueWidget::slotOneVideoToPublish);
    connect(hub, &BridgeConnector::signalUpdatePublishProgress, this, &CPublishQueueWidget::slotUpdatePublishProgress);
    connect(hub, &BridgeConnector::signalOneVideoFailed, this, &CPublishQueueWidget::slotOneVideoFailed);
    connect(hub, &BridgeConnector::signalOneVideoSucceed, this, &CPublishQueueWidget::slotOneVideoSucceed);
    connect(hub, &BridgeConnector::signalRepublishTaskBegin, this, &CPublishQueueWidget::slotRepublishBegin);
    connect(hub, &BridgeConnector::signalCurrentTeamChanged, this, &CPublishQueueWidget::slotCurrentTeamChanged);
    // The switches to the personal account announce the team this way only.
    connect(hub, &BridgeConnector::signalCurrentTeamInfoChanged, this,
            [this](const QString &teamId) { slotCurrentTeamChanged(teamId); });
    connect(hub, &BridgeConnector::signalSaveLocalEnd, this, &CPublishQueueWidget::slotRemoveTask);
    connect(hub, &BridgeConnector::signalMainWindowMinisized, this, &QWidget::hide);
    connect(hub, &BridgeConnector::signalHidePopupDialog, this, &QWidget::hide);
    // The popover is hidden explicitly because hide() on a panel that is already hidden sends no
    // hide event, and hideEvent would then not do it.
    connect(hub, &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey, this, [this] {
        hideUnpublishWidget();
        hide();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive)
            hide();
    });
}

void CPublishQueueWidget::initUI()
{
    m_pMainLayout = new QVBoxLayout(this);
    // The side margins leave 402 - 38 - 42 = 322 for the pages. Vertically, 38 and 42 together
    // with the title's 28 and the spacing of 12 make up FrameHeight, 120; a change here must be
    // made there too, or the list height comes out wrong.
    m_pMainLayout->setContentsMargins(38, 38, 42, 42);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->addWidget(initTitleWidget());
    m_pMainLayout->addSpacing(12);
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("pMContentWid"));
    m_pStackedLayout = new QStackedLayout(holder);
    m_pStackedLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->addWidget(holder);
    m_pMainLayout->addStretch(1);

    // The order of these two addWidget calls fixes the page numbers: the empty page gets index 0
    // (EmptyPage) and the personal list index 1 (PersonalPage). Pages of other teams follow from
    // index 2.
    m_pStackedLayout->addWidget(initEmptyWidget());
    m_pScrollArea = createListPage();
    m_pContentWidget = m_pScrollArea->widget();
    m_pStackedLayout->addWidget(m_pScrollArea);
    m_pStackedLayout->setCurrentIndex(EmptyPage);
}

QWidget *CPublishQueueWidget::initTitleWidget()
{
    m_pTitleWidget = new QWidget(this);
    m_pTitleWidget->setObjectName(QStringLiteral("TitleWidget"));
    m_pTitleWidget->setFixedHeight(28);
    auto *layout = new QHBoxLayout(m_pTitleWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(tr("My Videos"), m_pTitleWidget);
    title->setObjectName(QStringLiteral("queueTitle"));
    title->setFixedHeight(28);
    title->setStyleSheet(QLatin1String(kQueueTitleStyle));
    m_pBtnMainPage = new QPushButton(m_pTitleWidget);
    m_pBtnMainPage->setObjectName(QStringLiteral("btnMainPage"));
    m_pBtnMainPage->setFixedSize(28, 28);
    m_pBtnMainPage->setCursor(Qt::PointingHandCursor);
    m_pBtnMainPage->setFocusPolicy(Qt::NoFocus);
    m_pBtnMainPage->setStyleSheet(QLatin1String(kMainPageStyle));
    connect(m_pBtnMainPage, &QPushButton::clicked, this, &CPublishQueueWidget::slotMainpageClick);
    layout->addWidget(title, 1);
    layout->addStretch(3);
    layout->addWidget(m_pBtnMainPage, 1);
    return m_pTitleWidget;
}

QWidget *CPublishQueueWidget::initEmptyWidget()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("emptyobject"));
    // Exactly the room inside the panel at its smallest: 402 - 80 = 322 wide and 396 - 120 = 276
    // high.
    page->setFixedSize(322, 276);
    auto *box = new QWidget(page);
    box->setFixedSize(280, 154);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    boxLayout->setAlignment(Qt::AlignTop);
    auto *picture = new QLabel(box);
    picture->setFixedSize(64, 64);
    picture->setStyleSheet(QLatin1String(kEmptyPictureStyle));
    auto *text = new QLabel(tr("No video here,\n try to record one"), box);
    text->setObjectName(QStringLiteral("emptyText"));
    text->setWordWrap(true);
    text->setFixedHeight(36);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QLatin1String(kEmptyTextStyle));
    boxLayout->addWidget(picture, 0, Qt::AlignHCenter);
    boxLayout->addSpacing(10);
    boxLayout->addWidget(text);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(box, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

// Every list scrolls with the wheel only; its rows are all its layout holds.
QScrollArea *CPublishQueueWidget::createListPage()
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(QStringLiteral("QScrollArea{border:none; background:transparent;}"));
    // Lets the scroll area stretch the content to the viewport's width, so the rows can be centred
    // in it. The content still grows beyond the viewport in height, which is what the wheel
    // scrolls.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->horizontalScrollBar()->setEnabled(false);
    area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setObjectName(QLatin1String(kContentWidgetName));
    content->setStyleSheet(QStringLiteral("QWidget#pContentWidget{border:none; background:transparent;}"));
    // The layout must be in place before setWidget: QScrollArea does not show a widget whose
    // layout is added later. setWidget also hands ownership of the content to the area.
    initContentLayout(content);
    area->setWidget(content);
    return area;
}

QVBoxLayout *CPublishQueueWidget::initContentLayout(QWidget *contentWidget)
{
    auto *layout = new QVBoxLayout(contentWidget);
    layout->setObjectName(QLatin1String(kContentLayoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowGap);
    return layout;
}

// Stores the index of the page just appended. Pages are only ever appended here, so stored indexes
// stay valid; taking a page out of the stack would shift the ones after it. Callers check the map
// first, since a second call for one team would replace its index and strand the rows on the
// earlier page.
void CPublishQueueWidget::addTeamPage(const QString &teamId)
{
    m_pStackedLayout->addWidget(createListPage());
    m_mapTeamPageIndex.insert(teamId, m_pStackedLayout->count() - 1);
}

// The personal team has its page from initUI and is not in the map, so it is answered separately.
// For a team without a page the result is -1, which pageFor turns into a null pointer.
int CPublishQueueWidget::pageIndexOf(const QString &teamId) const
{
    return teamId == kPersonalTeam ? PersonalPage : m_mapTeamPageIndex.value(teamId, -1);
}

QWidget *CPublishQueueWidget::pageFor(const QString &teamId) const
{
    const int index = pageIndexOf(teamId);
    return index < 0 ? nullptr : m_pStackedLayout->widget(index);
}

// Accepts a null page and then returns null, so callers can pass the result of a page lookup
// straight in.
QVBoxLayout *CPublishQueueWidget::rowLayoutOf(QWidget *page)
{
    return page ? page->findChild<QVBoxLayout *>(QLatin1String(kContentLayoutName)) : nullptr;
}

void CPublishQueueWidget::slotOneVideoToPublish(QString taskId, QString strTeamId, QString videoName, int state,
                                                QString strCover)
{
    qInfo() << "slotOneVideoToPublish : " << videoName << ", state is: " << state << ", task id is: " << taskId;
    // A task id has at most one row. A repeated report adds nothing and leaves the existing row as
    // it is, but the view is still refreshed below.
    if (m_mapTaskWidget.contains(taskId)) {
        qInfo() << "the task has added to the queue";
    } else {
        // The page has to come first, because addTaskToQueue returns without adding a row when the
        // team has no page.
        if (strTeamId != kPersonalTeam && !m_mapTeamPageIndex.contains(strTeamId))
            addTeamPage(strTeamId);
        addTaskToQueue(taskId, strTeamId, videoName, state, strCover);
    }
    // Shows the current team, not the task's team: a row for another team is added to its hidden
    // page and the view stays put. For the current team's first row this switches from the empty
    // page to the list.
    slotCurrentTeamChanged(currentTeamId());
}

void CPublishQueueWidget::addTaskToQueue(const QString &taskId, const QString &teamId, const QString &videoName,
                                         int state, const QString &cover)
{
    QWidget *page = pageFor(teamId);
    auto *content = page ? page->findChild<QWidget *>(QLatin1String(kContentWidgetName)) : nullptr;
    if (!content)
        return;
    QVBoxLayout *rows = content->findChild<QVBoxLayout *>(QLatin1String(kContentLayoutName));
    if (rows) {
        auto *row = new CUploadTaskWidget(taskId, videoName, cover, content);
        connectRow(row);
        row->setTaskState(state);
        rows->addWidget(row, 0, Qt::AlignHCenter);
        m_mapTaskWidget.insert(taskId, row);
        // The state picks the counter: a row that arrives failed counts as failed, and one in any
        // other state counts as uploading. The row is in the map by now, so later reports can find
        // it.
        ++(state == UploadFailed ? m_nFailCount : m_nUploadingCount);
    }
    adjustWindowSize();
    update();
}

// These connections end with the row, so dropRow can delete it without disconnecting anything.
// Cancel and retry go through the panel's own methods, which ask the user or check the row's state
// first; saving a copy goes directly to the hub.
void CPublishQueueWidget::connectRow(CUploadTaskWidget *row)
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(row, &CUploadTaskWidget::signalCancel, this, &CPublishQueueWidget::slotCancelPublish);
    connect(row, &CUploadTaskWidget::signalHide, this, &QWidget::hide);
    connect(row, &CUploadTaskWidget::signalRetry, this, &CPublishQueueWidget::retryTask);
    connect(row, &CUploadTaskWidget::signalSaveVideoToLocal, this, [hub](const QString &taskId) {
        emit hub->signalTrackPublishOperation(QStringLiteral("fail_save"));
        emit hub->signalSaveVideoToLocal(taskId, false);
    });
}

void CPublishQueueWidget::slotCurrentTeamChanged(QString teamId, int)
{
    // Creating the page when needed guarantees that the index below is not -1. A team visited
    // before its first upload therefore gets an empty list page, hidden behind the shared empty
    // page.
    if (teamId != kPersonalTeam && !m_mapTeamPageIndex.contains(teamId))
        addTeamPage(teamId);
    const int index = pageIndexOf(teamId);
    // dropRow later uses this layout to tell whether the shown list has just lost its last row, so
    // it must be updated at every team change.
    m_pCurContentLayout = rowLayoutOf(m_pStackedLayout->widget(index));
    m_pStackedLayout->setCurrentIndex(m_pCurContentLayout && m_pCurContentLayout->count() > 0 ? index : EmptyPage);
    adjustWindowSize();
    update();
}

// The panel is its list area and its frame: at least the empty panel's
// height, at most MaxHeight, beyond which the list scrolls.
void CPublishQueueWidget::adjustWindowSize()
{
    auto *page = qobject_cast<QScrollArea *>(pageFor(currentTeamId()));
    if (!page)
        return;
    const QVBoxLayout *rows = rowLayoutOf(page);
    const int count = rows ? rows->count() : 0;
    qInfo() << "count:" << count;
    int height = MinHeight;
    if (count > 0) {
        // Brings the list forward when the first row has arrived while the empty page was showing.
        // The opposite switch, back to the empty page, is not made here but in dropRow and
        // slotCurrentTeamChanged.
        m_pStackedLayout->setCurrentWidget(page);
        // There is one gap fewer than there are rows. Four rows take 4 * 68 - 2 = 270, and 120 +
        // 270 = 390 is raised to the minimum of 396. Five rows take 338 and give 458. Seven rows
        // take 474, are cut to 573 - 120 = 453, and the panel stops at 573 while the list scrolls.
        const int contentHeight = count * kRowPitch - kRowGap;
        const int listHeight = qMin(MaxHeight - FrameHeight, contentHeight);
        page->setFixedHeight(listHeight);
        qInfo() << "content widget height is : " << contentHeight << ", scroll area height is: " << listHeight;
        height = qMax(MinHeight, FrameHeight + listHeight);
    }
    setFixedSize(PanelWidth, height);
    if (isVisible())
        emit sigRefresh();
}

// Only a listed, failed row is retried: a notice may outlive its row.
void CPublishQueueWidget::retryTask(const QString &taskId)
{
    qInfo() << "taskId" << taskId;
    // The map gives null for an unknown id, so a removed task ends here. The row itself is not
    // changed: it goes back to waiting only when the hub reports the republish to
    // slotRepublishBegin.
    const CUploadTaskWidget *row = m_mapTaskWidget.value(taskId);
    if (!row || row->taskState() != UploadFailed) {
        qWarning() << "no failed row" << taskId << "to retry";
        return;
    }
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalTrackPublishOperation(QStringLiteral("republish"));
    emit hub->signalRetryPublish(taskId);
}

void CPublishQueueWidget::slotOneVideoFailed(QString taskId, QString reason)
{
    qInfo() << "slotOneVideoFailed : " << taskId;
    // The row turns failed before the notice opens, since the notice's retry is accepted only for
    // a row in that state. Without a reason only the row changes.
    updateTaskState(taskId, UploadFailed);
    if (!reason.isEmpty())
        showFailureNotice(taskId, reason);
}

// The panel is mostly closed: the failure is said over the studio, with the
// row's retry at hand. A row-less failure names a video the list no longer
// holds: no retry. The notice goes with its row, or when the row is retried
// or done.
void CPublishQueueWidget::showFailureNotice(const QString &taskId, const QString &reason)
{
    // A task has one notice at most, so a second failure closes the earlier notice before opening
    // its own.
    closeFailureNotice(taskId);
    const CUploadTaskWidget *row = m_mapTaskWidget.value(taskId);
    QWidget *parent = VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr());
    // Both values go into a single arg call, which replaces the markers in one pass. With chained
    // calls, a video title that contains "%2" would itself be filled in with the reason.
    auto *notice = row ? new VyoConfirmDialog(parent, tr("Upload failed"),
                                              tr("\"%1\" was not uploaded. %2").arg(row->title(), reason),
                                              VyoConfirmDialog::ConfirmAndCancel, true, tr("Retry"), tr("Close"), false)
                       : new VyoConfirmDialog(parent, tr("Upload failed"),
                                              tr("A video no longer in My Videos was not uploaded. %1").arg(reason),
                                              VyoConfirmDialog::ConfirmOnly, true, tr("Close"), QString(), false);
    notice->setObjectName(QStringLiteral("uploadFailedNotice"));
    notice->setWindowModality(Qt::NonModal);
    // The dialog deletes itself when closed. The map holds a QPointer, which becomes null at that
    // point, so a notice closed by the user leaves no dangling pointer behind.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    if (row) {
        // Captures the task id and not the row pointer, because the row can be deleted while the
        // notice is open. retryTask looks the row up again. A notice without a row is not entered
        // in the map, so a later report does not close it.
        connect(notice, &QDialog::accepted, this, [this, taskId] { retryTask(taskId); });
        m_mapFailureNotice.insert(taskId, notice);
    }
    notice->show();
}

void CPublishQueueWidget::closeFailureNotice(const QString &taskId)
{
    // take removes the entry whether or not the dialog still exists, and gives a null pointer for
    // an unknown id, so this can be called for any task.
    if (QPointer<VyoConfirmDialog> notice = m_mapFailureNotice.take(taskId))
        notice->close();
}

void CPublishQueueWidget::slotOneVideoSucceed(QString taskId, QString videoId, QString, QString teamId,
                                              QString spaceId, QString strForderId)
{
    qInfo() << "slotOneVideoSucceed : " << taskId;
    updateTaskState(taskId, UploadDone);
    closeFailureNotice(taskId);
    if (CUploadTaskWidget *row = m_mapTaskWidget.value(taskId))
        row->setVideoInfo(videoId, teamId, spaceId, strForderId);
}

void CPublishQueueWidget::slotUpdatePublishProgress(QString taskId, int progress)
{
    // Progress for a task without a row is ignored.
    if (CUploadTaskWidget *row = m_mapTaskWidget.value(taskId))
        row->setProgress(progress);
}

// A retried row stays where it is and waits again.
void CPublishQueueWidget::slotRepublishBegin(QString taskId)
{
    qInfo() << "republish begin, change the task position :" << taskId;
    CUploadTaskWidget *row = m_mapTaskWidget.value(taskId);
    if (!row)
        return;
    closeFailureNotice(taskId);
    row->setTaskState(UploadWaiting);
    // The counters move as for a row that was failed, the only kind retryTask sends out. With 2
    // failed and 1 uploading, the result is 1 and 2.
    --m_nFailCount;
    ++m_nUploadingCount;
    logCounts("receive republish begin, the fail count is :");
}

void CPublishQueueWidget::updateTaskState(const QString &taskId, int state)
{
    CUploadTaskWidget *row = m_mapTaskWidget.value(taskId);
    // A report that repeats the row's present state stops here, so it is not counted twice.
    if (!row || row->taskState() == state)
        return;
    row->setTaskState(state);
    // An open popover holds the state it was given by slotCancelPublish, and removeTask chooses
    // its counter by that state. Hiding it keeps the user from confirming with a state that has
    // just changed.
    hideUnpublishWidget();
    --m_nUploadingCount;
    if (state == UploadFailed) {
        ++m_nFailCount;
        logCounts("upload failed state, the fail count is :");
    } else {
        logCounts("upload success state, the fail count is :");
    }
    adjustWindowSize();
}

void CPublishQueueWidget::logCounts(const char *text) const
{
    qInfo() << text << m_nFailCount << ", the uploading count is : " << m_nUploadingCount;
}

// One popover at a time, inside the panel: below the close button, or
// above it when the list ends too close to the panel's foot.
void CPublishQueueWidget::slotCancelPublish(QString taskId, int state, QPoint anchor)
{
    // Clears away the popover of the previous request, which was only hidden and not deleted.
    // Deleting it also sets the QPointer to null.
    if (m_pUnpublishWidget) {
        m_pUnpublishWidget->setParent(nullptr);
        delete m_pUnpublishWidget;
    }
    // Everything is compared in global coordinates. With the panel's foot at y = 800, an anchor at
    // 644 gives 644 + 156 = 800 and opens below, while 645 opens above. An anchor of (900, 644)
    // then places the popover at (625, 633), and (900, 645) at (625, 462).
    const bool below = anchor.y() + kPopoverDrop <= mapToGlobal(QPoint(0, height())).y();
    auto *popover = new CUnpublishWidget(
        QLatin1String(below ? CUnpublishWidget::BelowBackground : CUnpublishWidget::AboveBackground), this);
    const QPoint at = anchor + (below ? kPopoverBelow : kPopoverAbove);
    m_pUnpublishWidget = popover;
    connect(popover, &CUnpublishWidget::signalStopPublish, this, [this](const QString &stopped, int stoppedState) {
        BridgeConnector *hub = BridgeConnector::getInstance();
        emit hub->signalTrackPublishOperation(QStringLiteral("stop_publishing"));
        // The request to the hub goes out before the row is dropped. If it has already led to the
        // row's removal, dropRow finds nothing and removeTask leaves the counters alone.
        emit hub->signalRemoveTask(stopped);
        removeTask(stopped, stoppedState);
        // Hidden and not deleted, because this runs inside a signal the popover itself is
        // emitting. The next cancel request, or the panel's destruction, deletes it.
        hideUnpublishWidget();
    });
    popover->setTaskInfo(taskId, state);
    if (!at.isNull())
        popover->move(at);
    popover->show();
}

void CPublishQueueWidget::hideUnpublishWidget()
{
    if (m_pUnpublishWidget)
        m_pUnpublishWidget->hide();
}

void CPublishQueueWidget::removeTask(const QString &taskId, int state)
{
    qInfo() << "remove task, task state is : " << state;
    if (!dropRow(taskId))
        return;
    // The state handed back by the popover decides which counter goes down. This is reached only
    // if a row was really removed.
    --(state == UploadFailed ? m_nFailCount : m_nUploadingCount);
    logCounts("remove task, the fail count is :");
}

// The row, and the failure notice that names it, go.
bool CPublishQueueWidget::dropRow(const QString &taskId)
{
    // The row leaves the map before it is deleted, so no lookup can return a dead pointer. The
    // notice is closed even if there was no row.
    CUploadTaskWidget *row = m_mapTaskWidget.take(taskId);
    closeFailureNotice(taskId);
    if (!row)
        return false;
    // Deleting a widget takes it out of its layout at once, so the count tested next no longer
    // includes this row. Only the current team's layout is tested: emptying another team's list
    // must not change the page on view.
    delete row;
    if (m_pCurContentLayout && m_pCurContentLayout->count() == 0)
        m_pStackedLayout->setCurrentIndex(EmptyPage);
    adjustWindowSize();
    return true;
}

// A row leaves the page it is on, current or not.
void CPublishQueueWidget::slotRemoveTask(QString taskId)
{
    qInfo() << "slotRemoveTask :" << taskId;
    dropRow(taskId);
}

// The account's video page, opened with a fresh client token.
void CPublishQueueWidget::slotOpenMiniPrograms()
{
    hide();
    CWechatMiniPrograms *panel = CWechatMiniPrograms::panelAt(this);
    if (panel->isVisible())
        return;
    QRect mainWindow;
    // The answer comes back through the reference argument, so it has to be filled in before emit
    // returns. If nobody answers, the default rectangle is invalid and the panel keeps its
    // position.
    emit BridgeConnector::getInstance()->signalGetMainWindowRect(mainWindow);
    if (mainWindow.isValid()) {
        const QPoint centre = mainWindow.center();
        panel->move(centre.x() - panel->width() / 2, centre.y() - panel->height() / 2);
    }
    panel->show();
}

void CPublishQueueWidget::slotMainpageClick()
{
    // The two values are filled in by one arg call, so a percent code such as "%26" in the encoded
    // team id is not taken for a marker. The text {ctoken} is not touched here and is passed on as
    // it stands.
    const QString page = QStringLiteral("%1/account/video?ctoken={ctoken}&teamid=%2")
                             .arg(VyoUtils::getOcuviOfficialDomain(), queueUrlValue(currentTeamId()));
    TeamManager::instance()->openWebPageWithCToken(page, QStringLiteral("-- responseFinishedGetCToken return video url --"));
    hide();
}

void CPublishQueueWidget::showMainPageTip()
{
    // Leaves a tip that is already showing alone, so entering the button again does not restart
    // it.
    if (QCustomToolTip::instance()->isVisible())
        return;
    const QPoint anchor = m_pBtnMainPage->mapToGlobal(QPoint(m_pBtnMainPage->width() / 2, m_pBtnMainPage->height()));
    QCustomToolTip::showWidgetToolTip(anchor, tr("My Space"), m_pBtnMainPage, 4000, QCustomToolTip::Bottom, true, 4,
                                      8, 4, 8, QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#232323")),
                                      0.9, 12, 4);
}

// The main page button's tip.
bool CPublishQueueWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pBtnMainPage && event->type() == QEvent::Enter)
        showMainPageTip();
    else if (watched == m_pBtnMainPage && event->type() == QEvent::Leave)
        QCustomToolTip::hideText();
    // The tip is only a side effect: the event always goes on to the base class, so the button
    // keeps its normal hover behaviour and the base class sees its own events.
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

// The popover goes with the panel.
void CPublishQueueWidget::hideEvent(QHideEvent *event)
{
    hideUnpublishWidget();
    BaseMoveDialogWithBackImage::hideEvent(event);
}
