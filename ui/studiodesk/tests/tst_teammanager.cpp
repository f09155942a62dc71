// The signed-in user's teams: the list the service keeps for the user, and a
// current team from sign-in on (the personal account without one, and again
// when the stored team is no longer the user's, after a notice).
#include "TeamManagerTestAccess.h"
#include "LiveServiceFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "studiodesk/livestream/LiveChannelListWidget.h"
#include "studiodesk/publish/PublishVideoDlg.h"
#include "studiodesk/teammanager/TeamManager.h"

#include "studiodesk/BridgeConnector.h"
#include "VyoConfirmDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QUrlQuery>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// An upper bound only: the waits end as soon as their condition holds, so a passing run does not
// take this long.
const int kTeamWaitMs = 10000;

// The members decide whose team it is. The service lists a team only for the users named there,
// which is how a test gets a team the user is not in.
QJsonObject team(const QString &id, const QString &name, const QJsonArray &members, int shipCard = 0)
{
    return {{QStringLiteral("teamId"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("members"), members},
            {QStringLiteral("shipCard"), shipCard}};
}

// Closes the notices that open meanwhile, counting them.
class NoticeCloser : public QObject
{
public:
    // A modal notice runs its own event loop, in which this timer keeps firing, so a notice is
    // closed from within while the code that opened it is still waiting. It looks every 50 ms and
    // handles one notice at a time, always by accepting it. Other modal windows are left open.
    NoticeCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *notice = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget())) {
                ++closed;
                notice->accept();
            }
        });
        m_timer.start(50);
    }
    // Tests compare this with the number of notices they expect, zero included, so an unexpected
    // notice is caught as well as a missing one.
    int closed = 0;

private:
    QTimer m_timer;
};

// Wraps the data in the envelope of an accepted answer, which is code 0; a test that needs a
// refusal writes its body out itself.
QByteArray serviceAnswer(const QJsonObject &data)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QStringLiteral("ok")},
                                     {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

// The total is passed separately from the list, so an answer can claim five million teams while
// carrying only one.
QByteArray listAnswer(const QJsonArray &list, int total)
{
    return serviceAnswer({{QStringLiteral("list"), list},
                   {QStringLiteral("pagination"), QJsonObject{{QStringLiteral("total"), total}}}});
}

// The name repeats the id, as the tests using these entries tell teams apart by id alone.
QJsonObject teamEntry(const QString &id, const QString &logo = QString())
{
    return {{QStringLiteral("teamId"), id}, {QStringLiteral("name"), id}, {QStringLiteral("logo"), logo}};
}

// The service records the raw query string, so the value comes back as text; it is empty when the
// parameter was not sent.
QString pageSizeOf(const QJsonValue &request)
{
    return QUrlQuery(request.toObject().value(QStringLiteral("query")).toString())
        .queryItemValue(QStringLiteral("pagesize"));
}

} // namespace

// The tests share one service and the singletons behind the team manager. Resetting the service
// forgets the recorded requests but keeps the teams written in initTestCase, so a test that counts
// requests resets first and can still expect "team-a" and "team-b". Tests that change the current
// team set it themselves before they rely on it.
class TestTeamManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listOfTheUsersTeams();
    void currentTeamFromSignIn_data();
    void currentTeamFromSignIn();
    void openWindowsFollowTheCurrentTeam();
    void notInTheSelectedTeamResetsOnce();
    void pageSizeAsked_data();
    void pageSizeAsked();
    void largeTotalsAskedOnceAndCapped_data();
    void largeTotalsAskedOnceAndCapped();
    void badListAnswers_data();
    void badListAnswers();
    void logosOneAtATime();
    void switchToPersonal_data();
    void switchToPersonal();
    void pagesWithClientToken_data();
    void pagesWithClientToken();
    void teamConfiguration_data();
    void teamConfiguration();

private:
    // Runs one refresh to its end; false when the signal did not come once.
    bool refresh(int pageSize);
    std::unique_ptr<LiveServiceFixture> m_service;
};

