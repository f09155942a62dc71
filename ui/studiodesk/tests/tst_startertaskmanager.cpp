// The newcomer tasks against the local service: the tip decision of a task
// list, done reports sent once (and again after a failure), claims, the task
// status text of the user's information, and a report from another thread.
#include "LiveServiceFixture.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/studiopage/NoviceGuide.h"
#include "MessageCapture.h"
#include "studiodesk/studiopage/SessionUpkeep.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "studiodesk/startertask/StarterTaskManager.h"

#include "WebProxyEngine.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// This path is also the beginning of the claim path used in claims(), so requests must be told
// apart by the whole path and not by how it starts.
const char kDonePath[] = "/api/v1/newcomer/done";
const char kListPath[] = "/api/v1/newcomer/list";

// Wraps a list in the success envelope, code 0 with the list under data.list. The failure rows
// below write their JSON by hand because they break exactly this shape.
QByteArray taskListAnswer(const QJsonArray &list)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), 0},
                                     {QStringLiteral("data"), QJsonObject{{QStringLiteral("list"), list}}}})
        .toJson(QJsonDocument::Compact);
}

// Tasks with the given doneStatus values, isAccept true where the mark is '!'.
QJsonArray tasks(const QString &states)
{
    QJsonArray list;
    // Each character makes one entry. '0' gives doneStatus 0 and everything else, '!' included,
    // gives 1, so "1110" is three finished tasks and an open one.
    for (const QChar state : states) {
        // The id is the list's size before the append, so ids run "0", "1", "2" in step with the
        // index.
        QJsonObject entry{{QStringLiteral("taskId"), QString::number(list.size())},
                          {QStringLiteral("doneStatus"), state == QLatin1Char('0') ? 0 : 1}};
        // An entry without the mark has no isAccept member at all, which is different from one
        // carrying false.
        if (state == QLatin1Char('!'))
            entry.insert(QStringLiteral("isAccept"), true);
        list.append(entry);
    }
    return list;
}

// The manager is a single instance that outlives each test, so its flags have to be cleared by
// hand. All four members are named because a member missing from the text leaves its flag as it
// was.
void clearFlags()
{
    StarterTaskManager::instance()->loadTaskStatus(
        QStringLiteral(R"({"record":0,"ConnectMeeting":0,"RecordVideo":0,"ShareVideo":0})"));
}

} // namespace

// Drives the one StarterTaskManager against a local service shared by all the tests here. Both
// keep state between tests, so init() puts them back to a known start, and the tests then check
// three things: the signal, the log lines and the request bodies the service recorded.
class TestStarterTaskManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void languageRule_data();
    void languageRule();
    void tipDecisionOfATaskList_data();
    void tipDecisionOfATaskList();
    void overlappingStatusRequestsEmitOnce();
    void doneReportsGoOnceAndAgainAfterAFailure();
    void meetingReportFromAWorkerThread();
    void claims();
    void taskStatusTexts_data();
    void taskStatusTexts();
    void signInReadsTheTaskStatus();
    void noviceGuideEndAsksForTheTasks();

private:
    QJsonArray bodiesTo(const char *path);
    std::unique_ptr<LiveServiceFixture> m_service;
};

void TestStarterTaskManager::initTestCase()
{
    // The fixture is built once for the class. If it is not ready the QVERIFY fails initTestCase,
    // and Qt Test then skips the test functions.
    m_service = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/newcomer-service"));
    QVERIFY(m_service->isReady());
}

void TestStarterTaskManager::cleanupTestCase()
{
    // The flags live on in the manager after this class, so they are cleared here for whatever
    // uses it next in the same process.
    clearFlags();
    m_service.reset();
}

// Qt Test calls this before each test function and again before each data row, so rows cannot see
// each other's flags or requests.
void TestStarterTaskManager::init()
{
    clearFlags();
    // Several tests expect an exact number of recorded requests, such as one list request in
    // overlappingStatusRequestsEmitOnce, and so depend on this fresh start.
    QVERIFY(m_service->service().reset());
    // The service's stored task state goes too: claims() needs its task to be unfinished at first.
    // The result is ignored because the file may not exist yet.
    QFile::remove(m_service->service().dataDir() + QStringLiteral("/newcomer.json"));
}

