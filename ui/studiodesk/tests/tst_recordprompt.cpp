/*
 * Checks the REC prompt widget and the worker whose ticks drive its animation. The worker lives in
 * a thread of its own, takes start and stop as queued calls and answers with ticks; the prompt
 * turns a tick into the next animation frame, which is read back here through its icon path. Frame
 * order is tested by calling slotTimer directly, so it doesn't depend on timing, and real ticks
 * are waited for separately. The first initTimerWorker call fixes margins, sizes and animation, so
 * a test that needs another set-up builds another prompt.
 */
#include "studiodesk/recordmanager/recordTimerRefreshWork.h"
#include "studiodesk/recordmanager/remainingTimePromptWidget.h"

#include "QueuedSignalSpy.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

void initPrompt(remainingTimePromptWidget *prompt, const QString &text, bool animated,
                const QMargins &margins = QMargins(8, 4, 8, 4), const QSize &iconSize = QSize(16, 16),
                int spacing = 4)
{
    prompt->initTimerWorker(text, 12, margins, Qt::white, QColor(0, 0, 0, 128), 0.8, 6, iconSize, spacing,
                            animated);
}

// Reads the frame number out of a resource path: REC_7.png in the animation folder gives 7. A path
// of another form gives -1, which no expected frame equals.
int frameOf(const QString &iconPath)
{
    static const QRegularExpression frame(QStringLiteral("^:/resources/animation_REC/REC_(\\d+)\\.png$"));
    const QRegularExpressionMatch match = frame.match(iconPath);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestRecordPrompt : public QObject
{
    Q_OBJECT

private slots:
    void workerStartsAndStopsAcrossThreads();
    void framesRunRoundAndRestartAtZero();
    void promptWithoutAnimationIgnoresTimer();
    void secondInitChangesOnlyText();
    void widthNeverBelowMinimum();
};

void TestRecordPrompt::workerStartsAndStopsAcrossThreads()
{
    QThread thread;
    auto *worker = new recordTimerRefreshWork;
    worker->moveToThread(&thread);
    // The worker has no parent, as moveToThread requires, so the end of its thread is what deletes
    // it.
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();
    // A failed check returns early: the thread still ends before it is destroyed.
    const std::unique_ptr<QThread, void (*)(QThread *)> ending(&thread, [](QThread *running) {
        running->quit();
        running->wait();
    });
    // Declared after the guard above, so the spy is destroyed first, while the worker still
    // exists.
    QueuedSignalSpy ticks(worker, &recordTimerRefreshWork::signal_timerRefresh);

    QMetaObject::invokeMethod(worker, "slot_startTimer", Qt::BlockingQueuedConnection, Q_ARG(int, 1000));
    // The second start comes while the first timer runs; with 1000 ms still in force, three ticks
    // would take three seconds.
    QMetaObject::invokeMethod(worker, "slot_startTimer", Qt::BlockingQueuedConnection, Q_ARG(int, 20));
    bool active = false;
    int interval = 0;
    // The timer belongs to the worker's thread, so it is read there. The blocking call also keeps
    // the captured locals valid until the lambda has written them.
    QMetaObject::invokeMethod(worker, [&] {
        const QTimer *timer = worker->findChild<QTimer *>(QStringLiteral("refreshTimer"));
        active = timer->isActive();
        interval = timer->interval();
    }, Qt::BlockingQueuedConnection);
    QVERIFY(active);
    QCOMPARE(interval, 20);
    QTRY_VERIFY(ticks.count() >= 3);
    // The restart replaced the timer: ticks go on at the new interval.
    ticks.clear();
    QTRY_VERIFY(ticks.count() >= 4);

    QMetaObject::invokeMethod(worker, "slot_stopTimer", Qt::BlockingQueuedConnection);
    // Ticks sent before the stop may still be queued for this thread. They are delivered and
    // cleared first, so the wait below counts new ones; a timer still running at 20 ms would add
    // about five.
    QCoreApplication::processEvents();
    ticks.clear();
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);
}

