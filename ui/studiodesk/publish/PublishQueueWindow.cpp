/*
 * Shows the uploads in progress as a list of rows and keeps the counts for the title.
 * BridgeConnector signals bring progress, failure, success and restarts; the rows' own signals go
 * back out through the same hub. Each row is held twice, in m_pContentLayout for its position and
 * in m_tasks for lookup by id, and both have to change together. m_iUploadingCount and
 * m_iFailedCount follow the row states, with waiting rows counted as uploading. After a change the
 * window size, the title and the check for an empty queue are brought up to date.
 */
#include "PublishQueueWindow.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/publish/UnpublishWindow.h"
#include "studiodesk/publish/UploadTaskInfo.h"
#include "studiodesk/publish/UploadTaskWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const int kQueueWidth = 380;
const int kEmptyHeight = 61;
const int kMostListHeight = 238;
const int kOverlayOffset = 354;
const char kOverlayStyle[] =
    "QScrollBar:vertical{width:4px; background:transparent; margin:0px; border:none;}"
    "QScrollBar::handle:vertical{background:rgba(0, 0, 0, 0.25); border-radius:2px; min-height:20px;}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px; border:none; background:none;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:transparent;}";

} // namespace

PublishQueueWindow::PublishQueueWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/publish/publishqueue.png"), 17, 14, 19,
                                  22, false, true, parent)
{
    setObjectName(QStringLiteral("PublishQueueWindow"));
    setWindowFlags(windowFlags() | Qt::Tool);
    setAttribute(Qt::WA_DeleteOnClose);
    connectHub();
    buildUi();
    adjustWindowSize();
    // The filter covers the whole application because a press outside this window, which hides it,
    // is delivered to other widgets.
    qApp->installEventFilter(this);
}

void PublishQueueWindow::connectHub()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalUpdatePublishProgress, this, &PublishQueueWindow::slotUpdatePublishProgress);
    connect(hub, &BridgeConnector::signalOneVideoFailed, this, &PublishQueueWindow::slotOneVideoFailed);
    connect(hub, &BridgeConnector::signalOneVideoSucceed, this,
            [this](const QString &taskId, const QString &videoId) { slotOneVideoSucceed(taskId, videoId); });
    connect(hub, &BridgeConnector::signalRepublishTaskBegin, this, &PublishQueueWindow::slotRepublishBegin);
    connect(hub, &BridgeConnector::signalMainWindowMinisized, this, &QWidget::hide);
    // The stop dialog is a window of its own and would stay on the screen if only the queue were
    // hidden.
    connect(hub, &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey, this, [this] {
        if (m_pStopDialog)
            m_pStopDialog->hide();
        hide();
    });
}

void PublishQueueWindow::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(9, 6, 11, 22);
    root->setSpacing(1);
    m_pTitleBar = new QWidget(this);
    m_pTitleBar->setObjectName(QStringLiteral("TitleWidget"));
    m_pTitleBar->setFixedHeight(41);
    auto *titleLayout = new QHBoxLayout(m_pTitleBar);
    titleLayout->setContentsMargins(16, 12, 16, 12);
    titleLayout->setSpacing(0);
    m_pTitleLabel = new QLabel(tr("Uploading"), m_pTitleBar);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setStyleSheet(QStringLiteral("QLabel{font-size:12px; color:#1F1F22;}"));
    titleLayout->addWidget(m_pTitleLabel);
    root->addWidget(m_pTitleBar);

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The built-in bar is switched off for display only. It still holds the range and position of
    // the list, and the overlay bar mirrors it without taking width from the rows.
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setEnabled(false);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    m_pContent = new QWidget;
    m_pContent->setStyleSheet(QStringLiteral("QWidget{background:transparent; border:none;}"));
    m_pContentLayout = new QVBoxLayout(m_pContent);
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->setSpacing(1);
    m_pScrollArea->setWidget(m_pContent);
    root->addWidget(m_pScrollArea);

    m_pOverlayBar = new QScrollBar(Qt::Vertical, this);
    m_pOverlayBar->setObjectName(QStringLiteral("publishQueueScrollBar"));
    m_pOverlayBar->setRange(0, 0);
    m_pOverlayBar->setStyleSheet(QLatin1String(kOverlayStyle));
    m_pOverlayBar->hide();
    m_pScrollArea->installEventFilter(this);
    QScrollBar *inner = m_pScrollArea->verticalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, m_pOverlayBar, &QScrollBar::setRange);
    // The two bars drive each other, and the comparisons end the echo. Dragging the overlay to 40
    // sets the inner bar to 40; its signal then finds the overlay already at 40 and stops.
    connect(inner, &QScrollBar::valueChanged, m_pOverlayBar, [this](int value) {
        if (m_pOverlayBar->value() != value)
            m_pOverlayBar->setValue(value);
    });
    connect(m_pOverlayBar, &QScrollBar::valueChanged, inner, [inner](int value) {
        if (inner->value() != value)
            inner->setValue(value);
    });
}

