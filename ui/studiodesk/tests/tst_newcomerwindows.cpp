// The newcomer task list, the guidance pop-up that holds it and the profile
// questionnaire, against the local service.
#include "studiodesk/BridgeConnector.h"
#include "LiveServiceFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "capture/CSaTrack.h"
#include "feedbackTipWidget.h"
#include "studiodesk/startertask/GuidanceWidget.h"
#include "studiodesk/startertask/ImproveInfoWidget.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "studiodesk/startertask/TaskItemWidget.h"
#include "studiodesk/startertask/TaskWidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Drives the task panel, the guidance pop-up and the questionnaire against a local service kept
// for the whole class. A test scripts the service's answer for a path, builds a window that asks
// for its data on its own, waits for a page or a signal, and then reads back the requests the
// service recorded. Because a window asks as soon as it is built, the script has to come first.
// StarterTaskManager, the settings and the tip window are singletons that outlive each test, so
// tests put back what they change.
const char kTaskListPath[] = "/api/v1/newcomer/list";
const char kProfilePath[] = "/api/v1/newcomer/done/user-info";

// Wraps the tasks in the reply the panel accepts: code 0 and the array under data.list. An empty
// array is still a valid reply, unlike one without "data".
QByteArray newcomerListAnswer(const QJsonArray &list)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), 0},
                                     {QStringLiteral("data"), QJsonObject{{QStringLiteral("list"), list}}}})
        .toJson(QJsonDocument::Compact);
}

// Builds one task whose id and name follow from its key: "Invite" gives the id "Invite-id" and the
// name "Task Invite", which the tests compare later. The default reward is 1 of unit 3, a day.
QJsonObject task(const QString &key, int doneStatus, bool isAccept, int count = 1, int interval = 3)
{
    return {{QStringLiteral("taskId"), key + QStringLiteral("-id")}, {QStringLiteral("uniqTaskId"), QStringLiteral("u-") + key},
            {QStringLiteral("key"), key}, {QStringLiteral("name"), QStringLiteral("Task ") + key},
            {QStringLiteral("doneStatus"), doneStatus}, {QStringLiteral("isAccept"), isAccept},
            {QStringLiteral("doneMethod"), 2}, {QStringLiteral("doneButton"), QStringLiteral("Go")},
            {QStringLiteral("doneContent"), QStringLiteral("updateprofile")},
            {QStringLiteral("donationCount"), count}, {QStringLiteral("donationInterval"), interval}};
}

// Names the first button of the row that is not hidden, with " disabled" added if it cannot be
// clicked, or returns an empty string if all three are hidden.
QString visibleButton(TaskItemWidget *row)
{
    for (const char *name : {"actionBtn", "claimBtn", "claimedBtn"}) {
        auto *button = row->findChild<QPushButton *>(QLatin1String(name));
        // isVisible() would be false for every button while the panel itself has not been shown,
        // as in taskRowsByState(). isHidden() tells the button's own state.
        if (!button->isHidden())
            return QLatin1String(name) + (button->isEnabled() ? QString() : QStringLiteral(" disabled"));
    }
    return QString();
}

} // namespace

class TestNewcomerWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void rewardUnits_data();
    void rewardUnits();
    void taskRowsByState();
    void longTaskNamesShowWhole();
    void failureAndRefresh();
    void emptyListShrinksTheGuidance();
    void hidingAsksForTheStatusLater();
    void questionnaireSendsBothAnswers_data();
    void questionnaireSendsBothAnswers();
    void questionnaireFailureKeepsTheDialog();

private:
    // Counts the requests recorded for a path since init() reset the service, which is why the
    // tests can compare exact totals.
    int requestsTo(const char *path) { return m_service->requestsTo(QLatin1String(path)).size(); }
    std::unique_ptr<LiveServiceFixture> m_service;
};