void TestTeamManager::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/team-service"));
    QVERIFY(m_service->isReady());
    const double user = double(m_service->userId());
    // Three memberships: "team-a" has the user alone, "team-x" only somebody else, "team-b" both.
    // "team-x" serves later tests as the team the user has left.
    QVERIFY(m_service->writeTeams({team(QStringLiteral("team-a"), QStringLiteral("Alpha"), {user}, 3),
                                   team(QStringLiteral("team-x"), QStringLiteral("Other"), {user + 1}),
                                   team(QStringLiteral("team-b"), QStringLiteral("Beta"), {user + 1, user})}));
}

void TestTeamManager::cleanupTestCase()
{
    m_service.reset();
}

// The user's teams in the service's order, another user's left out; a
// second request while one runs is refused.
void TestTeamManager::listOfTheUsersTeams()
{
    QVERIFY(m_service->service().reset());
    TeamManager *manager = TeamManager::instance();
    QSignalSpy ended(manager, &TeamManager::signalCanUpdateTeamList);
    MessageCapture log;
    // No event loop runs between the two calls, so the first request is certain to be still open
    // when the second is made.
    manager->requestTeamList(0);
    manager->requestTeamList(0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kTeamWaitMs);
    QCOMPARE(log.count(QStringLiteral("it is requesting team list, please wait result")), 1);
    QCOMPARE(m_service->requestsTo(QStringLiteral("/api/v1/team/list")).size(), 1);
    const QList<TeamInfo> &teams = manager->teamList();
    QCOMPARE(teams.size(), 2);
    QCOMPARE(teams.at(0).teamId, QStringLiteral("team-a"));
    QCOMPARE(teams.at(0).name, QStringLiteral("Alpha"));
    QCOMPARE(teams.at(0).shipCard, 3);
    QCOMPARE(teams.at(1).teamId, QStringLiteral("team-b"));
    // The flag has to be cleared at the end, or each later refresh would be refused as a second
    // request.
    QVERIFY(!TeamManagerTestAccess::isRequesting(*manager));
}

// "announced" counts the signals about a changed team and "notices" the dialogs shown. Only a team
// that was stored and then lost costs the user a notice; a first sign-in takes the personal
// account silently.
void TestTeamManager::currentTeamFromSignIn_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("announced");
    QTest::addColumn<int>("notices");
    QTest::newRow("none stored") << "" << true << "0" << 1 << 0;
    QTest::newRow("a team of the user") << "team-b" << true << "team-b" << 0 << 0;
    QTest::newRow("the personal account") << "0" << true << "0" << 0 << 0;
    QTest::newRow("a team the user left") << "team-x" << true << "0" << 1 << 1;
    // The same foreign team as in the row above, but the service refuses the list. Without a list
    // nobody can say that the user has left, so the stored team stays.
    QTest::newRow("refused list keeps the team") << "team-x" << false << "team-x" << 0 << 0;
}

void TestTeamManager::currentTeamFromSignIn()
{
    QFETCH(QString, stored);
    QFETCH(bool, signedIn);
    QFETCH(QString, current);
    QFETCH(int, announced);
    QFETCH(int, notices);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setCurrentTeam(stored);
    auto *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    // A token the service does not accept makes the list request fail while the rest of the
    // sign-in stays as it is.
    if (!signedIn)
        login->setLoginTokens(QStringLiteral("not-a-token"), QString(), QString(), QDateTime());
    QSignalSpy teamInfo(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamInfoChanged);
    QSignalSpy ended(TeamManager::instance(), &TeamManager::signalCanUpdateTeamList);
    NoticeCloser closer;

    TeamManager::instance()->adoptCurrentTeam();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kTeamWaitMs);
    // Leaves time for a second signal or another notice; the closer looks every 50 ms, so it gets
    // about two more turns before the counts are compared.
    QTest::qWait(100);
    QCOMPARE(settings->getCurrentTeamId(), current);
    QCOMPARE(teamInfo.count(), announced);
    if (announced > 0)
        QCOMPARE(teamInfo.first().at(0).toString(), QStringLiteral("0"));
    QCOMPARE(closer.closed, notices);
    // The login object is shared, so the rows and tests that follow need the accepted token back.
    if (!signedIn)
        login->setLoginTokens(m_service->accessToken(), QString(), QString(), QDateTime());
}