int PublishQueueWindow::rowCount() const
{
    return m_pContentLayout->count();
}

// Lists the rows from top to bottom as shown. The order comes from the layout, since m_tasks
// serves lookup by id and not position.
QList<UploadTaskWidget *> PublishQueueWindow::rows() const
{
    QList<UploadTaskWidget *> list;
    for (int i = 0; i < m_pContentLayout->count(); ++i)
        list << qobject_cast<UploadTaskWidget *>(m_pContentLayout->itemAt(i)->widget());
    return list;
}

QString PublishQueueWindow::title() const
{
    return m_pTitleLabel->text();
}

// Has to run after rows are added or removed, because the fixed size does not follow the layout by
// itself.
void PublishQueueWindow::adjustWindowSize()
{
    int height = kEmptyHeight;
    const int n = m_pContentLayout->count();
    if (n < 1) {
        m_pScrollArea->hide();
    } else {
        m_pScrollArea->show();
        // The n - 1 stands for the one-pixel gaps between rows and has to match the spacing of
        // m_pContentLayout.
        const int content = n * UploadTaskWidget::rowHeight() + n - 1;
        const int visible = qMin(kMostListHeight, content);
        m_pScrollArea->setFixedHeight(visible);
        qInfo() << "content widget height is : " << content << ", scroll area height is: " << visible;
        // The 61 and the 9 make 70, the same as the root layout's margins of 6 and 22, the title
        // bar of 41 and the spacing of 1. A content height of 500 is cut to 238 and gives a window
        // of 61 + 238 + 9 = 308.
        height += visible + 9;
    }
    setFixedSize(kQueueWidth, height);
}

// The wording depends on both counts. Three uploading and none failed read "3 Uploading", a single
// one just "Uploading", one uploading with two failed "1 Uploading / 2 Failed", and two failed
// alone "2 Failed". Only the last case sends onlyFailed as true.
void PublishQueueWindow::updateTitle()
{
    QString text;
    const bool onlyFailed = m_iFailedCount > 0 && m_iUploadingCount == 0;
    if (m_iFailedCount > 0)
        text = onlyFailed ? tr("%1 Failed").arg(m_iFailedCount)
                          : tr("%1 Uploading / %2 Failed").arg(m_iUploadingCount).arg(m_iFailedCount);
    else
        text = m_iUploadingCount > 1 ? tr("%1 Uploading").arg(m_iUploadingCount) : tr("Uploading");
    m_pTitleLabel->setText(text);
    emit signalTitleChanged(text, onlyFailed);
}

// Emptiness is judged by the layout and not by the counters. While rows remain,
// signalAdjustQueuePos goes out instead, as the height may have changed.
void PublishQueueWindow::checkQueueEmpty()
{
    if (m_pContentLayout->count() == 0) {
        hide();
        emit signalShowOverviewWidget(false);
        return;
    }
    emit signalAdjustQueuePos();
}

