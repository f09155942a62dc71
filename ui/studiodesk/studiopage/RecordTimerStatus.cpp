/*
 * Turns the recorder's clock into the shown recording time. Start and stop requests go queued to a
 * worker on its own thread, and its ticks come back to the main thread, where one handler does the
 * counting, the prompts and the limit check. The total is the length of the finished pieces plus
 * the current piece. A piece's length has to be handed over as finished before the next piece
 * starts, since the current part follows the recorder's clock alone.
 */
#include "RecordTimerStatus.h"

#include "studiodesk/recordmanager/recordTimerRefreshWork.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/recordmanager/remainingTimePromptWidget.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFont>
#include <QFontMetrics>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

const int kDayMs = 86400000;
const int kAheadMs = 2000;
const int kPromptInset = 2;
const QPoint kRecPillPos(20, 20);
const int kNoticeTop = 16;
const char kWarningIcon[] = ":/resources/maintitle/warning-icon.svg";
const char kRecIcon[] = ":/resources/maintitle/rec-icon.svg";

QFont pixelFont(int pixelSize, int weight)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

RecordTimerStatus::RecordTimerStatus(QWidget *sceneArea, NewToolbar *toolBar, QObject *parent)
    : QObject(parent)
    , m_pSceneArea(sceneArea)
    , m_pToolBar(toolBar)
    , m_recorderClock([] { return recordVideoManager::getInstance()->getRecorderMS(); })
{
    initRecordTimer();
    initRecordPrompts();
}