// Only the first report of a run moves the user to the personal account.
void TestTeamManager::notInTheSelectedTeamResetsOnce()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    QSignalSpy teamInfo(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamInfoChanged);
    // The expected id and name after each of two identical rounds: the first report moves the user
    // to the personal account and clears the name, the second leaves "team-x" and its name in
    // place.
    const QString expected[][2] = {{QStringLiteral("0"), QString()},
                                   {QStringLiteral("team-x"), QStringLiteral("Team X")}};
    for (const auto &after : expected) {
        settings->setCurrentTeam(QStringLiteral("team-x"));
        settings->setCurrentTeamName(QStringLiteral("Team X"));
        TeamManager::instance()->resetToPersonalSpaceOnce();
        QCOMPARE(settings->getCurrentTeamId(), after[0]);
        QCOMPARE(settings->getCurrentTeamName(), after[1]);
    }
    QCOMPARE(teamInfo.count(), 1);
    QCOMPARE(teamInfo.first().at(0).toString(), QStringLiteral("0"));
    QCOMPARE(teamInfo.first().at(1).toString(), QString());
    // The second round has left "team-x" stored, so the personal account is put back by hand.
    settings->setCurrentTeam(TeamManager::PersonalTeamId);
    settings->setCurrentTeamName(QString());
}

// The team the user left gives way to the personal account while the live
// channel list and the publish dialog are open: the list asks for the
// account's channels, the dialog takes the account as its destination.
void TestTeamManager::openWindowsFollowTheCurrentTeam()
{
    QVERIFY(m_service->service().reset());
    QVERIFY(m_service->writeChannels({LiveServiceFixture::storedChannel(QStringLiteral("x1"),
                                                                        QStringLiteral("rtmp://127.0.0.1:9/live"),
                                                                        QStringLiteral("streamkey-1"), true)},
                                     QStringLiteral("team-x")));
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("team-x"));
    auto *list = new LiveChannelListWidget;
    // The widget can be deleted while the events of the switch are handled. The guard is null in
    // that case, and the delete at the end does nothing.
    QPointer<LiveChannelListWidget> guard(list);
    // The list's first request, for "team-x", has to be in before the switch, so that the later
    // request for "0" can only come from following the change.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(QStringLiteral("/api/v1/live/channel/list")).size(), 1,
                              kTeamWaitMs);
    PublishVideoDlg publish;
    publish.show();
    QVERIFY(QTest::qWaitForWindowExposed(&publish));
    QCOMPARE(publish.teamId(), QStringLiteral("team-x"));
    NoticeCloser closer;

    TeamManager::instance()->adoptCurrentTeam();
    QTRY_COMPARE_WITH_TIMEOUT(closer.closed, 1, kTeamWaitMs);
    QCOMPARE(publish.teamId(), QStringLiteral("0"));
    // Counts the recorded requests whose query names the team. This is a text search, so it also
    // matches longer ids with the same beginning; "teamId=0" does not occur in "teamId=team-x",
    // which is all this test needs.
    const auto listsAskedFor = [this](const QString &team) {
        int count = 0;
        for (const QJsonValue &request : m_service->requestsTo(QStringLiteral("/api/v1/live/channel/list")))
            count += request.toObject().value(QStringLiteral("query")).toString().contains(
                QStringLiteral("teamId=") + team);
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(listsAskedFor(QStringLiteral("0")), 1, kTeamWaitMs);
    delete guard.data();
}

// Combines the three conditions of an orderly end: the signal came, it came once, and the manager
// is ready for the next request. Logos are part of a refresh, so they are settled when this
// returns.
bool TestTeamManager::refresh(int pageSize)
{
    // The personal account: no refresh here ends in a notice.
    SettingsDataManager::Instance()->setCurrentTeam(TeamManager::PersonalTeamId);
    QSignalSpy ended(TeamManager::instance(), &TeamManager::signalCanUpdateTeamList);
    TeamManager::instance()->requestTeamList(pageSize);
    // The wait reports only signals that arrive while it runs. The second condition accepts one
    // that was already emitted during the request call.
    if (!ended.wait(kTeamWaitMs) && ended.isEmpty())
        return false;
    // A second end signal would arrive late, so it gets a short time to show up before the count
    // is taken.
    QTest::qWait(50);
    return ended.count() == 1 && !TeamManagerTestAccess::isRequesting(*TeamManager::instance());
}