// Gives null for an unknown id. Reports can arrive for tasks that were already removed, so callers
// have to check the result.
UploadTaskWidget *PublishQueueWindow::row(const QString &taskId) const
{
    return m_tasks.value(taskId, nullptr);
}

void PublishQueueWindow::slotOneVideoToPublish(const QString &taskId, const QString &videoName, int state)
{
    qInfo() << "slotOneVideoToPublish : " << videoName << ", state is: " << state << ", task id is: " << taskId;
    // A task announced twice must not be counted twice. Any state other than UploadFailed counts
    // as uploading, so a waiting task does too.
    if (!m_tasks.contains(taskId)) {
        if (state == UploadFailed)
            ++m_iFailedCount;
        else
            ++m_iUploadingCount;
        addTaskToQueue(taskId, videoName, state);
    } else {
        qInfo() << "the task has added to the queue";
    }
    updateTitle();
    checkQueueEmpty();
    emit signalShowOverviewWidget(true);
}

void PublishQueueWindow::addTaskToQueue(const QString &taskId, const QString &videoName, int state)
{
    auto *task = new UploadTaskWidget(taskId, videoName, m_pContent);
    connect(task, &UploadTaskWidget::signalCancel, this, &PublishQueueWindow::slotCancelPublish);
    connect(task, &UploadTaskWidget::signalRetry, this, &PublishQueueWindow::retry);
    connect(task, &UploadTaskWidget::signalSaveVideoToLocal, this, &PublishQueueWindow::saveCopy);
    task->setTaskState(state);
    m_pContentLayout->addWidget(task, 0, Qt::AlignHCenter);
    // This entry and the place in the layout belong together; dropRow takes both away again.
    m_tasks.insert(taskId, task);
    adjustWindowSize();
}

// Only passes the request on. The row changes its state and place later, in slotRepublishBegin,
// when the hub reports that the task has begun again.
void PublishQueueWindow::retry(const QString &taskId)
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalTrackPublishOperation(QStringLiteral("republish"));
    emit hub->signalRetryPublish(taskId);
}

void PublishQueueWindow::saveCopy(const QString &taskId)
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalTrackPublishOperation(QStringLiteral("fail_save"));
    // The row stays in the queue here and the flag is false. Saving from the stop dialog sends
    // true and removes the row.
    emit hub->signalSaveVideoToLocal(taskId, false);
}

// Takes the row out of the layout and the map before deleting it at once, so the pointer is dead
// when this returns. The counters and the window size are left to the caller.
void PublishQueueWindow::dropRow(UploadTaskWidget *task)
{
    m_pContentLayout->removeWidget(task);
    m_tasks.remove(task->taskId());
    task->setParent(nullptr);
    delete task;
}

void PublishQueueWindow::updateTaskState(const QString &taskId, int state)
{
    UploadTaskWidget *task = row(taskId);
    // A repeated report of the same state ends here. Without this check a second failure message
    // would move the counters again.
    if (!task || task->taskState() == state)
        return;
    // Read before setTaskState overwrites it, because the old state decides which counter a
    // finished task leaves.
    const bool wasFailed = task->taskState() == UploadFailed;
    task->setTaskState(state);
    if (state == UploadFailed) {
        // A failed row moves to the top of the list. It cannot have been failed before, as an
        // unchanged state returned above, so it always leaves the uploading count.
        m_pContentLayout->removeWidget(task);
        m_pContentLayout->insertWidget(0, task, 0, Qt::AlignHCenter);
        --m_iUploadingCount;
        ++m_iFailedCount;
        qInfo() << "upload failed state, the fail count is :" << m_iFailedCount << ", the uploading count is : "
                << m_iUploadingCount;
    } else if (state == UploadDone) {
        // A failed task that succeeds without a retry leaves the failed count.
        dropRow(task);
        // Uses the saved flag because the row is already deleted. With two uploading and one
        // failed, a finished upload leaves one and one, while a failed task that finishes leaves
        // two and none.
        --(wasFailed ? m_iFailedCount : m_iUploadingCount);
        qInfo() << "upload success state, the fail count is :" << m_iFailedCount << ", the uploading count is : "
                << m_iUploadingCount;
    }
    adjustWindowSize();
}

