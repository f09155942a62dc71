// "Report a problem" from the help menu: the uploader is started with the client-log address and
// the credentials on its standard input only, and the report ends as the
// uploader's lock says: finished, held past the wait, or never taken because
// the uploader did not start. The studio page shows the matching toast.
#include "CoreEngine.h"
#include "studiodesk/studiopage/DebugLogReport.h"
#include "LoginObject.h"
#include "studiodesk/MainHandleUI.h"
#include "SettingsDataManager.h"
#include "feedbackTipWidget.h"
#include "feedbackTipWidgetTestAccess.h"
#include "platform/NamedLock.h"
#include "platform/UserFolders.h"
#include "studiodesk/startertask/HelpCenterBtn.h"
#include "studiodesk/startertask/HelpCenterOperationWindow.h"

#include "BuildPaths.h"
#include "FakeHelperRecord.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "TestSuite.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kLogAccount = QStringLiteral("logs@localhost");
const QString kLogPassword = QStringLiteral("log report 5");
// Handed to the login object with the tokens, then searched for in the upload and in the
// uploader's arguments and environment. Its distinctive text keeps a match from being chance.
const QString kLogSecret = QStringLiteral("login-secret-7f3a");
const QByteArray kLogLine = "a log line the report must carry";

} // namespace

// Runs the report against a local service process. The folder, the service and the access token
// are made once and shared by the tests, while the login state and the fake uploader's record are
// renewed around each test row.
class TestDebugLogReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void reportEndsAsTheLockSays_data();
    void reportEndsAsTheLockSays();
    void credentialsStayOffTheCommandLine();
    void pageToastFollowsTheOutcome();

private:
    // Valid only between initTestCase and cleanupTestCase, while the temporary folder exists.
    QString recordDir() const { return m_dir->filePath(QStringLiteral("records")); }
    bool waitForEnd(QSignalSpy &ended);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalServiceProcess> m_service;
    // A real token issued by the local service at login, so that init can sign in with something
    // the service accepts.
    QString m_accessToken;
};

void TestDebugLogReport::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(recordDir()));
    // The service keeps its data under the temporary folder. The account is added before the
    // start, and the base address is exported after it, once the service is running.
    m_service = std::make_unique<LocalServiceProcess>(m_dir->filePath(QStringLiteral("service")));
    QVERIFY(m_service->addAccount(kLogAccount, kLogPassword));
    QVERIFY(m_service->start());
    qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8());
    const QByteArray login = QJsonDocument(QJsonObject{{"account", kLogAccount}, {"password", kLogPassword}})
                                 .toJson(QJsonDocument::Compact);
    m_accessToken = m_service->post(QStringLiteral("/api/v1/account/login"), login)
                        .json()
                        .value("data")
                        .toObject()
                        .value("accessToken")
                        .toString();
    QVERIFY(!m_accessToken.isEmpty());
    // The log writer is not running here: the report sends the data folder's "log".
    QDir().mkpath(UserFolders::dataDir() + QStringLiteral("/log"));
    QFile log(UserFolders::dataDir() + QStringLiteral("/log/Ocuvi_test.log"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    // The write may stay buffered until the file object closes at the end of this function, which
    // is before the first test reads the folder.
    log.write(kLogLine + '\n');
}

void TestDebugLogReport::cleanupTestCase()
{
    QDir(UserFolders::dataDir() + QStringLiteral("/log")).removeRecursively();
    // The service goes before the folder that holds its data.
    m_service.reset();
    qunsetenv("OCUVI_SERVICE_BASE_URL");
    m_dir.reset();
}

void TestDebugLogReport::init()
{
    // Repeated for each row because cleanup signs out. The expiry lies an hour ahead, so the
    // tokens do not run out during a test.
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
        m_accessToken, QStringLiteral("unused-refresh"), kLogSecret, QDateTime::currentDateTimeUtc().addSecs(3600));
    qputenv("OCUVI_FAKE_RECORD_DIR", recordDir().toLocal8Bit());
}

void TestDebugLogReport::cleanup()
{
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
    qunsetenv("OCUVI_FAKE_RECORD_DIR");
    // A record left behind could be taken for that of the next uploader started.
    QFile::remove(FakeHelperRecord::recordPath(recordDir(), QStringLiteral("faultdesk")));
}