// Zero and negative sizes mean "no wish" and fall back to 100; any other value is sent as it is.
void TestTeamManager::pageSizeAsked_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("sent");
    QTest::newRow("zero") << 0 << "100";
    QTest::newRow("negative") << -5 << "100";
    QTest::newRow("given") << 30 << "30";
}

void TestTeamManager::pageSizeAsked()
{
    QFETCH(int, asked);
    QFETCH(QString, sent);
    QVERIFY(m_service->service().reset());
    QVERIFY(refresh(asked));
    const QJsonArray requests = m_service->requestsTo(QStringLiteral("/api/v1/team/list"));
    // The user has two teams, which fit into the smallest page asked for here, so no second
    // request may follow.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(pageSizeOf(requests.at(0)), sent);
    QCOMPARE(QUrlQuery(requests.at(0).toObject().value(QStringLiteral("query")).toString())
                 .queryItemValue(QStringLiteral("page")),
             QStringLiteral("1"));
}

// A total above a page is asked for once, never above the cap, and the
// second answer is taken whatever its total says.
void TestTeamManager::largeTotalsAskedOnceAndCapped_data()
{
    // A total of 100 still fits the first page of 100. With 101 the second request asks for
    // exactly 101, and 5000000 is cut to 1000. The larger second total in the last row must not
    // lead to a third request.
    QTest::addColumn<int>("firstTotal");
    QTest::addColumn<int>("secondTotal");
    QTest::addColumn<QStringList>("sizes");
    QTest::newRow("100 at once") << 100 << 0 << QStringList{"100"};
    QTest::newRow("101 asked again") << 101 << 101 << QStringList{"100", "101"};
    QTest::newRow("huge and changing") << 5000000 << 7000000 << QStringList{"100", "1000"};
}

void TestTeamManager::largeTotalsAskedOnceAndCapped()
{
    QFETCH(int, firstTotal);
    QFETCH(int, secondTotal);
    QFETCH(QStringList, sizes);
    QVERIFY(m_service->service().reset());
    const QString path = QStringLiteral("/api/v1/team/list");
    QVERIFY(m_service->service().script(path, 200, listAnswer({teamEntry("t1")}, firstTotal)));
    // Queued behind the first answer.
    QVERIFY(m_service->service().script(QJsonObject{
        {"path", path},
        {"status", 200},
        {"body", QString::fromUtf8(listAnswer({teamEntry("t1"), teamEntry("t2")}, secondTotal))},
        {"append", true}}));
    QVERIFY(refresh(0));
    QStringList sent;
    for (const QJsonValue &request : m_service->requestsTo(path))
        sent << pageSizeOf(request);
    QCOMPARE(sent, sizes);
    QStringList ids;
    for (const TeamInfo &team : TeamManager::instance()->teamList())
        ids << team.teamId;
    // The answers differ in content: one request leaves the list of the first, two leave that of
    // the second, which replaces the first and is not added to it.
    const QStringList expected = sizes.size() == 1 ? QStringList{"t1"} : QStringList{"t1", "t2"};
    QCOMPARE(ids, expected);
}

void TestTeamManager::badListAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QStringList>("teams");
    // What the refresh before the scripted answer has loaded; rows that expect it describe
    // failures, the others an accepted answer.
    const QStringList kept{"team-a", "team-b"};
    // The body breaks off in the middle, so despite status 200 it is not a service answer and
    // counts as a failure.
    QTest::newRow("not JSON") << 200 << QByteArray("{\"code\":0,\"data\":") << false << kept;
    QTest::newRow("no data") << 200 << QByteArray("{\"code\":0,\"msg\":\"ok\"}") << false << QStringList();
    // The list does hold a team, but without pagination it is not used and the result is empty.
    QTest::newRow("no pagination") << 200 << serviceAnswer({{"list", QJsonArray{teamEntry("t1")}}}) << false << QStringList();
    QTest::newRow("empty list") << 200 << listAnswer({}, 0) << false << QStringList();
    QTest::newRow("list not an array") << 200 << serviceAnswer({{"list", "t1"}, {"pagination", QJsonObject{{"total", 1}}}})
                                       << false << QStringList();
    // Entries with an empty or missing id are skipped, and so is the second "t1". The remaining
    // teams keep the order in which they were sent.
    QTest::newRow("no id, duplicate") << 200
                                      << listAnswer({teamEntry("t1"), teamEntry(""), QJsonObject{{"name", "x"}}, teamEntry("t1"),
                                                     teamEntry("t2")},
                                                    5)
                                      << false << QStringList{"t1", "t2"};
    QTest::newRow("connection dropped") << 200 << QByteArray() << true << kept;
}