// The id is compared so that a dialog open for another task stays open.
void PublishQueueWindow::closeStopDialogOf(const QString &taskId)
{
    if (m_pStopDialog && m_pStopDialog->isVisible() && m_pStopDialog->taskId() == taskId)
        m_pStopDialog->close();
}

void PublishQueueWindow::slotOneVideoFailed(const QString &taskId)
{
    qInfo() << "slotOneVideoFailed : " << taskId;
    // Closed before the state changes, since the dialog was opened with the old state and would
    // answer with it.
    closeStopDialogOf(taskId);
    updateTaskState(taskId, UploadFailed);
    updateTitle();
    checkQueueEmpty();
}

void PublishQueueWindow::slotOneVideoSucceed(const QString &taskId, const QString &videoId)
{
    Q_UNUSED(videoId)
    qInfo() << "slotOneVideoSucceed : " << taskId;
    // The row is about to be deleted, so a dialog asking about it has nothing left to stop.
    closeStopDialogOf(taskId);
    updateTaskState(taskId, UploadDone);
    updateTitle();
    checkQueueEmpty();
}

void PublishQueueWindow::slotRepublishBegin(const QString &taskId)
{
    qInfo() << "republish begin, change the task position :" << taskId;
    UploadTaskWidget *task = row(taskId);
    if (!task)
        return;
    // The row moves to the end of the queue in any case, but the counters change only if it was
    // counted as failed. A waiting or uploading row is already in the uploading count.
    const bool wasFailed = task->taskState() == UploadFailed;
    task->setTaskState(UploadWaiting);
    m_pContentLayout->removeWidget(task);
    m_pContentLayout->addWidget(task, 0, Qt::AlignHCenter);
    if (wasFailed) {
        --m_iFailedCount;
        ++m_iUploadingCount;
    }
    qInfo() << "receive republish begin, the fail count is :" << m_iFailedCount << ", the uploading count is : "
            << m_iUploadingCount;
    updateTitle();
    checkQueueEmpty();
}

// Touches only the row itself; the counters and the title are not worked out again for a progress
// report.
void PublishQueueWindow::slotUpdatePublishProgress(const QString &taskId, int progress)
{
    if (UploadTaskWidget *task = row(taskId))
        task->setProgress(progress);
}

// The state chooses which counter goes down, so it has to match the one the row was counted under.
// An unknown id changes nothing.
void PublishQueueWindow::removeTask(const QString &taskId, int state)
{
    qInfo() << "remove task, task state is : " << state;
    UploadTaskWidget *task = row(taskId);
    if (!task)
        return;
    dropRow(task);
    if (state == UploadFailed)
        --m_iFailedCount;
    else
        --m_iUploadingCount;
    checkQueueEmpty();
    updateTitle();
    adjustWindowSize();
    qInfo() << "remove task, the fail count is :" << m_iFailedCount << ", the uploading count is : "
            << m_iUploadingCount;
}