bool TestDebugLogReport::waitForEnd(QSignalSpy &ended)
{
    // The count is looked at first because QSignalSpy::wait only notices a new emission; a report
    // that ended inside start() would otherwise run into the timeout.
    return ended.count() > 0 || ended.wait(TestSuite::guardMs(30000));
}

void TestDebugLogReport::reportEndsAsTheLockSays_data()
{
    // The uploader column picks the program to start, heldLock the lock this test takes
    // beforehand: "own" for the NamedLock, "shared" for a plain lock file in the temporary folder,
    // "none" for neither.
    QTest::addColumn<QString>("uploader");
    QTest::addColumn<QString>("heldLock");
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<QString>("logLine");
    const QString thanks = "Thank you :) Your debug logs have been uploaded successfully.";
    QTest::newRow("uploader finishes") << "real" << "none" << true << thanks;
    QTest::newRow("lock held past the wait") << "fake" << "own" << false << "upload log file timeout";
    QTest::newRow("uploader does not start") << "missing" << "none" << false << "the uploader did not start";
    // What another local user could hold: the old fixed name in the shared temporary folder.
    QTest::newRow("the old name held in the temporary folder") << "real" << "shared" << true << thanks;
}

void TestDebugLogReport::reportEndsAsTheLockSays()
{
    QFETCH(QString, uploader);
    QFETCH(QString, heldLock);
    QFETCH(bool, uploaded);
    QFETCH(QString, logLine);
    // The last choice points into a folder the test does not create, so starting that program
    // fails.
    const QString program = uploader == QLatin1String("real") ? BuildPaths::appDir() + QStringLiteral("/faultdesk")
                            : uploader == QLatin1String("fake") ? BuildPaths::testDir() + QStringLiteral("/faultdesk")
                                                                : m_dir->filePath(QStringLiteral("no/faultdesk"));
    // Both lock objects exist in every row, but at most one is taken, and before the report
    // starts. Only the NamedLock should hold the report up; the lock file of the same name in the
    // temporary folder must make no difference.
    NamedLock held(QStringLiteral("lmtrlogfile"));
    QLockFile shared(QDir::temp().filePath(QStringLiteral("lmtrlogfile.lock")));
    if (heldLock == QLatin1String("own"))
        QVERIFY(held.tryLock());
    else if (heldLock == QLatin1String("shared"))
        QVERIFY(shared.tryLock(0));
    const QString storedLogs = m_service->dataDir() + QStringLiteral("/clientlogs");
    // Uploads of earlier rows are cleared, so the counts of one user folder and one file below
    // belong to this row alone.
    QDir(storedLogs).removeRecursively();

    // Set up before the report, so that messages written during start() are caught too.
    MessageCapture capture;
    DebugLogReport report(nullptr, program);
    QSignalSpy ended(&report, &DebugLogReport::finished);
    // A second request while one waits adds nothing; one that failed to start is over.
    report.start();
    report.start();
    QVERIFY(waitForEnd(ended));
    // A missing program ends each of the two requests separately, giving 2. Otherwise the second
    // request joins the one still waiting, giving 1.
    QCOMPARE(ended.count(), uploader == QLatin1String("missing") ? 2 : 1);
    QCOMPARE(ended.at(0).at(0).toBool(), uploaded);
    QVERIFY(capture.count(logLine) > 0);
    QVERIFY(!report.isRunning());
    held.unlock();
    shared.unlock();

    if (uploader != QLatin1String("real"))
        return;
    // Stored uploads lie one level down, in a folder for each user: clientlogs, then the user,
    // then the file.
    const QStringList users = QDir(storedLogs).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(users.size(), 1);
    const QFileInfoList uploads = QDir(storedLogs + '/' + users.first()).entryInfoList(QDir::Files);
    QCOMPARE(uploads.size(), 1);
    QFile stored(uploads.first().absoluteFilePath());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray body = stored.readAll();
    // The body puts a heading with the file name before that file's text, so this match proves
    // both the name and the content arrived.
    QVERIFY(body.contains("==> Ocuvi_test.log <==\n" + kLogLine));
    QVERIFY(!body.contains(m_accessToken.toUtf8()) && !body.contains(kLogSecret.toUtf8()));
}