// A failed request (an answer that is no service answer counts as one)
// keeps the list; an accepted answer replaces it, broken or not.
void TestTeamManager::badListAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    QFETCH(QStringList, teams);
    QVERIFY(m_service->service().reset());
    // Loads the two real teams first; without them a kept list and an emptied one would look the
    // same.
    QVERIFY(refresh(0));
    QCOMPARE(TeamManager::instance()->teamList().size(), 2);
    QVERIFY(m_service->service().script(QStringLiteral("/api/v1/team/list"), status, body, 0, 1, drop));
    QVERIFY(refresh(0));
    QStringList ids;
    for (const TeamInfo &team : TeamManager::instance()->teamList())
        ids << team.teamId;
    QCOMPARE(ids, teams);
}

// Three logos one after the other: the broken second keeps a null picture,
// one signal after the third; a picture above the pixel bound is refused.
void TestTeamManager::logosOneAtATime()
{
    QVERIFY(m_service->service().reset());
    // Files in this directory are served under /content/, which is where the logo addresses below
    // point.
    const QString content = m_service->service().dataDir() + QStringLiteral("/content");
    QVERIFY(QDir().mkpath(content));
    const auto writePicture = [&](const QString &name, const QSize &size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return picture.save(content + QLatin1Char('/') + name, "PNG");
    };
    QVERIFY(writePicture(QStringLiteral("logo1.png"), QSize(8, 8)));
    QVERIFY(writePicture(QStringLiteral("logo3.png"), QSize(4, 6)));
    QVERIFY(writePicture(QStringLiteral("logo4.png"), QSize(300, 300)));
    const QString base = m_service->service().baseUrl().toString() + QStringLiteral("/content/");
    // Two usable logos, one address without a file, one picture that is too large and one address
    // that is not on the web, each failing or loading in its own entry.
    QVERIFY(m_service->service().script(
        QStringLiteral("/api/v1/team/list"), 200,
        listAnswer({teamEntry("t1", base + "logo1.png"), teamEntry("t2", base + "missing.png"), teamEntry("t3", base + "logo3.png"),
                    teamEntry("t4", base + "logo4.png"), teamEntry("t5", "file:///etc/hostname")},
                   5)));
    // The bound counts pixels and not bytes: 300 x 300 = 90000 is over 10000, while 8 x 8 = 64 and
    // 4 x 6 = 24 are well below.
    SettingsDataManager::Instance()->setConfigValue(TeamManager::MaxLogoPixelsKey, QStringLiteral("10000"));
    QVERIFY(refresh(0));
    // Cleared before the checks, which may end the test early, so the low bound does not stay in
    // the settings for others.
    SettingsDataManager::Instance()->setConfigValue(TeamManager::MaxLogoPixelsKey, QString());
    const QList<TeamInfo> &teams = TeamManager::instance()->teamList();
    QCOMPARE(teams.size(), 5);
    const QList<bool> loaded{true, false, true, false, false};
    for (int i = 0; i < teams.size(); ++i) {
        QCOMPARE(teams.at(i).logoLoaded, loaded.at(i));
        QCOMPARE(teams.at(i).logoPixmap.isNull(), !loaded.at(i));
    }
    // The size identifies the picture: the third logo has landed in the third entry and was not
    // shifted by the failure of the second.
    QCOMPARE(teams.at(2).logoPixmap.size(), QSize(4, 6));
    // The missing logo and the oversized one are requested too, which makes four; the file address
    // is never sent to the service.
    QCOMPARE(m_service->requestsTo(QStringLiteral("/content/")).size(), 4);
    // A late answer with no download running changes nothing.
    TeamManager::instance()->slotDownloadFinished(QByteArray("late"));
    QVERIFY(teams.at(1).logoPixmap.isNull());
}