void PublishQueueWindow::slotCancelPublish(const QString &taskId, int state)
{
    // There is one stop dialog at a time: asking about another task discards the earlier question
    // along with its connections.
    delete m_pStopDialog;
    m_pStopDialog = new UnpublishWindow;
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(m_pStopDialog, &UnpublishWindow::signalContinue, this, [this, hub](const QString &id, int taskState) {
        // Continuing a failed task means starting it again. In any other state the upload was not
        // interrupted by the question, so closing the dialog is enough.
        if (taskState == UploadFailed) {
            emit hub->signalTrackPublishOperation(QStringLiteral("republish"));
            emit hub->signalRetryPublish(id);
        }
        m_pStopDialog->close();
    });
    connect(m_pStopDialog, &UnpublishWindow::signalStopPublish, this, [this, hub](const QString &id, int taskState) {
        emit hub->signalTrackPublishOperation(QStringLiteral("stop_publishing"));
        // The hub is told to remove the task first; then the row is dropped here, with the state
        // the dialog was given when it opened.
        emit hub->signalRemoveTask(id);
        removeTask(id, taskState);
        m_pStopDialog->close();
    });
    connect(m_pStopDialog, &UnpublishWindow::signalSaveToLocal, this, [this, hub](const QString &id, int taskState) {
        emit hub->signalTrackPublishOperation(QStringLiteral("stop_save"));
        emit hub->signalSaveVideoToLocal(id, true);
        removeTask(id, taskState);
        m_pStopDialog->close();
    });
    m_pStopDialog->setTaskInfo(taskId, state);
    QRect mainRect;
    // The signal is used as a question: a receiver fills in mainRect before emit returns, which
    // needs a direct connection. If nobody answers, the rectangle stays invalid and the dialog is
    // not moved.
    emit hub->signalGetMainWindowRect(mainRect);
    if (mainRect.isValid()) {
        const QPoint centre = mainRect.center();
        // Centres the dialog on the main window. With the centre at (960, 540), a dialog of 400 x
        // 200 goes to (760, 440).
        m_pStopDialog->move(centre.x() - m_pStopDialog->width() / 2, centre.y() - m_pStopDialog->height() / 2);
    }
    m_pStopDialog->show();
}

void PublishQueueWindow::updateTaskWidgetUI()
{
    qInfo() << "begin update hover state";
    // qAsConst keeps the loop from detaching the shared container.
    for (UploadTaskWidget *task : qAsConst(m_tasks))
        task->updateHoverState(QCursor::pos());
    qInfo() << "end update hover state";
}

// The overlay bar is in no layout, so it is placed by hand over the scroll area. With the area at
// x = 9 it sits at 9 + 354 = 363. The page step is copied so that the handle has the right length.
void PublishQueueWindow::updateScrollBarGeometry()
{
    const QPoint corner = m_pScrollArea->geometry().topLeft();
    m_pOverlayBar->setGeometry(corner.x() + kOverlayOffset, corner.y(), 4, m_pScrollArea->height());
    m_pOverlayBar->setPageStep(m_pScrollArea->verticalScrollBar()->pageStep());
}

bool PublishQueueWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pScrollArea) {
        switch (event->type()) {
        case QEvent::Enter:
            // With an empty range there is nothing to scroll, and the bar stays hidden.
            if (m_pOverlayBar->maximum() > 0 && m_pOverlayBar->minimum() < m_pOverlayBar->maximum()) {
                m_pOverlayBar->show();
                m_pOverlayBar->raise();
            }
            break;
        case QEvent::Leave:
            // Leave also arrives when the pointer moves onto the overlay bar, which lies above the
            // area but is not its child. Without the position check the bar would vanish as soon
            // as the user reached for it.
            if (!QRect(m_pScrollArea->mapToGlobal(QPoint(0, 0)), m_pScrollArea->size()).contains(QCursor::pos()))
                m_pOverlayBar->hide();
            break;
        case QEvent::Resize:
        case QEvent::Show:
            updateScrollBarGeometry();
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPos();
        // The stop dialog lies outside this window's frame, so a press in it has to be recognised
        // separately or it would close both.
        const bool insideDialog = m_pStopDialog && m_pStopDialog->isVisible()
            && m_pStopDialog->frameGeometry().contains(global);
        if (!frameGeometry().contains(global) && !insideDialog) {
            if (m_pStopDialog)
                m_pStopDialog->close();
            hide();
        }
    }
    // The outside press is not consumed by the code above, so the widget under the pointer can
    // still receive it.
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}