void TestRecordPrompt::framesRunRoundAndRestartAtZero()
{
    remainingTimePromptWidget prompt;
    initPrompt(&prompt, QStringLiteral("REC"), true);
    // Steps taken directly, with no event loop between them, come before any
    // tick of the worker.
    const auto step = [&prompt] {
        QMetaObject::invokeMethod(&prompt, "slotTimer", Qt::DirectConnection);
        return frameOf(prompt.iconPath());
    };
    QList<int> frames;
    // 41 steps over 40 frames: the first step shows frame 0, the 40th frame 39, and the 41st is
    // back at 0.
    for (int i = 0; i < 41; ++i)
        frames << step();
    QList<int> expected;
    for (int i = 0; i < 40; ++i)
        expected << i;
    expected << 0;
    QCOMPARE(frames, expected);

    // Two more steps bring the prompt to frame 2. A start that kept the position would show 3
    // next, so the 0 expected below proves the restart.
    step();
    step();
    prompt.startPromptTimer();
    prompt.stopPromptTimer();
    QVERIFY(prompt.isPromptTimerStopped());
    prompt.startPromptTimer();
    QVERIFY(!prompt.isPromptTimerStopped());
    QCOMPARE(step(), 0);

    // The worker's ticks reach the prompt on its own thread.
    const QString shown = prompt.iconPath();
    QTRY_VERIFY(prompt.iconPath() != shown);
    prompt.stopPromptTimer();
    // Delivers ticks already queued before the final path is noted; otherwise a late one could
    // change the icon during the wait.
    QCoreApplication::processEvents();
    const QString stopped = prompt.iconPath();
    QTest::qWait(150);
    QCOMPARE(prompt.iconPath(), stopped);
}

void TestRecordPrompt::promptWithoutAnimationIgnoresTimer()
{
    remainingTimePromptWidget prompt;
    initPrompt(&prompt, QStringLiteral("Five minutes left"), false);
    QSignalSpy start(&prompt, &remainingTimePromptWidget::signal_startTimer);
    QSignalSpy stop(&prompt, &remainingTimePromptWidget::signal_stopTimer);
    prompt.stopPromptTimer();
    // Without animation the stop is ignored outright: the prompt doesn't even count as stopped.
    QVERIFY(!prompt.isPromptTimerStopped());
    prompt.startPromptTimer();
    QCOMPARE(start.count() + stop.count(), 0);
}

void TestRecordPrompt::secondInitChangesOnlyText()
{
    remainingTimePromptWidget prompt;
    initPrompt(&prompt, QStringLiteral("REC"), true);
    const QSize size = prompt.size();
    // A second set-up that built another worker would show up as one more child thread.
    const int threads = prompt.findChildren<QThread *>().size();
    // Each argument differs from the first call, so a value wrongly taken over would change the
    // size or the animation.
    initPrompt(&prompt, QStringLiteral("REC 00:10:00 and more"), false, QMargins(20, 20, 20, 20), QSize(40, 40),
               30);
    QCOMPARE(prompt.text(), QStringLiteral("REC 00:10:00 and more"));
    QCOMPARE(prompt.size(), size);
    QCOMPARE(prompt.findChildren<QThread *>().size(), threads);
    // Still animated: the first set-up holds.
    QSignalSpy start(&prompt, &remainingTimePromptWidget::signal_startTimer);
    prompt.startPromptTimer();
    QCOMPARE(start.count(), 1);
    prompt.stopPromptTimer();
}

void TestRecordPrompt::widthNeverBelowMinimum()
{
    remainingTimePromptWidget prompt;
    // Margins, icon and spacing come to 1 + 4 + 2 + 1 = 8 pixels with no text, so a width of 30
    // has to come from the lower limit.
    initPrompt(&prompt, QString(), false, QMargins(1, 3, 1, 5), QSize(4, 4), 2);
    QCOMPARE(prompt.width(), 30);
    QFont font = prompt.font();
    font.setPixelSize(12);
    // The 4 pixel icon is lower than a line of text, so the font decides the height between the
    // top margin 3 and the bottom margin 5.
    QCOMPARE(prompt.height(), 3 + QFontMetrics(font).height() + 5);

    remainingTimePromptWidget wide;
    initPrompt(&wide, QStringLiteral("Recording will stop soon"), false);
    QVERIFY(wide.width() > 30);
}

OCUVI_TEST_CLASS(TestRecordPrompt)
#include "tst_recordprompt.moc"
