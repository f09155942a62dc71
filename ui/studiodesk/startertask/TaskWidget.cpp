/*
 * Builds a header, a separator and a stack of three pages, then asks the web service for the
 * user's tasks as the last step of construction. Each request switches to the loading page; the
 * reply comes back through the proxy's signals and ends on the list page, on the failure page or,
 * for an empty list, in a signal to the owner. Clicking the text of the failure page starts the
 * same request again. Rows are rebuilt from each usable answer, and their signals are passed on as
 * this widget's own.
 */
#include "TaskWidget.h"

#include "CommonWebProxy.h"
#include "studiodesk/startertask/NewcomerTaskInfo.h"
#include "SettingsDataManager.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "studiodesk/startertask/TaskItemWidget.h"
#include "VyoUtils.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Upper limit on rows built from one answer; further entries are logged as unexpected and dropped,
// so the first five in the server's order win.
constexpr int kMaxTaskRows = 5;

} // namespace

TaskWidget::TaskWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pHeaderWidget = buildHeader();
    layout->addWidget(m_pHeaderWidget);
    auto *separatorRow = new QHBoxLayout;
    separatorRow->setContentsMargins(20, 0, 20, 0);
    separatorRow->setSpacing(0);
    auto *separator = new QFrame(this);
    separator->setFixedSize(368, 1);
    separator->setStyleSheet(QStringLiteral("QFrame{ border:none; background:transparent; border-bottom:1px solid #F5F6F7;}"));
    separatorRow->addWidget(separator, 0, Qt::AlignHCenter);
    layout->addLayout(separatorRow);

    // The stack must exist before the failure and loading pages are built, as both take it as
    // their parent. The pages are added in the order of the Page enum, because its values are used
    // as stack indexes: list 0, failure 1, loading 2.
    m_pStack = new QStackedWidget(this);
    auto *listPage = new QWidget(m_pStack);
    m_pListLayout = new QVBoxLayout(listPage);
    m_pListLayout->setContentsMargins(0, 0, 0, 0);
    m_pListLayout->setSpacing(0);
    // The stretch stays the last item and pushes the rows to the top; rows are inserted in front
    // of it by index.
    m_pListLayout->addStretch();
    m_pStack->addWidget(listPage);
    m_pStack->addWidget(buildFailurePage());
    m_pStack->addWidget(buildLoadingPage());
    m_pStack->setCurrentIndex(ListPage);
    layout->addWidget(m_pStack);

    m_pWebProxy = new CommonWebProxy(this);
    m_pWebProxy->needRetryAfterTokenRefreshed();
    // Connected before the first request below, so that no answer can be missed. Both kinds of
    // failure, a failed request and an error returned by the server, lead to the same page.
    connect(m_pWebProxy, &CommonWebProxy::signalCommonRequestSucced, this, &TaskWidget::slotUpdateTaskInfo);
    connect(m_pWebProxy, &CommonWebProxy::signalCommonRequestFailed, this, &TaskWidget::slotRequestTaskInfoFailed);
    connect(m_pWebProxy, &CommonWebProxy::signalServerReturnError, this, &TaskWidget::slotRequestTaskInfoFailed);
    slotRefreshTaskInfo();
}

// The movie is also a child of this widget. Deleting it here takes it out of the child list, so
// the QObject destructor does not delete it a second time.
TaskWidget::~TaskWidget()
{
    m_pLoadingMovie->stop();
    delete m_pLoadingMovie;
}

QWidget *TaskWidget::buildHeader()
{
    auto *header = new QWidget(this);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(20, 10, 20, 16);
    layout->setSpacing(8);
    auto *icon = new QLabel(header);
    icon->setFixedSize(20, 20);
    icon->setStyleSheet(
        QStringLiteral("QLabel{border:none; background:transparent; image:url(:/surface/resources/surface/usher/task.svg);}"));
    auto *title = new QLabel(tr("Newcomer tasks"), header);
    title->setFixedHeight(22);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral(
        "QLabel{border:none; background:transparent; color:#1F1F22; font-size:16px; font-weight:Medium;}"));
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addStretch();
    return header;
}

QWidget *TaskWidget::buildFailurePage()
{
    auto *page = new QWidget(m_pStack);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *picture = new QWidget(page);
    picture->setObjectName(QStringLiteral("FailContentWidget"));
    picture->setAttribute(Qt::WA_StyledBackground);
    picture->setFixedSize(274, 164);
    // The id selector keeps the border image on this widget alone; a bare QWidget rule would also
    // match the label inside it.
    picture->setStyleSheet(
        QStringLiteral("QWidget#%1{border-image:url(:/surface/resources/surface/usher/failpage.png);}").arg(picture->objectName()));
    auto *inner = new QHBoxLayout(picture);
    // The margins place the label in the picture and leave exactly its fixed size: 274 - 94 - 19 =
    // 161 wide and 164 - 49 - 97 = 18 high. Change picture, margins and label together.
    inner->setContentsMargins(94, 49, 19, 97);
    inner->setSpacing(0);
    m_pRefreshLabel = new QLabel(picture);
    m_pRefreshLabel->setObjectName(QStringLiteral("refreshLabel"));
    m_pRefreshLabel->setFixedSize(161, 18);
    m_pRefreshLabel->setAlignment(Qt::AlignCenter);
    m_pRefreshLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    m_pRefreshLabel->setCursor(Qt::PointingHandCursor);
    m_pRefreshLabel->setText(
        QStringLiteral("<p style=\"font-family:Microsoft Yahei; font-size:12px; font-weight:Medium; color:#000000;\">%1"
                       "<span style=\"font-family:Microsoft Yahei; font-size:12px; font-weight:Medium;  color:#4257ff;\">%2"
                       "</span></p>")
            .arg(tr("Loading failed,"), tr("refresh")));
    // A QLabel has no clicked signal, so eventFilter works out clicks from the label's mouse
    // events. The whole label reacts, not just the coloured word.
    m_pRefreshLabel->installEventFilter(this);
    inner->addWidget(m_pRefreshLabel);
    layout->addWidget(picture, 0, Qt::AlignVCenter);
    return page;
}