QJsonArray TestStarterTaskManager::bodiesTo(const char *path)
{
    QJsonArray bodies;
    // Returns the bodies in the order the service recorded them, which the tests use as at(0) for
    // the first request and at(1) for the second.
    for (const QJsonValue &request : m_service->requestsTo(QLatin1String(path))) {
        // The exact comparison keeps claims out of the done reports. A body that is not a JSON
        // object is still added, as an empty one, so size() remains the number of requests.
        if (request.toObject().value(QStringLiteral("path")).toString() == QLatin1String(path))
            bodies.append(QJsonDocument::fromJson(request.toObject().value(QStringLiteral("body")).toString().toUtf8()).object());
    }
    return bodies;
}

// The rows pin an uneven rule: "zh" and upper-case "ZH-TW" are sent as "zh", but lower-case
// "zh-cn" goes out as "en", as do another language and an empty one.
void TestStarterTaskManager::languageRule_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sent");
    QTest::newRow("zh") << "zh" << "zh";
    QTest::newRow("ZH-TW") << "ZH-TW" << "zh";
    QTest::newRow("zh-cn") << "zh-cn" << "en";
    QTest::newRow("ja") << "ja" << "en";
    QTest::newRow("empty") << "" << "en";
}

void TestStarterTaskManager::languageRule()
{
    QFETCH(QString, language);
    QFETCH(QString, sent);
    QCOMPARE(StarterTaskManager::webLanguage(language), sent);
}

// An empty answer leaves the service to reply by itself. The column tips is the number of signals
// expected, shown is the signal's argument and matters only when tips is not 0, and logged is a
// text expected exactly once, or empty for no check.
void TestStarterTaskManager::tipDecisionOfATaskList_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("tips");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("logged");
    QTest::newRow("service's own list") << QByteArray() << 1 << true << QString();
    // All four tasks are done in this row and the next. Only the waiting reward on the first entry
    // turns the tip's argument to true.
    QTest::newRow("first claimable") << taskListAnswer(tasks(QStringLiteral("!111"))) << 1 << true << QString();
    QTest::newRow("four done") << taskListAnswer(tasks(QStringLiteral("1111"))) << 1 << false << QString();
    // The open task at index 4 does not bring the tip, while the one at index 3 in the next row
    // does, so the decision rests on the first four entries. The odd count is logged but does not
    // stop the signal.
    QTest::newRow("seven, fifth open") << taskListAnswer(tasks(QStringLiteral("1111011"))) << 1 << false
                                       << "the task count is unexpected";
    QTest::newRow("seven, fourth open") << taskListAnswer(tasks(QStringLiteral("1110111"))) << 1 << true
                                        << "the task count is unexpected";
    // A doneStatus of "1" as text does not count as done, so this list shows the tip although the
    // same list with numbers would not.
    QJsonArray textStatus = tasks(QStringLiteral("1111"));
    QJsonObject second = textStatus.at(1).toObject();
    second.insert(QStringLiteral("doneStatus"), QStringLiteral("1"));
    // QJsonArray::at() returns a value, so the changed object has to be put back into the array.
    textStatus.replace(1, second);
    QTest::newRow("doneStatus as text") << taskListAnswer(textStatus) << 1 << true << QString();
    // The counterpart to the text row: an entry with no doneStatus at all does not count as open,
    // and the argument stays false.
    QJsonArray unmarked = tasks(QStringLiteral("1111"));
    unmarked.replace(0, QJsonObject{{QStringLiteral("taskId"), QStringLiteral("x")}});
    QTest::newRow("entry without doneStatus") << taskListAnswer(unmarked) << 1 << false << QString();
    // From here on no signal is expected, only a log line. A list that is not an array is treated
    // like an empty one, with count 0, while a missing data object has its own message.
    QTest::newRow("empty list") << taskListAnswer(QJsonArray()) << 0 << false << "task count error,count: 0";
    QTest::newRow("no data") << QByteArray(R"({"code":0})") << 0 << false << "json error";
    QTest::newRow("list not an array") << QByteArray(R"({"code":0,"data":{"list":"many"}})") << 0 << false
                                       << "task count error,count: 0";
    // This body is served with status 200, so it is the unreadable content that fails. The next
    // row fails by its status and its code, and both end in the same log text.
    QTest::newRow("not JSON") << QByteArray("<html>") << 0 << false << "claim task failed";
    QTest::newRow("service failure") << QByteArray(R"({"code":1500,"msg":"down"})") << 0 << false << "claim task failed";
}