void TestNewcomerWindows::initTestCase()
{
    // The spy on trackSignal stores its arguments as variants, which needs this type registered
    // before the spy is made.
    qRegisterMetaType<EVENTPARAMS>();
    m_service = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/newcomer-windows"));
    QVERIFY(m_service->isReady());
}

void TestNewcomerWindows::cleanupTestCase()
{
    // taskRowsByState() leaves the meeting flag set in the manager, which outlives this class; the
    // flags go back to not done.
    StarterTaskManager::instance()->loadTaskStatus(QStringLiteral(R"({"ConnectMeeting":0,"RecordVideo":0})"));
    m_service.reset();
}

void TestNewcomerWindows::init()
{
    QVERIFY(m_service->service().reset());
    // Removes the file an earlier test may have left, so that each test starts from the service's
    // own task list.
    QFile::remove(m_service->service().dataDir() + QStringLiteral("/newcomer.json"));
}

void TestNewcomerWindows::rewardUnits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 day") << 1 << 3 << " + 1 Day";
    QTest::newRow("7 days") << 7 << 3 << " + 7 Days";
    // The plural starts above 1, so 0 takes "Week" without an s. The interval number picks the
    // unit: 1 minute, 3 day, 4 week, 6 year.
    QTest::newRow("0 week") << 0 << 4 << " + 0 Week";
    QTest::newRow("2 minutes") << 2 << 1 << " + 2 Minutes";
    QTest::newRow("1 year") << 1 << 6 << " + 1 Year";
    // An unknown interval keeps the number and the space after it but names no unit.
    QTest::newRow("unknown unit") << 3 << 9 << " + 3 ";
}

void TestNewcomerWindows::rewardUnits()
{
    QFETCH(int, count);
    QFETCH(int, interval);
    QFETCH(QString, text);
    // The row is built straight from JSON, without a panel or a request, so the text depends on
    // count and interval alone.
    const TaskItemWidget row(NewcomerTaskInfo::fromJson(task(QStringLiteral("RecordVideo"), 0, false, count, interval)),
                             nullptr);
    QCOMPARE(row.rewardText(), text);
}

