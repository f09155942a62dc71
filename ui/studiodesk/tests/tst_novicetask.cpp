// The novice task entry and page: size by language, progress from the task
// list, retirement, the guide's first close, the page's place and address
// (with the token: only to the web site, never logged, in a view that keeps
// nothing on disk), and the page's refresh asking for the list again.
#include "LiveServiceFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "WebEngineTestSetup.h"

#include "studiodesk/CCustomizeProgressBar.h"
#include "studiodesk/startertask/CNoviceTask.h"
#include "studiodesk/startertask/CNoviceTaskPage.h"

#include "QCefManager.h"
#include "QCefWebPage.h"
#include "SettingsDataManager.h"
#include "capture/nativeBridge/GlobalWebBridge.h"
#include "capture/nativeBridge/VyoWebView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

// The task page, which opens over the main window rather than inside the
// entry; the rewards claimed and whether the entry retired.
class NoviceTaskTestAccess
{
public:
    // The entry has its page from construction on: tests read it before any reply has come, and it
    // is there but not visible.
    static CNoviceTaskPage *page(const CNoviceTask &entry) { return entry.m_pPage; }
    static int claimedCount(const CNoviceTask &entry) { return entry.m_iClaimedCount; }
    // Also true after a reply that holds no tasks or is not JSON, not just when every reward was
    // claimed.
    static bool hasRetired(const CNoviceTask &entry) { return entry.m_bAllClaimed; }
};

// The address the task page loaded; empty when it was refused.
class CNoviceTaskPageTestAccess
{
public:
    // Reads what the page decided to load rather than what the web view has reached, so it can be
    // asked before loading has finished.
    static QUrl loadedAddress(const CNoviceTaskPage &page) { return page.m_bLoadable ? QUrl(page.m_strAddress) : QUrl(); }
};

namespace {

// Initialised with the program's static objects, ahead of the test functions, because Qt WebEngine
// wants its setup done before the application object exists. initTestCase() checks the result.
const bool kNoviceWebEngineReady = prepareWebEngineForTests();
const int kNoviceWaitMs = 15000;

// Builds a reply as the service would send it, for example {"code":0,"data":{"tasks":[]}} for no
// tasks. The text goes straight to the entry's slot, so these cases need no network.
QString taskReply(int code, const QJsonArray &tasks)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("code"), code},
                                                       {QStringLiteral("data"), QJsonObject{{QStringLiteral("tasks"), tasks}}}})
                                 .toJson(QJsonDocument::Compact));
}

// Null when the view is drawn by something other than a QWebEngineView, so callers check it before
// use.
QWebEngineView *engineViewOf(const VyoWebView &view)
{
    return qobject_cast<QWebEngineView *>(view.renderPage());
}

// Only doneStatus 1 together with isAccept false counts as claimed. Of the four combinations used
// below, just that one moves the progress bar.
QJsonObject noviceTask(int doneStatus, bool isAccept)
{
    return {{QStringLiteral("doneStatus"), doneStatus}, {QStringLiteral("isAccept"), isAccept}};
}

// The interface language for one test.
class Language
{
public:
    // The old language is saved in the initialiser list, before the body changes it. Create the
    // object ahead of the widget under test, so that the widget is built in the new language.
    explicit Language(const QString &language) : m_saved(SettingsDataManager::Instance()->getLanguage())
    {
        SettingsDataManager::Instance()->setLanguage(language);
    }
    // Runs on every way out of the test, including the early return of a failed comparison.
    ~Language() { SettingsDataManager::Instance()->setLanguage(m_saved); }

private:
    QString m_saved;
};

} // namespace

class TestNoviceTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void sizeAndBadgeByLanguage_data();
    void sizeAndBadgeByLanguage();
    void listRepliesSetProgressOrRetire_data();
    void listRepliesSetProgressOrRetire();
    void guideCloseOpensThePageOnce();
    void pageSitsAboveTheEntry();
    void pageAddressOnlyOnTheSite_data();
    void pageAddressOnlyOnTheSite();
    void pageViewIsPrivateAndLoadsTheSite();
    void refreshAsksTheServiceInThePersonalSpaceOnly();

private:
    std::unique_ptr<LiveServiceFixture> m_service;
    // Parent of the entries and of their pages. It is a plain member, so it outlives the entries,
    // which are locals of the tests.
    QWidget m_mainWindow;
};

