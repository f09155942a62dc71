// The publish queue window: its rows fed through the hub, the title and
// height by count, the order on failure and retry, the stop dialog and the
// uploads' state mark.
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/publish/PublishQueueWindow.h"
#include "studiodesk/publish/PublishStateLabel.h"
#include "PublishStateLabelTestAccess.h"
#include "studiodesk/publish/UnpublishWindow.h"
#include "studiodesk/publish/UploadTaskInfo.h"
#include "studiodesk/publish/UploadTaskWidget.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// The stop dialog the queue window opens on its own, outside its children.
class PublishQueueWindowTestAccess
{
public:
    // The result is held in a QPointer or used at once by the tests, because a dialog is deleted
    // when it is replaced or answered.
    static UnpublishWindow *stopDialog(const PublishQueueWindow &window) { return window.m_pStopDialog; }
};

namespace {

// One shared object carries the signals of all tests, so a connection made on it lasts until it is
// disconnected or its receiver dies.
BridgeConnector *hub()
{
    return BridgeConnector::getInstance();
}

// The ids come in the order that rows() gives, so comparing the whole list checks order,
// duplicates and missing rows in one step.
QStringList taskIds(const PublishQueueWindow &window)
{
    QStringList ids;
    for (UploadTaskWidget *row : window.rows())
        ids << row->taskId();
    return ids;
}

// What the window asks of the hub, in order.
class HubRequests
{
public:
    // The lambdas capture this and are connected without a receiver object, so Qt would not drop
    // them when this object dies. The handles are kept for the destructor.
    HubRequests()
    {
        m_connections << QObject::connect(hub(), &BridgeConnector::signalTrackPublishOperation,
                                          [this](const QString &type) { log << "track " + type; });
        m_connections << QObject::connect(hub(), &BridgeConnector::signalRetryPublish,
                                          [this](const QString &id) { log << "retry " + id; });
        m_connections << QObject::connect(hub(), &BridgeConnector::signalRemoveTask,
                                          [this](const QString &id) { log << "remove " + id; });
        m_connections << QObject::connect(hub(), &BridgeConnector::signalSaveVideoToLocal,
                                          [this](const QString &id, bool drop) {
                                              // The bool is formatted as a number, so a save that
                                              // also drops the task is logged as "save t 1".
                                              log << QStringLiteral("save %1 %2").arg(id).arg(drop);
                                          });
    }
    ~HubRequests()
    {
        // Without this, a later test's request on the shared hub would append to a log that no
        // longer exists.
        for (const QMetaObject::Connection &connection : qAsConst(m_connections))
            QObject::disconnect(connection);
    }
    QStringList log;

private:
    QList<QMetaObject::Connection> m_connections;
};

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once for each row.
class TestPublishQueueWindow : public QObject
{
    Q_OBJECT

private:
    // Calls the window's slot directly, while failures, progress and success are emitted on the
    // hub. A new task starts as waiting unless told otherwise.
    void announce(const QString &id, int state = UploadWaiting)
    {
        m_window->slotOneVideoToPublish(id, QStringLiteral("Video ") + id, state);
    }
    // Returns null when no row has the id, which stopDialog uses to tell that a row has been
    // removed.
    UploadTaskWidget *rowOf(const QString &id) const
    {
        for (UploadTaskWidget *row : m_window->rows())
            if (row->taskId() == id)
                return row;
        return nullptr;
    }
    // The row must exist, since the lookup's result is used unchecked. The slot is called
    // directly, so no pointer or hover is needed.
    void clickCancel(const QString &id) { rowOf(id)->slotCancel(); }

private slots:
    // Runs before each test and each data row, so every case starts with its own empty, visible
    // window.
    void init()
    {
        m_window = new PublishQueueWindow;
        m_window->show();
    }
    void cleanup()
    {
        // The pointer is null if the window has already been deleted.
        if (m_window)
            m_window->close();
        // Carries out pending deleteLater calls now, for all objects, so that nothing left from
        // one test is still alive in the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void heightByRows_data()
    {
        // An empty window is 61 high, the first row adds 79 and each further one 71: 61, 140, 211,
        // 282. A fourth row would make 353, but the height stops at 308 and the list scrolls
        // instead.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::newRow("none") << 0 << 61;
        QTest::newRow("one") << 1 << 140;
        QTest::newRow("two") << 2 << 211;
        QTest::newRow("three") << 3 << 282;
        QTest::newRow("four") << 4 << 308;
        QTest::newRow("six") << 6 << 308;
    }
    void heightByRows()
    {
        QFETCH(int, rows);
        for (int i = 0; i < rows; ++i)
            announce(QString::number(i));
        QCOMPARE(m_window->width(), 380);
        QFETCH(int, height);
        QCOMPARE(m_window->height(), height);
        // The overlay bar shows on entering only when the list scrolls.
        if (rows == 0)
            return;
        QWidget *list = m_window->findChild<QScrollArea *>();
        // The scroll range is only known once the layout has run, so wait for it before entering;
        // otherwise the bar could be judged on an old range.
        if (rows >= 4)
            QTRY_VERIFY(m_window->findChild<QScrollBar *>(QStringLiteral("publishQueueScrollBar"))->maximum() > 0);
        // A made-up enter event stands in for the pointer, so the result does not depend on where
        // the real cursor is.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(list, &enter);
        QTRY_COMPARE(m_window->findChild<QScrollBar *>(QStringLiteral("publishQueueScrollBar"))->isVisible(), rows >= 4);
    }

    void titles_data()
    {
        // A single upload is titled without a number, while a single failure has one. The last
        // column is the signal's second argument, true only when there are failures and no
        // uploads.
        QTest::addColumn<int>("uploading");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("onlyFailed");
        QTest::newRow("one uploading") << 1 << 0 << "Uploading" << false;
        QTest::newRow("two uploading") << 2 << 0 << "2 Uploading" << false;
        QTest::newRow("one failed") << 0 << 1 << "1 Failed" << true;
        QTest::newRow("both") << 3 << 2 << "3 Uploading / 2 Failed" << false;
    }
    void titles()
    {
        QFETCH(int, uploading);
        QFETCH(int, failed);
        QSignalSpy titles(m_window.data(), &PublishQueueWindow::signalTitleChanged);
        // All tasks are announced first and then the lowest ids fail. For "both", ids 0 to 4 are
        // added and 0 and 1 fail, leaving three, which count as uploading though they are still
        // waiting.
        for (int i = 0; i < uploading + failed; ++i)
            announce(QString::number(i));
        for (int i = 0; i < failed; ++i)
            emit hub()->signalOneVideoFailed(QString::number(i));
        QTEST(m_window->title(), "title");
        // Only the last emission is compared, as the title passes through other values while the
        // rows are added and failed.
        QTEST(titles.last().at(0).toString(), "title");
        QTEST(titles.last().at(1).toBool(), "onlyFailed");
    }

    // Failing rows go to the top, retried ones to the bottom, succeeded ones
    // leave; progress for an unknown task changes nothing; repeats add nothing.
    void order()
    {
        QSignalSpy overview(m_window.data(), &PublishQueueWindow::signalShowOverviewWidget);
        for (const char *id : {"a", "b", "c"})
            announce(QLatin1String(id));
        // The repeat leaves the rows as they are but still asks for the overview, hence four
        // signals for three rows.
        announce(QStringLiteral("a"));
        QCOMPARE(taskIds(*m_window), QStringList({"a", "b", "c"}));
        QCOMPARE(overview.count(), 4);
        emit hub()->signalUpdatePublishProgress(QStringLiteral("x"), 40);
        emit hub()->signalUpdatePublishProgress(QStringLiteral("b"), 40);
        QCOMPARE(rowOf("b")->statusText(), QStringLiteral("Uploading...40%"));
        // From a, b, c the failing c moves to the top, giving c, a, b; the retry below puts it
        // back at the end.
        emit hub()->signalOneVideoFailed(QStringLiteral("c"));
        QCOMPARE(taskIds(*m_window), QStringList({"c", "a", "b"}));
        emit hub()->signalRepublishTaskBegin(QStringLiteral("c"));
        QCOMPARE(taskIds(*m_window), QStringList({"a", "b", "c"}));
        QCOMPARE(m_window->title(), QStringLiteral("3 Uploading"));
        emit hub()->signalOneVideoSucceed(QStringLiteral("a"), QStringLiteral("v1"), QString(), QString(), QString(),
                                          QString());
        QCOMPARE(taskIds(*m_window), QStringList({"b", "c"}));
        QCOMPARE(m_window->height(), 211);
        // A task whose progress came first is still added when announced.
        announce(QStringLiteral("x"));
        // The 40 sent earlier for the unknown x was not kept, so its new row starts at zero.
        QCOMPARE(rowOf("x")->progress(), 0);
    }

    // The stop dialog: one at a time, closed by its own task's end only,
    // and each answer's requests.
    void stopDialog_data()
    {
        // The button column holds object names, and the requests are listed in the order the hub
        // must receive them, tracking before the action. Continuing a running upload asks nothing
        // of the hub.
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("rowStays");
        QTest::newRow("continue uploading") << false << "continueButton" << QStringList() << true;
        QTest::newRow("continue failed") << true << "continueButton"
                                         << QStringList({"track republish", "retry t"}) << true;
        QTest::newRow("stop") << false << "stopButton" << QStringList({"track stop_publishing", "remove t"}) << false;
        QTest::newRow("stop and save") << true << "stopSaveButton" << QStringList({"track stop_save", "save t 1"})
                                       << false;
    }
    void stopDialog()
    {
        QFETCH(bool, failed);
        QFETCH(QString, button);
        QFETCH(bool, rowStays);
        announce(QStringLiteral("t"));
        // The second task keeps the window from emptying when the first is removed, and supplies
        // the unrelated failure below.
        announce(QStringLiteral("u"));
        if (failed)
            emit hub()->signalOneVideoFailed(QStringLiteral("t"));
        clickCancel(QStringLiteral("t"));
        // Held weakly, so the check after the second cancel can see that the first dialog is
        // already gone, without waiting for the event loop.
        QPointer<UnpublishWindow> first = PublishQueueWindowTestAccess::stopDialog(*m_window);
        clickCancel(QStringLiteral("t"));
        QVERIFY(!first);
        QPointer<UnpublishWindow> dialog = PublishQueueWindowTestAccess::stopDialog(*m_window);
        QTRY_VERIFY(dialog->isVisible());
        // Another task's failure leaves it open.
        emit hub()->signalOneVideoFailed(QStringLiteral("u"));
        QVERIFY(dialog);
        // Created only now, so the log holds just what the clicked button causes.
        HubRequests hubRequests;
        dialog->findChild<QPushButton *>(button)->click();
        QTEST(hubRequests.log, "requests");
        // The dialog goes away through the event loop, so its end is waited for, while the
        // requests above are checked at once.
        QTRY_VERIFY(!dialog);
        QCOMPARE(rowOf("t") != nullptr, rowStays);
        // Only u is left, and it failed above.
        if (!rowStays)
            QCOMPARE(m_window->title(), QStringLiteral("1 Failed"));
    }

    void stopDialogClosedByItsTasksFailure()
    {
        announce(QStringLiteral("t"));
        clickCancel(QStringLiteral("t"));
        QPointer<UnpublishWindow> dialog = PublishQueueWindowTestAccess::stopDialog(*m_window);
        QTRY_VERIFY(dialog->isVisible());
        emit hub()->signalOneVideoFailed(QStringLiteral("t"));
        QTRY_VERIFY(!dialog);
    }

    // Stop on the last row empties the window, which hides and says so.
    void lastRowStopped()
    {
        announce(QStringLiteral("t"));
        // Started after the announcement, so what it records comes from the stop.
        QSignalSpy overview(m_window.data(), &PublishQueueWindow::signalShowOverviewWidget);
        clickCancel(QStringLiteral("t"));
        PublishQueueWindowTestAccess::stopDialog(*m_window)->findChild<QPushButton *>(QStringLiteral("stopButton"))->click();
        QCOMPARE(m_window->rowCount(), 0);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(overview.last().first().toBool(), false);
        QCOMPARE(m_window->height(), 61);
    }

    // A press in the visible stop dialog leaves both; one elsewhere closes
    // the dialog and hides the window.
    void outsidePresses()
    {
        announce(QStringLiteral("t"));
        // The three windows are placed well apart, so each press clearly falls in one of them.
        m_window->move(100, 100);
        clickCancel(QStringLiteral("t"));
        QPointer<UnpublishWindow> dialog = PublishQueueWindowTestAccess::stopDialog(*m_window);
        dialog->move(900, 500);
        QTRY_VERIFY(dialog->isVisible());
        // The press is sent to the dialog itself, a separate window that the queue window must
        // still count as its own.
        QTest::mousePress(dialog.data(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QVERIFY(dialog && m_window->isVisible());
        QWidget elsewhere;
        elsewhere.setGeometry(1500, 900, 50, 50);
        elsewhere.show();
        QTest::mousePress(&elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTRY_VERIFY(!dialog);
        QVERIFY(!m_window->isVisible());
    }

    // The dialog's answers carry the task and the state it was opened with.
    void unpublishSignals()
    {
        UnpublishWindow dialog;
        dialog.setTaskInfo(QStringLiteral("t9"), UploadFailed);
        QSignalSpy continues(&dialog, &UnpublishWindow::signalContinue);
        QSignalSpy saves(&dialog, &UnpublishWindow::signalSaveToLocal);
        // Nothing is connected that would close the dialog, so a second click is answered like the
        // first.
        dialog.findChild<QPushButton *>(QStringLiteral("continueButton"))->click();
        dialog.findChild<QPushButton *>(QStringLiteral("continueButton"))->click();
        dialog.findChild<QPushButton *>(QStringLiteral("stopSaveButton"))->click();
        QCOMPARE(continues.count(), 2);
        QCOMPARE(saves.first(), QVariantList({QStringLiteral("t9"), int(UploadFailed)}));
        dialog.show();
        QSignalSpy stops(&dialog, &UnpublishWindow::signalStopPublish);
        // The dialog lives on the stack, so closing must not delete it; the checks after the click
        // also still need it.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        // The close button is not an answer: the dialog hides, and neither the stop nor the
        // continue count changes.
        dialog.findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(stops.count(), 0);
        QCOMPARE(continues.count(), 2);
    }

    // A failed row: the hover page under the pointer, a click retries, a
    // drag does not, Save saves without a retry, leaving failure ends hover.
    void failedRow()
    {
        UploadTaskWidget row(QStringLiteral("r"), QStringLiteral("A title long enough to be cut short at the end"));
        row.show();
        // Progress alone moves a row to the uploading state. Half is 180 wide, so the full bar is
        // 360; one percent would be 3.6 and is expected as 4, not cut down to 3.
        row.setProgress(50);
        QCOMPARE(row.taskState(), int(Uploading));
        QCOMPARE(row.progressBarWidth(), 180);
        row.setProgress(1);
        QCOMPARE(row.progressBarWidth(), 4);
        row.setTaskState(UploadWaiting);
        QCOMPARE(row.progress(), 0);
        row.setTaskState(UploadFailed);
        QCOMPARE(row.statusText(), QStringLiteral("Failed, click to reupload"));
        QSignalSpy retries(&row, &UploadTaskWidget::signalRetry);
        QSignalSpy saves(&row, &UploadTaskWidget::signalSaveVideoToLocal);
        // Hover is worked out from a global position passed in, so the real cursor plays no part.
        row.updateHoverState(row.mapToGlobal(QPoint(100, 30)));
        QVERIFY(row.isHovered());
        QTest::mouseClick(&row, Qt::LeftButton, Qt::NoModifier, QPoint(60, 30));
        QCOMPARE(retries.count(), 1);
        // Just beyond the distance at which Qt takes a press and move for a drag, so the release
        // must not count as a click.
        const int far = QApplication::startDragDistance() + 2;
        QTest::mousePress(&row, Qt::LeftButton, Qt::NoModifier, QPoint(60, 30));
        QTest::mouseRelease(&row, Qt::LeftButton, Qt::NoModifier, QPoint(60 + far, 30));
        QCOMPARE(retries.count(), 1);
        QWidget *save = row.findChild<QWidget *>(QStringLiteral("SaveButton2"));
        // Qt passes a mouse event that a child ignores on to its parent, so the retry count is
        // checked again to show that the row did not take this click too.
        QTest::mouseClick(save, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(saves.count(), 1);
        QCOMPARE(retries.count(), 1);
        row.setTaskState(UploadWaiting);
        QVERIFY(!row.isHovered());
        QVERIFY(!row.findChild<QWidget *>(QStringLiteral("hoverPage"))->isVisible());
    }

    // The uploads' mark: 22 frames of 50 ms, driven here tick by tick.
    void stateLabel()
    {
        // Checks that the first and last frames are in the resources, since a missing image in a
        // style sheet would not fail the test by itself.
        for (int frame : {0, 21})
            QVERIFY(QFile::exists(QStringLiteral(":/gif/resources/surface/uploading/uploading_%1.png").arg(frame)));
        PublishStateLabel label;
        label.startUploadingAnimation();
        QCOMPARE(label.findChild<QTimer *>(QStringLiteral("publishFrameTimer"))->interval(), 50);
        // The first frame shows at once on starting, before any tick.
        QVERIFY(label.styleSheet().contains(QLatin1String("uploading_0.png")));
        for (int tick = 1; tick <= 21; ++tick)
            QMetaObject::invokeMethod(&label, "slotShowSequenceIcon");
        QVERIFY(label.styleSheet().contains(QLatin1String("uploading_21.png")));
        // After 21 ticks the last frame shows, and the next tick wraps the index back to 0.
        QMetaObject::invokeMethod(&label, "slotShowSequenceIcon");
        QCOMPARE(PublishStateLabelTestAccess::frameIndex(label), 0);
        // Moves off frame 0 first, as a restart could not be told from no restart there.
        QMetaObject::invokeMethod(&label, "slotShowSequenceIcon");
        label.startUploadingAnimation();   // running: no restart
        QCOMPARE(PublishStateLabelTestAccess::frameIndex(label), 1);
        label.setAnimationRunning(false);
        QVERIFY(!label.findChild<QTimer *>(QStringLiteral("publishFrameTimer"))->isActive());
        // After a stop, starting again begins from frame 0 and does not resume at 1.
        label.startUploadingAnimation();
        QCOMPARE(PublishStateLabelTestAccess::frameIndex(label), 0);
        label.showFailedIcon();
        // While the failed icon shows, asking for the animation neither starts the timer nor
        // replaces the icon, and a refresh keeps it too.
        label.setAnimationRunning(true);
        QVERIFY(label.styleSheet().contains(QLatin1String("warning.svg")));
        QVERIFY(!label.findChild<QTimer *>(QStringLiteral("publishFrameTimer"))->isActive());
        label.refreshState();
        QVERIFY(label.styleSheet().contains(QLatin1String("warning.svg")));
    }

private:
    // Becomes null by itself when the window is deleted, which cleanup relies on.
    QPointer<PublishQueueWindow> m_window;
};

OCUVI_TEST_CLASS(TestPublishQueueWindow)
#include "tst_publishqueuewindow.moc"