// Seven tasks show five rows in order, each with the button of its state; a
// done meeting task sets the manager's flag; the profile action asks the hub
// for the questionnaire; a claim sends the task id and closes at once.
void TestNewcomerWindows::taskRowsByState()
{
    // Clears the flag first, so that a set flag at the end can only come from the list loaded
    // here.
    StarterTaskManager::instance()->loadTaskStatus(QStringLiteral(R"({"ConnectMeeting":0})"));
    // isAccept decides first: ConnectMeeting and ShareVideo can be claimed although their
    // doneStatus differs. Without it, doneStatus 1 shows the disabled claimed button and 0 the
    // action button.
    const QJsonArray list{task(QStringLiteral("ConnectMeeting"), 1, true), task(QStringLiteral("RecordVideo"), 1, false),
                          task(QStringLiteral("UpdateProfile"), 0, false), task(QStringLiteral("ShareVideo"), 0, true),
                          task(QStringLiteral("Invite"), 0, false), task(QStringLiteral("Sixth"), 0, false),
                          task(QStringLiteral("Seventh"), 0, false)};
    QVERIFY(m_service->service().script(QLatin1String(kTaskListPath), 200, newcomerListAnswer(list)));
    MessageCapture log;
    TaskWidget panel(nullptr);
    QCOMPARE(panel.currentPage(), int(TaskWidget::LoadingPage));
    QTRY_COMPARE_WITH_TIMEOUT(panel.currentPage(), int(TaskWidget::ListPage), TestSuite::guardMs(10000));
    const QList<TaskItemWidget *> rows = panel.findChildren<TaskItemWidget *>();
    QCOMPARE(rows.size(), 5);
    // Seven tasks are more than the panel shows, so it logs this once and leaves out the sixth and
    // seventh.
    QCOMPARE(log.count(QStringLiteral("the task count is unexpected")), 1);
    QStringList states;
    for (TaskItemWidget *row : rows)
        states << row->findChild<QLabel *>()->text() + QLatin1Char('=') + visibleButton(row);
    QCOMPARE(states, (QStringList{"Task ConnectMeeting=claimBtn", "Task RecordVideo=claimedBtn disabled",
                                  "Task UpdateProfile=actionBtn", "Task ShareVideo=claimBtn", "Task Invite=actionBtn"}));
    QVERIFY(StarterTaskManager::instance()->isConnectMeetingDone());

    // The spies are made after the list has loaded, so they record only what the click causes.
    QSignalSpy questionnaire(BridgeConnector::getInstance(), &BridgeConnector::signalShowImproveInfoWidget);
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    rows.at(2)->findChild<QPushButton *>(QStringLiteral("actionBtn"))->click();
    QCOMPARE(questionnaire.count(), 1);
    QCOMPARE(tracked.count(), 1);
    // The second argument of trackSignal holds the event's parameters.
    QCOMPARE(tracked.at(0).at(1).value<EVENTPARAMS>().value(QStringLiteral("operation_type")).toString(),
             QStringLiteral("fulfill"));

    QSignalSpy closed(&panel, &TaskWidget::signalClose);
    rows.at(0)->findChild<QPushButton *>(QStringLiteral("claimBtn"))->click();
    // The panel closes within the click, without waiting for the service; the claim itself arrives
    // later and is waited for below.
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/api/v1/newcomer/done/claim"), 1, TestSuite::guardMs(10000));
    // The service records each request as an object whose body is a string, so the body has to be
    // parsed once more.
    const QJsonObject claim = QJsonDocument::fromJson(
        m_service->requestsTo(QStringLiteral("/api/v1/newcomer/done/claim")).at(0).toObject().value(QStringLiteral("body"))
            .toString().toUtf8()).object();
    QCOMPARE(claim.value(QStringLiteral("taskId")).toString(), QStringLiteral("ConnectMeeting-id"));
    QCOMPARE(claim.value(QStringLiteral("method")).toInt(), 1);
}

// A reply without "data" shows the failure picture; a drag on "refresh" does
// nothing, a click asks again and the service's own list arrives.
// A task name longer than its row shows whole, on two lines, beside its
// reward and button.
void TestNewcomerWindows::longTaskNamesShowWhole()
{
    QJsonObject meeting = task(QStringLiteral("ConnectMeeting"), 0, false);
    // insert() replaces the short name that task() made from the key.
    meeting.insert(QStringLiteral("name"), QStringLiteral("Use the virtual camera in a meeting with your team"));
    QJsonObject record = task(QStringLiteral("RecordVideo"), 0, false);
    record.insert(QStringLiteral("name"), QStringLiteral("Record and finish your first video"));
    QVERIFY(m_service->service().script(QLatin1String(kTaskListPath), 200, newcomerListAnswer(QJsonArray{meeting, record})));
    // In the pop-up of the studio, at its width.
    GuidanceWidget guidance(nullptr);
    guidance.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guidance));
    TaskWidget &panel = *guidance.findChild<TaskWidget *>(QStringLiteral("taskWidget"));
    QTRY_COMPARE_WITH_TIMEOUT(panel.currentPage(), int(TaskWidget::ListPage), TestSuite::guardMs(10000));
    const QList<TaskItemWidget *> rows = panel.findChildren<TaskItemWidget *>();
    QCOMPARE(rows.size(), 2);
    for (TaskItemWidget *row : rows) {
        auto *title = row->findChild<QLabel *>();
        QWidget *reward = row->findChild<QWidget *>(QStringLiteral("rewardText"));
        // Until the layout has run the title has no width, and the measurements below would mean
        // nothing.
        QTRY_VERIFY_WITH_TIMEOUT(title->width() > 0, TestSuite::guardMs(5000));
        // A wrapping title fits if the height it needs at its present width is available; a title
        // on one line fits if its text is no wider than the label's contents.
        const bool fits = title->wordWrap()
                              ? title->heightForWidth(title->width()) <= title->height()
                              : title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width();
        QVERIFY2(fits, qPrintable(title->text()));
        // The title must end to the left of the reward, and the next check keeps it inside the row
        // from top to bottom.
        QVERIFY(title->geometry().right() < reward->geometry().left());
        QVERIFY(title->geometry().top() >= 0 && title->geometry().bottom() < row->height());
    }
}