void TestNoviceTask::initTestCase()
{
    QVERIFY(kNoviceWebEngineReady);
    // Checked before anything is written, so that the tests cannot change a user's real settings.
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/novice-service"));
    QVERIFY(m_service->isReady());
    // A fixed geometry, because the page's place is compared in this window's coordinates.
    m_mainWindow.setGeometry(0, 0, 1000, 800);
    m_mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_mainWindow));
    // The settings hold the window as a bare number and do not own it, so cleanupTestCase() must
    // clear it before the window is destroyed.
    SettingsDataManager::Instance()->setMainWndPtr(quint64(reinterpret_cast<quintptr>(&m_mainWindow)));
}

void TestNoviceTask::cleanupTestCase()
{
    SettingsDataManager::Instance()->setMainWndPtr(0);
    // "0" is the personal space; the refresh test leaves its own choice behind if it fails
    // halfway.
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
    m_service.reset();
}

void TestNoviceTask::init()
{
    // The request counts checked in the refresh test rely on a service that carries nothing over
    // from the test before.
    QVERIFY(m_service->service().reset());
    // The list test turns the zoom view on in one row and does not restore it, so it is put back
    // here.
    SettingsDataManager::Instance()->setZoomView(false);
}

void TestNoviceTask::sizeAndBadgeByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("badge");
    QTest::newRow("zh") << "zh" << QSize(101, 30) << "free_zh.svg";
    // Traditional Chinese takes the English width and badge: the language has to be exactly "zh",
    // a matching beginning is not enough.
    QTest::newRow("zh-tw") << "zh-tw" << QSize(132, 30) << "free_en.svg";
    QTest::newRow("en") << "en" << QSize(132, 30) << "free_en.svg";
}

void TestNoviceTask::sizeAndBadgeByLanguage()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QFETCH(QString, badge);
    const Language chosen(language);
    CNoviceTask entry(&m_mainWindow);
    QCOMPARE(entry.size(), size);
    QVERIFY(entry.findChild<QLabel *>(QStringLiteral("noviceBadge"))->styleSheet().contains(badge));
    // A new entry stays hidden until a reply with open tasks shows it.
    QVERIFY(entry.isHidden());
    QVERIFY(!NoviceTaskTestAccess::page(entry)->isVisible());
}

void TestNoviceTask::listRepliesSetProgressOrRetire_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("retired");
    QTest::addColumn<int>("maximum"); // -1: the bar is untouched
    QTest::addColumn<int>("value");
    // All four combinations of the two fields, of which the first alone is a claimed reward: hence
    // a maximum of 4 and a value of 1.
    const QJsonArray four{noviceTask(1, false), noviceTask(1, true), noviceTask(0, false), noviceTask(0, true)};
    QTest::newRow("one of four claimed") << taskReply(0, four) << false << true << false << 4 << 1;
    // In the zoom view the bar still takes the new numbers, but the entry is not shown.
    QTest::newRow("zoom view: bar only") << taskReply(0, four) << true << false << false << 4 << 1;
    // When everything is claimed the entry retires without touching the bar, which keeps its
    // initial 10 and 0.
    QTest::newRow("all claimed") << taskReply(0, {noviceTask(1, false), noviceTask(1, false)}) << false << false << true << -1 << 0;
    QTest::newRow("no tasks") << taskReply(0, {}) << false << false << true << -1 << 0;
    // A code other than 0 changes nothing: the entry is neither shown nor retired, so a later good
    // reply can still show it. Text that is not JSON, in the next row, does retire it.
    QTest::newRow("service code") << taskReply(7, four) << false << false << false << -1 << 0;
    QTest::newRow("not JSON") << QStringLiteral("<html>") << false << false << true << -1 << 0;
    // Strings are not converted. Read as 1 and false, this single task would be claimed and the
    // entry would retire; instead it counts as open, giving 0 of 1.
    QTest::newRow("strings for numbers") << taskReply(0, {QJsonObject{{"doneStatus", "1"}, {"isAccept", "false"}}})
                                         << false << true << false << 1 << 0;
}

void TestNoviceTask::listRepliesSetProgressOrRetire()
{
    QFETCH(QString, reply);
    QFETCH(bool, zoom);
    QFETCH(bool, shown);
    QFETCH(bool, retired);
    QFETCH(int, maximum);
    QFETCH(int, value);
    SettingsDataManager::Instance()->setZoomView(zoom);
    CNoviceTask entry(&m_mainWindow);
    entry.slotNoviceList(reply);
    QCOMPARE(entry.isVisible(), shown);
    QCOMPARE(NoviceTaskTestAccess::hasRetired(entry), retired);
    auto *progress = entry.findChild<CCustomizeProgressBar *>(QStringLiteral("noviceProgress"));
    // 10 is the bar's maximum before any reply has set one.
    QCOMPARE(progress->maximum(), maximum < 0 ? 10 : maximum);
    QCOMPARE(progress->value(), value);
    QVERIFY(!NoviceTaskTestAccess::page(entry)->isVisible());
    // slotShow() respects retirement but not the zoom view: the zoom row, hidden so far, becomes
    // visible here.
    entry.slotShow();
    QCOMPARE(entry.isVisible(), !retired);
    // Emitting the signal directly shows even a retired entry, so the check for retirement belongs
    // to slotShow().
    if (retired) {
        emit entry.signalShow();
        QVERIFY(entry.isVisible());
    }
}