QWidget *TaskWidget::buildLoadingPage()
{
    auto *page = new QWidget(m_pStack);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *animation = new QLabel(page);
    animation->setFixedSize(120, 60);
    m_pLoadingMovie = new QMovie(QStringLiteral(":/surface/resources/surface/usher/loadinginfo.gif"), QByteArray(), this);
    // Scaled to the label's fixed size, so the frames fill it whatever size the GIF has.
    m_pLoadingMovie->setScaledSize(QSize(120, 60));
    animation->setMovie(m_pLoadingMovie);
    m_pLoadingMovie->start();
    layout->addWidget(animation, 0, Qt::AlignVCenter);
    return page;
}

int TaskWidget::currentPage() const
{
    return m_pStack->currentIndex();
}

// Starts or repeats the request. The loading page is shown first, so it also replaces the failure
// page after a click on "refresh".
void TaskWidget::slotRefreshTaskInfo()
{
    m_pStack->setCurrentIndex(LoadingPage);
    const QJsonObject body{
        {QStringLiteral("language"), StarterTaskManager::webLanguage(SettingsDataManager::Instance()->getLanguage())},
        {QStringLiteral("platform"), 1}};
    // The two-string form of arg fills both places in one pass, so a percent sequence in the
    // domain address is not taken for a placeholder.
    m_pWebProxy->sendRequest(QStringLiteral("%1%2").arg(VyoUtils::getOcuviDomainUrl(1), QStringLiteral("/api/v1/newcomer/list")),
                             QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

// Turns an answer into rows. Text that is not JSON parses to an empty object and so fails the
// check for "data" like an answer without it. An empty list, or a "list" that is not an array,
// counts as no tasks: the signal is emitted and the current page stays as it is.
void TaskWidget::slotUpdateTaskInfo(const QByteArray &resData)
{
    const QJsonObject reply = QJsonDocument::fromJson(resData).object();
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    if (!reply.contains(QStringLiteral("data")) || !data.contains(QStringLiteral("list"))) {
        qInfo() << "json error";
        slotRequestTaskInfoFailed();
        return;
    }
    const QJsonArray list = data.value(QStringLiteral("list")).toArray();
    int count = list.size();
    if (count <= 0) {
        emit signalNoTaskForUsers();
        return;
    }
    if (count > kMaxTaskRows) {
        qInfo() << "the task count is unexpected";
        count = kMaxTaskRows;
    }
    // A later answer replaces the rows rather than stacking a second set.
    for (TaskItemWidget *old : m_pStack->widget(ListPage)->findChildren<TaskItemWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    StarterTaskManager *manager = StarterTaskManager::instance();
    for (int i = 0; i < count; ++i) {
        const NewcomerTaskInfo info = NewcomerTaskInfo::fromJson(list.at(i).toObject());
        // Finished tasks are also reported to the shared manager, with the key compared regardless
        // of case. A task that is not done reports nothing, so this loop does not reset an earlier
        // mark.
        if (info.doneStatus == 1 && info.key.compare(QLatin1String("ConnectMeeting"), Qt::CaseInsensitive) == 0)
            manager->setConnectMeetingDone();
        if (info.doneStatus == 1 && info.key.compare(QLatin1String("RecordVideo"), Qt::CaseInsensitive) == 0)
            manager->setRecordVideoDone();
        auto *row = new TaskItemWidget(info, m_pStack->widget(ListPage));
        connect(row, &TaskItemWidget::signalOpenUrl, this, &TaskWidget::signalOpenUrl);
        connect(row, &TaskItemWidget::signalClose, this, &TaskWidget::signalClose);
        // The old rows left the layout when they were deleted, so index i counts from the top
        // again and the stretch moves behind the new row.
        m_pListLayout->insertWidget(i, row);
    }
    m_pStack->setCurrentIndex(ListPage);
}

void TaskWidget::slotRequestTaskInfoFailed()
{
    m_pStack->setCurrentIndex(FailurePage);
}

// Treats a left press and a release close to it as a click on the refresh label. The distance is
// |dx| + |dy| in global coordinates: with a drag distance of 10, a press at (100,100) released at
// (104,103) gives 7 and reloads, while a release at (108,105) gives 13 and does not. Events still
// go on to the base class, so the label handles them as usual.
bool TaskWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pRefreshLabel)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && !m_bPressed) {
        m_bPressed = true;
        m_pressPos = static_cast<QMouseEvent *>(event)->globalPos();
    } else if (event->type() == QEvent::MouseButtonRelease && m_bPressed) {
        m_bPressed = false;
        if ((static_cast<QMouseEvent *>(event)->globalPos() - m_pressPos).manhattanLength()
            < QApplication::startDragDistance())
            slotRefreshTaskInfo();
    }
    return QWidget::eventFilter(watched, event);
}