// The fake uploader records its arguments and environment as it was given them.
void TestDebugLogReport::credentialsStayOffTheCommandLine()
{
    DebugLogReport report(nullptr, BuildPaths::testDir() + QStringLiteral("/faultdesk"));
    QSignalSpy ended(&report, &DebugLogReport::finished);
    report.start();
    const FakeHelperRecord record =
        FakeHelperRecord::waitFor(recordDir(), QStringLiteral("faultdesk"), TestSuite::guardMs(20000));
    QVERIFY(record.valid);
    // The arguments are positional, so their number is checked before any is read by index. Empty
    // ones at 0 and 8 still hold their places.
    QCOMPARE(record.arguments.size(), 10);
    QVERIFY(record.arguments.at(0).isEmpty() && record.arguments.at(8).isEmpty());
    QCOMPARE(record.arguments.at(2), QStringLiteral("0"));
    QCOMPARE(record.arguments.at(5), m_service->baseUrl().toString() + QStringLiteral("/ci-api/uploadClientlog"));
    QCOMPARE(record.arguments.at(6), QStringLiteral("2"));
    QCOMPARE(record.arguments.at(7), UserFolders::dataDir() + QStringLiteral("/log"));
    // Arguments and environment values are joined into one text, so a single search for each
    // credential covers both.
    const QString everything = record.arguments.join(' ') + QStringList(record.environment.values()).join(' ');
    QVERIFY(!everything.contains(m_accessToken));
    QVERIFY(!everything.contains(kLogSecret));
    // The folder check below has to wait for the end, since the credentials' file may still exist
    // while the uploader is starting.
    QVERIFY(waitForEnd(ended));
    // The credentials' file is gone once the uploader holds it.
    QCOMPARE(QDir::temp().entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// Signed out: a signed-in page would ask the service for its teams.
void TestDebugLogReport::pageToastFollowsTheOutcome()
{
    // Undoes the sign-in that init made just before.
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
    SettingsDataManager::Instance()->setNewSurface(true);
    MainHandleUI page;
    page.resize(1280, 720);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // A press outside the help menu closes it; its entry closes it and reports.
    auto *helpButton = page.findChild<HelpCenterBtn *>();
    QTest::mouseClick(helpButton, Qt::LeftButton);
    // The QPointer turns null when the menu is deleted, which is how closing is observed below.
    QPointer<HelpCenterOperationWindow> menu = page.findChild<HelpCenterOperationWindow *>();
    QVERIFY(menu && menu->isVisible());
    const QPoint buttonTop = helpButton->mapToGlobal(QPoint(helpButton->width() - 6, 0));
    // QRect::bottomRight lies one pixel inside the edge, hence the added (1, 1). The menu's corner
    // belongs 2 pixels right of the button and 4 below its top: for a button 40 wide at (100,
    // 600), buttonTop is (134, 600) and the corner (142, 604).
    QCOMPARE(menu->geometry().bottomRight() + QPoint(1, 1), buttonTop + QPoint(8, 4));
    // The press goes to the window rather than to a widget, so it passes through the window's own
    // event delivery as a user's press would.
    QTest::mousePress(page.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_VERIFY(!menu);
    QTest::mouseClick(helpButton, Qt::LeftButton);
    // The first menu is gone, so the second click has made a new one that must be looked up again.
    menu = page.findChild<HelpCenterOperationWindow *>();
    QVERIFY(menu);
    // The page's uploader is the fake of the application folder, which ends at once.
    menu->findChild<QPushButton *>(QStringLiteral("report"))->click();
    QTRY_VERIFY(!menu);
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    // The visible toast is the only sign of the end here, as the page's report object is not at
    // hand to spy on.
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), TestSuite::guardMs(20000));
    QCOMPARE(tip->text(), QStringLiteral("Thank you :) Your debug logs have been uploaded successfully."));
    QCOMPARE(feedbackTipWidgetTestAccess::iconType(*tip), feedbackTipWidget::ICON_SUCCESS);
    // The toast is a shared instance, so it is hidden rather than left showing after this test.
    tip->hide();
}

OCUVI_TEST_CLASS(TestDebugLogReport)
#include "tst_debuglogreport.moc"