// The first close of the guide opens the page once; before the entry is
// shown it only marks the flag, and the next reply with open tasks opens it.
void TestNoviceTask::guideCloseOpensThePageOnce()
{
    CNoviceTask entry(&m_mainWindow);
    entry.move(200, 600);
    // The entry is still hidden, so the close is only remembered. The reply below shows the entry
    // and then opens the page.
    entry.slotNoviceGuideClose();
    QVERIFY(!NoviceTaskTestAccess::page(entry)->isVisible());
    entry.slotNoviceList(taskReply(0, {noviceTask(0, false)}));
    QVERIFY(entry.isVisible());
    QVERIFY(NoviceTaskTestAccess::page(entry)->isVisible());
    NoviceTaskTestAccess::page(entry)->hide();
    // The first close has been used up, so a second one leaves the page hidden.
    entry.slotNoviceGuideClose();
    QVERIFY(!NoviceTaskTestAccess::page(entry)->isVisible());
    // A click toggles the page; a clip animation hides it until the next show.
    QTest::mousePress(&entry, Qt::LeftButton);
    QVERIFY(NoviceTaskTestAccess::page(entry)->isVisible());
    entry.slotAnimationClipWnd();
    QVERIFY(!NoviceTaskTestAccess::page(entry)->isVisible());
    // The page hidden by the animation comes back with the entry's next show, without another
    // click.
    entry.hide();
    entry.show();
    QVERIFY(NoviceTaskTestAccess::page(entry)->isVisible());
    QTest::mousePress(&entry, Qt::LeftButton);
    QVERIFY(!NoviceTaskTestAccess::page(entry)->isVisible());
    entry.slotHidden();
    QVERIFY(!entry.isVisible());
}

void TestNoviceTask::pageSitsAboveTheEntry()
{
    // English fixes the entry's size at 132 by 30, so the place does not depend on the language of
    // the machine.
    const Language chosen(QStringLiteral("en"));
    CNoviceTask entry(&m_mainWindow);
    entry.move(200, 600);
    entry.slotNoviceList(taskReply(0, {noviceTask(0, false)}));
    QTest::mousePress(&entry, Qt::LeftButton);
    QCOMPARE(NoviceTaskTestAccess::page(entry)->parentWidget(), &m_mainWindow);
    // The page starts 200 - 18 = 182 pixels left of the entry. Its bottom is at 85 + 500 = 585,
    // which leaves a gap of 15 above the entry's top at 600.
    QCOMPARE(NoviceTaskTestAccess::page(entry)->geometry(), QRect(18, 85, 348, 500));
}

void TestNoviceTask::pageAddressOnlyOnTheSite_data()
{
    QTest::addColumn<QString>("address"); // "@" stands for the web site
    QTest::addColumn<bool>("loadable");
    QTest::newRow("the site") << "@/client/task?atoken=x" << true;
    QTest::newRow("remote http") << "http://example.org/client/task?atoken=x" << false;
    // https alone is not enough; the host has to be the site's. The refused rows keep the same
    // path and query, so the decision rests on scheme and host.
    QTest::newRow("other https host") << "https://example.org/client/task?atoken=x" << false;
    QTest::newRow("file") << "file:///client/task?atoken=x" << false;
    QTest::newRow("empty") << "" << false;
}

// The entry's own page carries the session's token, which no log line holds.
void TestNoviceTask::pageAddressOnlyOnTheSite()
{
    QFETCH(QString, address);
    QFETCH(bool, loadable);
    const QString site = m_service->service().baseUrl().toString();
    // The site's address is known only once the service runs, so it is filled in here and not in
    // the data table. Rows without "@" pass through unchanged.
    QCOMPARE(CNoviceTaskPage::isLoadableAddress(QString(address).replace(QLatin1Char('@'), site)), loadable);
    // The rest looks at the entry's own page, which does not vary with the address, so one row is
    // enough.
    if (QByteArray(QTest::currentDataTag()) != "the site")
        return;
    // Starts before the entry is built, because the address with the token is put together during
    // construction.
    MessageCapture log;
    CNoviceTask entry(&m_mainWindow);
    QCOMPARE(CNoviceTaskPageTestAccess::loadedAddress(*NoviceTaskTestAccess::page(entry)).toString(),
             site + QStringLiteral("/client/task?atoken=") + m_service->accessToken());
    entry.move(200, 600);
    entry.slotNoviceList(taskReply(0, {noviceTask(0, false)}));
    QTest::mousePress(&entry, Qt::LeftButton);
    // Shows that the capture really received lines from the page being shown; without it, an empty
    // log would pass the token check below.
    QVERIFY(log.count(QStringLiteral("showevent")) >= 1);
    QVERIFY(!log.joined().contains(m_service->accessToken()));
}