// A report counts only when it names the team that is current. A late report about another team,
// an empty id or the personal account changes nothing.
void TestTeamManager::switchToPersonal_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<bool>("switches");
    QTest::newRow("personal") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("another team") << "team-b" << false;
    QTest::newRow("the current team") << "team-a" << true;
}

void TestTeamManager::switchToPersonal()
{
    QFETCH(QString, reported);
    QFETCH(bool, switches);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setCurrentTeam(QStringLiteral("team-a"));
    settings->setCurrentTeamName(QStringLiteral("Alpha"));
    QSignalSpy teamInfo(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamInfoChanged);
    NoticeCloser closer;
    // The notice opens and is closed while the signal is being delivered, so the results can be
    // compared on the next line without waiting.
    emit BridgeConnector::getInstance()->signalNeedSwitchToPersonalVersion(reported);
    QCOMPARE(closer.closed, switches ? 1 : 0);
    QCOMPARE(settings->getCurrentTeamId(), switches ? QStringLiteral("0") : QStringLiteral("team-a"));
    QCOMPARE(teamInfo.count(), switches ? 1 : 0);
    if (switches) {
        QCOMPARE(teamInfo.first().at(0).toString(), QStringLiteral("0"));
        QVERIFY(teamInfo.first().at(1).toString().isEmpty());
        QCOMPARE(teamInfo.first().at(2).toInt(), VyoEngine::CoreEngine::instance()->getShipCard());
        // The announcement carries an empty name, while the name in the settings stays as it was.
        QCOMPARE(settings->getCurrentTeamName(), QStringLiteral("Alpha"));
    }
}

// Which address opens for which opener; "#" stands for the client token.
void TestTeamManager::pagesWithClientToken_data()
{
    // 0 opens the given address; 1, 2 and 3 open the manager's own pages and leave the address
    // column empty.
    QTest::addColumn<int>("opener");
    QTest::addColumn<QString>("address");   // after the site address; openWebPageWithCToken's argument
    QTest::addColumn<QByteArray>("tokenAnswer");
    QTest::addColumn<QString>("opened");    // empty: nothing opens
    // An empty answer column makes the test script a normal answer with its own token.
    const QByteArray fine;
    QTest::newRow("placeholder twice") << 0 << "/task?a={ctoken}&b={ctoken}" << fine << "/task?a=#&b=#";
    // The token is requested even when the address has no place for it, and the address opens
    // unchanged.
    QTest::newRow("no placeholder") << 0 << "/task?a=1" << fine << "/task?a=1";
    QTest::newRow("empty token") << 0 << "/task?a={ctoken}" << serviceAnswer({{"ctoken", ""}}) << "";
    QTest::newRow("token refused") << 0 << "/task?a={ctoken}" << QByteArray("{\"code\":1006,\"msg\":\"no\"}") << "";
    QTest::newRow("foreign host") << 0 << "https://example.com/task?a={ctoken}" << fine << "";
    // The host matches the service's and only the port differs; that is already foreign, so no
    // token is requested for it.
    QTest::newRow("foreign port") << 0 << "http://127.0.0.1:9/task?a={ctoken}" << fine << "";
    QTest::newRow("other scheme") << 0 << "file:///task?a={ctoken}" << fine << "";
    // The current team is "team a", and its space has to appear as %20 in the address.
    QTest::newRow("team settings") << 1 << "" << fine << "/team/setting?teamid=team%20a&ctoken=#";
    QTest::newRow("invitation") << 2 << "" << fine << "/team/setting?teamid=team%20a&invite=1&ctoken=#&tabid=1";
    QTest::newRow("new workspace") << 3 << "" << fine << "/account/video?teamid=team%20a&ctoken=#&newteam=1";
}