void TestNewcomerWindows::failureAndRefresh()
{
    // HTTP 200 and code 0 are not enough: without "data" the panel has to treat the reply as a
    // failure.
    QVERIFY(m_service->service().script(QLatin1String(kTaskListPath), 200, R"({"code":0})"));
    TaskWidget panel(nullptr);
    panel.show();
    QTRY_COMPARE_WITH_TIMEOUT(panel.currentPage(), int(TaskWidget::FailurePage), TestSuite::guardMs(10000));
    auto *refresh = panel.findChild<QLabel *>(QStringLiteral("refreshLabel"));
    QVERIFY(refresh);
    // Just past the distance at which Qt takes a movement for a drag: with a distance of 10, far
    // is 12 and the release falls at x = 17.
    const int far = QApplication::startDragDistance() + 2;
    QTest::mousePress(refresh, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(refresh, Qt::LeftButton, Qt::NoModifier, QPoint(5 + far, 5));
    QCOMPARE(panel.currentPage(), int(TaskWidget::FailurePage));
    QTest::mouseClick(refresh, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The loading page shows at once, within the click, before any answer can arrive.
    QCOMPARE(panel.currentPage(), int(TaskWidget::LoadingPage));
    QTRY_COMPARE_WITH_TIMEOUT(panel.currentPage(), int(TaskWidget::ListPage), TestSuite::guardMs(10000));
    QCOMPARE(panel.findChildren<TaskItemWidget *>().size(), 4);
    // One request from building the panel and one from the click; the drag added none.
    QCOMPARE(requestsTo(kTaskListPath), 2);
}

void TestNewcomerWindows::emptyListShrinksTheGuidance()
{
    QVERIFY(m_service->service().script(QLatin1String(kTaskListPath), 200, newcomerListAnswer(QJsonArray())));
    GuidanceWidget guidance(nullptr);
    QSignalSpy relocate(&guidance, &GuidanceWidget::signalRelocatePos);
    QTRY_COMPARE_WITH_TIMEOUT(relocate.count(), 1, TestSuite::guardMs(10000));
    QCOMPARE(guidance.size(), QSize(GuidanceWidget::kWidth, GuidanceWidget::kShortHeight));
    QVERIFY(guidance.findChild<TaskWidget *>(QStringLiteral("taskWidget"))->isHidden());
    // The panel is hidden while still on its loading page: an empty list switches to neither the
    // list nor the failure picture.
    QCOMPARE(guidance.findChild<TaskWidget *>(QStringLiteral("taskWidget"))->currentPage(), int(TaskWidget::LoadingPage));
}

// Every hide, a key's too, asks for the task status once, 200 ms later.
void TestNewcomerWindows::hidingAsksForTheStatusLater()
{
    GuidanceWidget guidance(nullptr);
    // Waits for the request made on construction, so that the step from 1 to 2 below is due to the
    // hide alone.
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(kTaskListPath), 1, TestSuite::guardMs(10000));
    guidance.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guidance));
    // A press inside the pop-up must not close it.
    QTest::mousePress(guidance.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QVERIFY(guidance.isVisible());
    QSignalSpy tip(StarterTaskManager::instance(), &StarterTaskManager::signalShowStarterToolTip);
    QTest::keyClick(&guidance, Qt::Key_Escape);
    QVERIFY(!guidance.isVisible());
    // Right after the hide the count is unchanged, which shows that the request is delayed and not
    // sent from the hide itself.
    QCOMPARE(requestsTo(kTaskListPath), 1);
    QTRY_COMPARE_WITH_TIMEOUT(tip.count(), 1, TestSuite::guardMs(10000));
    QCOMPARE(requestsTo(kTaskListPath), 2);
}