// The token's page loads from the (loopback) site into the off-the-record
// profile; other studio views keep the shared one.
void TestNoviceTask::pageViewIsPrivateAndLoadsTheSite()
{
    // Served before the entry is built, since building it already starts the load; the page is
    // never shown in this test.
    QVERIFY(m_service->service().servePage(QStringLiteral("/client/task"),
                                           "<html><head><title>novice tasks</title></head><body>t</body></html>"));
    CNoviceTask entry(&m_mainWindow);
    VyoWebView *view = NoviceTaskTestAccess::page(entry)->findChild<VyoWebView *>(QStringLiteral("novicePageView"));
    // Attached after construction and still in time, because the load finishes later, in the event
    // loop.
    QSignalSpy loaded(view->webPage(), &QCefWebPage::loadFinished);
    QWebEngineView *engineView = engineViewOf(*view);
    QVERIFY(engineView);
    QWebEngineProfile *profile = engineView->page()->profile();
    QVERIFY(profile->isOffTheRecord());
    QCOMPARE(profile, QCefManager::instance()->privateProfile());
    // An ordinary view, made while the private one is alive, shows that the private profile is not
    // handed to every view.
    VyoWebView shared(false);
    QCOMPARE(engineViewOf(shared)->page()->profile(), QWebEngineProfile::defaultProfile());

    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), TestSuite::guardMs(kNoviceWaitMs));
    // loadFinished is also emitted for a failed load; its argument tells the two apart.
    QVERIFY(loaded.first().first().toBool());
    QCOMPARE(view->webPage()->url(), CNoviceTaskPageTestAccess::loadedAddress(*NoviceTaskTestAccess::page(entry)));
    // The title can reach the view after loadFinished, so it is waited for separately.
    QTRY_COMPARE_WITH_TIMEOUT(engineView->title(), QStringLiteral("novice tasks"), TestSuite::guardMs(kNoviceWaitMs));
}

// Personal space: the page's refresh reloads it and the entry asks the
// service, whose four open tasks show; in a team space nothing is asked.
void TestNoviceTask::refreshAsksTheServiceInThePersonalSpaceOnly()
{
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("team-x"));
    CNoviceTask entry(&m_mainWindow);
    emit entry.signalRefresh();
    // A request that is not sent gives no signal, so the test allows time for one to arrive before
    // it counts.
    QTest::qWait(300);
    QCOMPARE(m_service->requestsTo(QStringLiteral("/api/v1/newcomer/list")).size(), 0);

    // The same entry is kept, so the space must be looked up at each refresh and not remembered
    // from construction.
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
    // Created after the first, direct emission, so it counts only the refresh that comes from the
    // page.
    QSignalSpy refresh(&entry, &CNoviceTask::signalRefresh);
    GlobalWebBridge *common = nullptr;
    auto *pageView = NoviceTaskTestAccess::page(entry)->findChild<VyoWebView *>(QStringLiteral("novicePageView"));
    // The view has more than one bridge below it. The refresh is sent from the one that is not the
    // view's own global bridge, and the test fails if there is none.
    for (GlobalWebBridge *bridge : pageView->findChildren<GlobalWebBridge *>())
        if (bridge != pageView->globalBridge())
            common = bridge;
    QVERIFY(common);
    // From here the call passes from the bridge through the page to the entry's signalRefresh, and
    // on to the service. The first part is direct, so the spy is checked at once; the reply is
    // waited for.
    emit common->signalRefreshInfo();
    QCOMPARE(refresh.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(entry.isVisible(), TestSuite::guardMs(kNoviceWaitMs));
    // Counted after the entry has become visible, when the answer is in: one refresh leads to one
    // request.
    QCOMPARE(m_service->requestsTo(QStringLiteral("/api/v1/newcomer/list")).size(), 1);
    auto *progress = entry.findChild<CCustomizeProgressBar *>(QStringLiteral("noviceProgress"));
    QVERIFY(progress->maximum() > 0);
    QCOMPARE(progress->value(), NoviceTaskTestAccess::claimedCount(entry));
}

OCUVI_TEST_CLASS(TestNoviceTask)
#include "tst_novicetask.moc"