void TestStarterTaskManager::tipDecisionOfATaskList()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, tips);
    QFETCH(bool, shown);
    QFETCH(QString, logged);

    // The scripted status follows from the body: the row holding 1500 is sent as HTTP 500, the
    // others as 200.
    if (!answer.isEmpty())
        QVERIFY(m_service->service().script(QLatin1String(kListPath), answer.contains("1500") ? 500 : 200, answer));
    StarterTaskManager *manager = StarterTaskManager::instance();
    // The spy and the log capture must exist before the request is made, or an early signal or
    // message would be missed.
    QSignalSpy tip(manager, &StarterTaskManager::signalShowStarterToolTip);
    MessageCapture log;
    manager->requestTasksStatus();
    // Every answer ends in the tip or in a log line.
    QTRY_VERIFY_WITH_TIMEOUT(tip.count() == 1 || (!logged.isEmpty() && log.count(logged) > 0), TestSuite::guardMs(10000));
    // The wait above ends at the first of signal or log line. In the rows with seven tasks both
    // are due, so this pause lets the other one arrive, and it would also reveal a signal too
    // many.
    QTest::qWait(50);
    QCOMPARE(tip.count(), tips);
    // Reading at(0) from a spy that caught nothing would be out of range, hence the condition.
    if (tips)
        QCOMPARE(tip.at(0).at(0).toBool(), shown);
    if (!logged.isEmpty())
        QCOMPARE(log.count(logged), 1);
    // The request is recorded however it was answered, so its body can be checked for the failing
    // rows as well.
    const QJsonObject body = bodiesTo(kListPath).at(0).toObject();
    QCOMPARE(body.value(QStringLiteral("platform")).toInt(), 1);
    QCOMPARE(body.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
}

// A second request while the first is out is dropped: one request, one tip.
void TestStarterTaskManager::overlappingStatusRequestsEmitOnce()
{
    QVERIFY(m_service->service().script(QLatin1String(kListPath), 200, taskListAnswer(tasks(QStringLiteral("0000"))), 300));
    StarterTaskManager *manager = StarterTaskManager::instance();
    QSignalSpy tip(manager, &StarterTaskManager::signalShowStarterToolTip);
    // No event loop runs between the two calls, so the first answer cannot have been handled
    // before the second call is made.
    manager->requestTasksStatus();
    manager->requestTasksStatus();
    QTRY_COMPARE_WITH_TIMEOUT(tip.count(), 1, TestSuite::guardMs(10000));
    // A second request would bring its own answer and tip, so the test waits on after the first
    // tip before counting again.
    QTest::qWait(300);
    QCOMPARE(tip.count(), 1);
    QCOMPARE(bodiesTo(kListPath).size(), 1);
    // Once answered, the next request goes out.
    manager->requestTasksStatus();
    // The count going from 1 to 2 shows that the block on further requests is lifted by the
    // answer.
    QTRY_COMPARE_WITH_TIMEOUT(tip.count(), 2, TestSuite::guardMs(10000));
}

// Two Finish clicks send one report; a failed report clears the flag, so the
// next click reports again.
void TestStarterTaskManager::doneReportsGoOnceAndAgainAfterAFailure()
{
    StarterTaskManager *manager = StarterTaskManager::instance();
    MessageCapture log;
    // The script covers one request: the later report succeeds without any new script being set.
    QVERIFY(m_service->service().script(QLatin1String(kDonePath), 500, R"({"code":1500,"msg":"down"})"));
    // The first call sets the flag at once, before any answer, and the second call finds it set
    // and sends nothing.
    manager->reportUserRecordAVideo();
    manager->reportUserRecordAVideo();
    QVERIFY(manager->isRecordVideoDone());
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("report user record a video failed")), 1, TestSuite::guardMs(10000));
    QVERIFY(!manager->isRecordVideoDone());
    manager->reportUserRecordAVideo();
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("report task done succeed")), 1, TestSuite::guardMs(10000));
    QVERIFY(manager->isRecordVideoDone());
    // Two bodies for three clicks: the failed report and the repeat. The second click never
    // reached the service.
    const QJsonArray bodies = bodiesTo(kDonePath);
    QCOMPARE(bodies.size(), 2);
    const QJsonObject body = bodies.at(1).toObject();
    QCOMPARE(body.value(QStringLiteral("key")).toString(), QStringLiteral("RecordVideo"));
    QCOMPARE(body.value(QStringLiteral("platform_source")).toString(), QStringLiteral("PC"));
    // The member app belongs to meeting reports, so a recording must be sent without it.
    QVERIFY(!body.contains(QStringLiteral("app")));
    // The service has it: the task is done and its reward waits.
    const QJsonObject flags = m_service->service().postSignedIn(m_service->accessToken(), QStringLiteral("/api/v1/newcomer/list"),
                                                                 R"({"language":"en","platform":1})")
                                  .json().value(QStringLiteral("data")).toObject();
    QCOMPARE(flags.value(QStringLiteral("list")).toArray().at(0).toObject().value(QStringLiteral("isAccept")).toBool(), true);
}