void TestNewcomerWindows::questionnaireSendsBothAnswers_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("know");
    // Both rows press the same "qita" button, but the number sent depends on the language: 1007
    // for English, 8 for zh-TW, whose language goes out as "zh".
    QTest::newRow("English: Other") << "en" << "en" << 1007;
    QTest::newRow("zh-TW") << "zh-TW" << "zh" << 8;
}

// Confirm waits for both answers; a later choice of a question replaces its
// first; the service's yes closes the dialog.
void TestNewcomerWindows::questionnaireSendsBothAnswers()
{
    QFETCH(QString, language);
    QFETCH(QString, sent);
    QFETCH(int, know);
    const QString saved = SettingsDataManager::Instance()->getLanguage();
    // The guard exists before the language changes, so the saved one returns even when a failed
    // check leaves the test early.
    const auto restore = qScopeGuard([saved] { SettingsDataManager::Instance()->setLanguage(saved); });
    SettingsDataManager::Instance()->setLanguage(language);
    MessageCapture log;
    // The dialog deletes itself after the service's yes, and the QPointer then turns null; that is
    // how the test sees it close. The language must be set before the dialog is built.
    QPointer<ImproveInfoWidget> dialog = new ImproveInfoWidget(nullptr);
    dialog->show();
    QVERIFY(dialog->isModal() || dialog->windowModality() == Qt::ApplicationModal);
    auto *confirm = dialog->findChild<QPushButton *>(QStringLiteral("confirmBtn"));
    QVERIFY(!confirm->isEnabled());
    dialog->findChild<QPushButton *>(QStringLiteral("sousuo"))->click();
    QVERIFY(!confirm->isEnabled());
    dialog->findChild<QPushButton *>(QStringLiteral("Design"))->click();
    QVERIFY(confirm->isEnabled());
    // Belongs to the same question as "sousuo", so it unchecks that one, and knowMethod must carry
    // this later choice.
    dialog->findChild<QPushButton *>(QStringLiteral("qita"))->click();
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("sousuo"))->isChecked());
    confirm->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, TestSuite::guardMs(10000));
    QCOMPARE(log.count(QStringLiteral("update file succeed")), 1);
    const QJsonObject body = QJsonDocument::fromJson(
        m_service->requestsTo(QLatin1String(kProfilePath)).at(0).toObject().value(QStringLiteral("body")).toString().toUtf8())
                                 .object();
    // Comparing whole objects also fails on a missing or an extra key. The useMethod of 8 comes
    // from "Design".
    QCOMPARE(body, (QJsonObject{{QStringLiteral("knowMethod"), know}, {QStringLiteral("language"), sent},
                                {QStringLiteral("platform"), 1}, {QStringLiteral("useMethod"), 8}}));
}

// A refusal shows "Network exception" and keeps the dialog and its answers.
void TestNewcomerWindows::questionnaireFailureKeepsTheDialog()
{
    // The reply succeeds as HTTP and carries code 0; only isSuccess says that the answers were not
    // accepted.
    QVERIFY(m_service->service().script(QLatin1String(kProfilePath), 200, R"({"code":0,"data":{"isSuccess":false}})"));
    // The dialog is expected to stay open and so does not delete itself; the test owns it.
    auto dialog = std::make_unique<ImproveInfoWidget>(nullptr);
    dialog->show();
    dialog->findChild<QPushButton *>(QStringLiteral("Lumetra"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("Sales"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("confirmBtn"))->click();
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), TestSuite::guardMs(10000));
    QCOMPARE(tip->text(), QStringLiteral("Network exception"));
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("Lumetra"))->isChecked());
    // The tip is one shared window, so it is hidden again lest a later test find it already
    // visible.
    tip->hide();
}

OCUVI_TEST_CLASS(TestNewcomerWindows)
#include "tst_newcomerwindows.moc"