// A tick may be waiting for this thread while the worker stops: it is
// handled (and ignored) until the thread has ended.
RecordTimerStatus::~RecordTimerStatus()
{
    // Set before events are pumped below, so a tick delivered meanwhile returns without touching
    // the prompts or the clock.
    m_bClosing = true;
    disconnect(m_pRecordTimerWork, nullptr, this, nullptr);
    // Runs on the worker's own thread, where its timer has to be stopped; quitting in the same
    // call keeps the stop ahead of the end of the event loop.
    QMetaObject::invokeMethod(m_pRecordTimerWork, [work = m_pRecordTimerWork] {
        work->slot_stopTimer();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    // A plain endless wait would deadlock with a worker blocked in its tick, so waits of 20 ms
    // alternate with delivering the calls posted to this object.
    while (!m_pRecordTimerThread->wait(20))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    delete m_pRecordTimerThread;
}

void RecordTimerStatus::initRecordTimer()
{
    m_pRecordTimerThread = new QThread;
    m_pRecordTimerWork = new recordTimerRefreshWork;
    // The blocking tick connection below depends on this move: with both objects in one thread,
    // the first tick would deadlock.
    m_pRecordTimerWork->moveToThread(m_pRecordTimerThread);
    connect(m_pRecordTimerThread, &QThread::finished, m_pRecordTimerWork, &QObject::deleteLater);
    connect(this, &RecordTimerStatus::signal_startRecordTimer, m_pRecordTimerWork,
            &recordTimerRefreshWork::slot_startTimer, Qt::QueuedConnection);
    connect(this, &RecordTimerStatus::signal_stopRecordTimer, m_pRecordTimerWork,
            &recordTimerRefreshWork::slot_stopTimer, Qt::QueuedConnection);
    // The worker waits for each tick, so slow ticks never pile up.
    connect(m_pRecordTimerWork, &recordTimerRefreshWork::signal_timerRefresh, this,
            &RecordTimerStatus::onUpdateTimeTimer, Qt::BlockingQueuedConnection);
    m_pRecordTimerThread->start(QThread::InheritPriority);
}

void RecordTimerStatus::initRecordPrompts()
{
    m_pRemainTimePrompt = new remainingTimePromptWidget(m_pSceneArea);
    m_pRemainTimePrompt->setIconPath(QLatin1String(kWarningIcon));
    m_pRemainTimePrompt->hide();

    m_pRecTimePrompt = new remainingTimePromptWidget(m_pSceneArea);
    m_pRecTimePrompt->setIconPath(QLatin1String(kRecIcon));
    const QString rec = tr("REC");
    const QFontMetrics metrics(pixelFont(16, 75));
    // 40 is the side margins 10 and 12 plus the 18 of the size passed below; the 8 in the height
    // is the margins 6 and 2. Change them together.
    const int width = metrics.horizontalAdvance(rec) + 40;
    const int height = metrics.height() + 8;
    m_pRecTimePrompt->initTimerWorker(rec, 16, QMargins(10, 6, 12, 2), QColor("#FFFFFF"), QColor("#1F1F22"), 0.7, 6,
                                      QSize(18, 18), 0, true);
    m_pRecTimePrompt->setFixedSize(width, height);
    m_pRecTimePrompt->move(kRecPillPos);
    m_pRecTimePrompt->hide();
}

// For example, 90061007 ms loses one day, leaving 3661007, and gives "01:01:01:007".
QString RecordTimerStatus::formatRecordTime(int ms)
{
    const int ofDay = ms % kDayMs;
    return QStringLiteral("%1:%2:%3:%4")
        .arg(ofDay / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ofDay / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ofDay / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ofDay % 1000, 3, 10, QLatin1Char('0'));
}

void RecordTimerStatus::setRecorderClock(std::function<qint64()> clock)
{
    m_recorderClock = std::move(clock);
}

void RecordTimerStatus::slotStartRefreshRecordTimer()
{
    m_pRecTimePrompt->show();
    m_pRecTimePrompt->startPromptTimer();
    if (m_pToolBar) {
        m_pToolBar->setRecordBtnStarted();
        m_pToolBar->updateRecordTime(m_recordTime.toString(QStringLiteral("hh:mm:ss")));
    }
    qInfo() << "TTTTT ----- from slotStartRefreshRecordTimer. time is:"
            << QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss.zzz"));
    // Cleared before the request is posted, otherwise the new piece's ticks would be dropped.
    m_bTicksStopped = false;
    emit signal_startRecordTimer(kTickMs);
}

// The worker may have fired a tick that waits for this thread: after a stop
// the shown time is the kept length, and that tick would count the stopped
// piece once more on top of it.
void RecordTimerStatus::stopTimer()
{
    m_bTicksStopped = true;
    emit signal_stopRecordTimer();
}

void RecordTimerStatus::hideRecordingPrompts()
{
    // The tick handler shows the pill again while its prompt timer runs, so hiding alone would not
    // last.
    m_pRecTimePrompt->stopPromptTimer();
    m_pRecTimePrompt->hide();
    m_pRemainTimePrompt->hide();
}

void RecordTimerStatus::setFinishedPiecesMs(int ms)
{
    // The current part restarts at zero because ms already contains it: with 60000 kept, a
    // recorder clock of 1000 next gives 61000.
    m_nCurrentPieceMs = 0;
    m_nRecordedMsBefore = ms;
    setRecordTime(ms);
}

void RecordTimerStatus::resetRecordTime()
{
    m_recordTime = QTime(0, 0, 0, 0);
    m_nRecordedMsBefore = 0;
    m_nCurrentPieceMs = 0;
}

void RecordTimerStatus::setRecordTime(int totalMs)
{
    // The pattern must match formatRecordTime, or the parse yields an invalid time.
    m_recordTime = QTime::fromString(formatRecordTime(totalMs), QStringLiteral("hh:mm:ss:zzz"));
    if (m_pToolBar)
        m_pToolBar->updateRecordTime(m_recordTime.toString(QStringLiteral("hh:mm:ss")));
}

bool RecordTimerStatus::isMinimized() const
{
    return m_pSceneArea->window()->windowState() == Qt::WindowMinimized;
}

void RecordTimerStatus::onUpdateTimeTimer()
{
    if (m_bClosing || m_bTicksStopped)
        return;
    const qint64 ms = m_recorderClock();
    // A clock two seconds or more ahead of the count moves it by one tick instead of making it
    // jump: from 3000, a reading of 5200 gives 4000, while 4900 is taken as it is.
    if (ms - m_nCurrentPieceMs >= kAheadMs)
        m_nCurrentPieceMs += kTickMs;
    else
        m_nCurrentPieceMs = int(ms);
    const int total = m_nRecordedMsBefore + m_nCurrentPieceMs;
    setRecordTime(total);

    // Repeated at each tick because the window may have moved; an area of 800 x 600 is reported as
    // 796 x 596.
    const QRect area = m_pSceneArea->rect().adjusted(kPromptInset, kPromptInset, -kPromptInset, -kPromptInset);
    recordVideoManager::getInstance()->updateCaptureRect(
        QRect(m_pSceneArea->mapToGlobal(area.topLeft()), area.size()));
    if (!isMinimized() && !m_pRecTimePrompt->isPromptTimerStopped()) {
        m_pRecTimePrompt->show();
        m_pRecTimePrompt->raise();
    }
    if (total >= kWarningFromMs && total <= kLimitMs)
        showLimitNotice();
    else if (m_pRemainTimePrompt->isVisible())
        m_pRemainTimePrompt->hide();

    // At 10799600 the next tick would come about 600 ms later, past the limit, so a 500 ms shot
    // reports it sooner. Ticks at or past the limit emit again until stopped, so a receiver must
    // bear repeats.
    if (total >= kLimitMs)
        emit limitReached();
    else if (total >= kLastHalfSecondMs)
        QTimer::singleShot(500, this, &RecordTimerStatus::limitReached);
}

void RecordTimerStatus::showLimitNotice()
{
    // The hour is left out, as the notice starts at 02:55:00: at 02:57:30 this is 3600 - 3420 - 30
    // = 150, shown as "02:30".
    const int remaining = 3600 - 60 * m_recordTime.minute() - m_recordTime.second();
    const QString left = QStringLiteral("%1:%2")
                             .arg(remaining / 60, 2, 10, QLatin1Char('0'))
                             .arg(remaining % 60, 2, 10, QLatin1Char('0'));
    m_strRecordLimitTip = tr("The limit recording time is 180 minutes, it will automatically stop after %1").arg(left);
    if (isMinimized())
        return;
    m_pRemainTimePrompt->initTimerWorker(m_strRecordLimitTip, 12, QMargins(24, 10, 22, 9), QColor("#FFFFFF"),
                                         QColor("#FF4F42"), 0.7, 12, QSize(16, 16), 4, false);
    const QFontMetrics metrics(pixelFont(12, QFont::Normal));
    // 62 is the margins 24 and 22 plus 16 from the size above; 19 is 10 plus 9.
    const int width = metrics.horizontalAdvance(m_strRecordLimitTip) + 62;
    const int height = metrics.height() + 19;
    m_pRemainTimePrompt->setFixedSize(width, height);
    m_pRemainTimePrompt->move((m_pSceneArea->width() - width) / 2, kNoticeTop);
    m_pRemainTimePrompt->show();
    m_pRemainTimePrompt->raise();
}