void TestTeamManager::pagesWithClientToken()
{
    QFETCH(int, opener);
    QFETCH(QString, address);
    QFETCH(QByteArray, tokenAnswer);
    QFETCH(QString, opened);
    QVERIFY(m_service->service().reset());
    const QString tokenPath = QStringLiteral("/api/v1/account/ctoken");
    // A token with characters that must be encoded.
    const QString token = QStringLiteral("t0k/en+=&%1").arg(QTest::currentDataTag());
    QVERIFY(m_service->service().script(tokenPath, 200,
                                        tokenAnswer.isEmpty() ? serviceAnswer({{"ctoken", token}}) : tokenAnswer));
    const QString site = m_service->service().baseUrl().toString();
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("team a"));
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    MessageCapture log;
    TeamManager *manager = TeamManager::instance();
    switch (opener) {
    case 0:
        // Addresses beginning with a slash belong to the service, whose address is known only at
        // run time; the foreign ones are passed on as they stand.
        manager->openWebPageWithCToken(address.startsWith(QLatin1Char('/')) ? site + address : address);
        break;
    case 1:
        manager->openTeamSettingPage();
        break;
    case 2:
        manager->openInvitePage();
        break;
    default:
        manager->openNewWorkspacePage();
    }
    // Tells the two reasons for nothing being opened apart. With a scripted token answer the
    // request was made and its result was no use; without one the address was turned down before
    // any request.
    const bool asked = opened.isEmpty() ? !tokenAnswer.isEmpty() : true;
    if (asked)
        QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(tokenPath).size(), 1, kTeamWaitMs);
    // Nothing signals that a page was not opened, so the test allows some time for an unwanted
    // request or page to appear.
    QTest::qWait(200);
    if (!asked)
        QCOMPARE(m_service->requestsTo(tokenPath).size(), 0);
    if (opened.isEmpty()) {
        QCOMPARE(browser.count(), 0);
    } else {
        QCOMPARE(browser.count(), 1);
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
        // Each "#" stands for one encoded token, so with two placeholders the same token is
        // expected in both places.
        QCOMPARE(browser.first().at(0).toString(), site + QString(opened).replace(QLatin1Char('#'), encoded));
    }
    // The token must not reach the log, neither as it is nor in its encoded form.
    QVERIFY(!log.joined().contains(token));
    QVERIFY(!log.joined().contains(QString::fromLatin1(QUrl::toPercentEncoding(token))));
}

// Only the numbers 0 and 1 lead to a dialog: 0 offers the address that came with the answer, 1 the
// page for a new workspace. The text "0" is not taken for the number, and an address without a
// value is ignored.
void TestTeamManager::teamConfiguration_data()
{
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("opened");   // "#": the new-workspace page with a token
    QTest::newRow("beta") << QJsonObject{{"v", 0}, {"betaUrl", "https://example.com/beta"}} << 1
                          << "https://example.com/beta";
    QTest::newRow("workspace") << QJsonObject{{"v", 1}} << 1 << "#";
    QTest::newRow("other value") << QJsonObject{{"v", 2}} << 0 << "";
    QTest::newRow("value as text") << QJsonObject{{"v", "0"}} << 0 << "";
    QTest::newRow("no value") << QJsonObject{{"betaUrl", "https://example.com/beta"}} << 0 << "";
}

void TestTeamManager::teamConfiguration()
{
    QFETCH(QJsonObject, data);
    QFETCH(int, dialogs);
    QFETCH(QString, opened);
    QVERIFY(m_service->service().reset());
    QVERIFY(m_service->service().script(QStringLiteral("/api/v1/team/config"), 200, serviceAnswer(data)));
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    // Accepting the dialog is what opens the page, so the closer also plays the user who agrees.
    NoticeCloser closer;
    TeamManager::instance()->requestTeamConfig();
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(QStringLiteral("/api/v1/team/config")).size(), 1, kTeamWaitMs);
    if (!opened.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(browser.count(), 1, kTeamWaitMs);
    // Long enough for about four looks of the closer, so a dialog that should not open in the
    // silent rows would be counted.
    QTest::qWait(200);
    QCOMPARE(closer.closed, dialogs);
    QCOMPARE(browser.count(), opened.isEmpty() ? 0 : 1);
    // The token in this address is given out by the service itself, so only the fixed part is
    // compared.
    if (opened == QLatin1String("#"))
        QVERIFY(browser.first().at(0).toString().contains(QStringLiteral("/account/video?teamid=")));
    else if (!opened.isEmpty())
        QCOMPARE(browser.first().at(0).toString(), opened);
}

OCUVI_TEST_CLASS(TestTeamManager)
#include "tst_teammanager.moc"