// The virtual-camera worker reports from its own thread: the flag is set
// there, the request leaves once, from the manager's thread.
void TestStarterTaskManager::meetingReportFromAWorkerThread()
{
    StarterTaskManager *manager = StarterTaskManager::instance();
    MessageCapture log;
    // Both calls run on the worker, one after the other, so the second must already see the flag
    // set by the first.
    QThread *worker = QThread::create([manager] {
        manager->reportUserUseVCam(QStringLiteral("meeting.exe"));
        manager->reportUserUseVCam(QStringLiteral("meeting.exe"));
    });
    worker->start();
    // While wait() blocks, the test's thread runs no event loop. The flag checked below was
    // therefore set on the worker itself and not by a call queued to this thread.
    QVERIFY(worker->wait(TestSuite::guardMs(10000)));
    // A QThread must not be destroyed while it is running, so the delete comes only after wait()
    // has succeeded.
    delete worker;
    QVERIFY(manager->isConnectMeetingDone());
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("report task done succeed")), 1, TestSuite::guardMs(10000));
    // Qt prints this warning when an object is created under a parent living in another thread.
    // None may appear, as the request has to be built in the manager's thread.
    QCOMPARE(log.count(QStringLiteral("QObject: Cannot create children")), 0);
    const QJsonArray bodies = bodiesTo(kDonePath);
    QCOMPARE(bodies.size(), 1);
    QCOMPARE(bodies.at(0).toObject().value(QStringLiteral("key")).toString(), QStringLiteral("ConnectMeeting"));
    QCOMPARE(bodies.at(0).toObject().value(QStringLiteral("app")).toString(), QStringLiteral("meeting.exe"));

    // Without clearing, the flag from the first part would suppress the next report. That report
    // has an empty program name, and the body must then leave out app instead of sending an empty
    // text.
    clearFlags();
    manager->reportUserUseVCam(QString());
    QTRY_COMPARE_WITH_TIMEOUT(bodiesTo(kDonePath).size(), 2, TestSuite::guardMs(10000));
    QVERIFY(!bodiesTo(kDonePath).at(1).toObject().contains(QStringLiteral("app")));
}

// A claim of an unfinished task is refused and changes no flag; a finished
// one is claimed with the row's id and method.
void TestStarterTaskManager::claims()
{
    StarterTaskManager *manager = StarterTaskManager::instance();
    MessageCapture log;
    // Nothing has been reported yet and init() removed the stored state, so the service refuses
    // this claim.
    manager->claimRewards(QStringLiteral("101"), 1);
    // Log texts are matched letter for letter as the manager writes them, including the two spaces
    // in the success line below.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("cliam task failed")), 1, TestSuite::guardMs(10000));
    QVERIFY(!manager->isRecordVideoDone());
    // The claim can only succeed once the service has the task as done, so the test waits for the
    // report's success line before claiming again.
    manager->reportUserRecordAVideo();
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("report task done succeed")), 1, TestSuite::guardMs(10000));
    manager->claimRewards(QStringLiteral("101"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("cliam  task succeed")), 1, TestSuite::guardMs(10000));
    // Index 1 is the second claim, since the refused one was recorded as well. Comparing the whole
    // object also fails on any extra member, and the parentheses keep the commas in the braces
    // from splitting the macro's arguments.
    const QJsonObject body = bodiesTo("/api/v1/newcomer/done/claim").at(1).toObject();
    QCOMPARE(body, (QJsonObject{{QStringLiteral("platform"), 1}, {QStringLiteral("taskId"), QStringLiteral("101")},
                                {QStringLiteral("method"), 1}}));
}

// Both flags start set, so true means only that the text did not clear the flag. The step from
// clear to set is seen in signInReadsTheTaskStatus. In "number 3" the meeting flag stays true
// because its member is missing.
void TestStarterTaskManager::taskStatusTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("recordVideo");
    QTest::addColumn<bool>("meeting");
    QTest::newRow("text 2") << R"({"RecordVideo":"2","ConnectMeeting":"0"})" << true << false;
    QTest::newRow("number 3") << R"({"RecordVideo":3})" << true << true;
    // Text that is no number and a negative number both clear the flag, as do zero and a boolean
    // in the rows after it.
    QTest::newRow("no number") << R"({"RecordVideo":"yes","ConnectMeeting":-1})" << false << false;
    QTest::newRow("zero") << R"({"RecordVideo":0})" << false << true;
    QTest::newRow("other type") << R"({"RecordVideo":true})" << false << true;
    QTest::newRow("not JSON leaves all") << "RecordVideo=1" << true << true;
    QTest::newRow("missing member leaves it") << R"({"ShareVideo":1})" << true << true;
}

// Both flags start set, so "leaves" rows show they stayed.
void TestStarterTaskManager::taskStatusTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, recordVideo);
    QFETCH(bool, meeting);
    StarterTaskManager *manager = StarterTaskManager::instance();
    manager->setRecordVideoDone();
    manager->setConnectMeetingDone();
    manager->loadTaskStatus(text);
    QCOMPARE(manager->isRecordVideoDone(), recordVideo);
    QCOMPARE(manager->isConnectMeetingDone(), meeting);
}

// After sign-in the user's information carries the task status: a task the
// service has as done is not reported again; the task list is asked for.
void TestStarterTaskManager::signInReadsTheTaskStatus()
{
    // The report goes to the service without the manager, whose flag stays clear. If the flag is
    // set later, it can only have come from the user's information.
    const LocalServiceProcess::Reply done = m_service->service().postSignedIn(
        m_service->accessToken(), QLatin1String(kDonePath),
        R"({"key":"RecordVideo","language":"en","platform":1,"platform_source":"PC"})");
    QCOMPARE(done.status, 200);
    SettingsDataManager::Instance()->setUseNewWebService(true);
    // QVERIFY leaves the function early on failure, so a scope guard puts the setting back on
    // every way out.
    const auto oldService = qScopeGuard([] { SettingsDataManager::Instance()->setUseNewWebService(false); });
    StarterTaskManager *manager = StarterTaskManager::instance();
    QSignalSpy tip(manager, &StarterTaskManager::signalShowStarterToolTip);
    QWidget page;
    SessionUpkeep upkeep(&page, VyoEngine::WebProxyEngine::createInstance(&page));
    upkeep.requestSessionDetails();
    QTRY_VERIFY_WITH_TIMEOUT(manager->isRecordVideoDone(), TestSuite::guardMs(10000));
    QVERIFY(!manager->isConnectMeetingDone());
    QTRY_COMPARE_WITH_TIMEOUT(tip.count(), 1, TestSuite::guardMs(10000));
    QVERIFY(tip.at(0).at(0).toBool());
    // The flag read from the service must suppress this report. The single done request counted
    // below is the direct post at the top of the test.
    manager->reportUserRecordAVideo();
    QTest::qWait(200);
    QCOMPARE(bodiesTo(kDonePath).size(), 1);
}

// The first-start guide's end hands over to the newcomer tasks: the studio
// page asks for the task list, and its answer brings the tip.
void TestStarterTaskManager::noviceGuideEndAsksForTheTasks()
{
    MainHandleUI page;
    QWidget hiddenNavigation;
    NoviceGuide guide(&page, &hiddenNavigation, nullptr, false);
    QSignalSpy tip(StarterTaskManager::instance(), &StarterTaskManager::signalShowStarterToolTip);
    // Building the page may itself ask for the list, so the test compares with the count taken
    // here instead of expecting exactly one request.
    const int before = bodiesTo(kListPath).size();
    guide.showNoviceGuideSecondPage();
    QTRY_COMPARE_WITH_TIMEOUT(tip.count(), 1, TestSuite::guardMs(10000));
    QCOMPARE(bodiesTo(kListPath).size(), before + 1);
}

OCUVI_TEST_CLASS(TestStarterTaskManager)
#include "tst_startertaskmanager.moc"
