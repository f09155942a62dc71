// The signed-in user's teams: the list the service keeps for the user, and a
// current team from sign-in on (the personal account without one, and again
// when the stored team is no longer the user's, after a notice).
#include "LiveServiceFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "livestream/LiveChannelListWidget.h"
#include "publish/PublishVideoDlg.h"
#include "teammanager/TeamManager.h"

#include "BridgeConnector.h"
#include "VyoConfirmDialog.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const int kTeamWaitMs = 10000;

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
    int closed = 0;

private:
    QTimer m_timer;
};

} // namespace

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

private:
    std::unique_ptr<LiveServiceFixture> m_service;
};

void TestTeamManager::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/team-service"));
    QVERIFY(m_service->isReady());
    const double user = double(m_service->userId());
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
    QVERIFY(!manager->isRequesting());
}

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
    if (!signedIn)
        login->setLoginTokens(QStringLiteral("not-a-token"), QString(), QString(), QDateTime());
    QSignalSpy teamInfo(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamInfoChanged);
    QSignalSpy ended(TeamManager::instance(), &TeamManager::signalCanUpdateTeamList);
    NoticeCloser closer;

    TeamManager::instance()->adoptCurrentTeam();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kTeamWaitMs);
    QTest::qWait(100);
    QCOMPARE(settings->getCurrentTeamId(), current);
    QCOMPARE(teamInfo.count(), announced);
    if (announced > 0)
        QCOMPARE(teamInfo.first().at(0).toString(), QStringLiteral("0"));
    QCOMPARE(closer.closed, notices);
    if (!signedIn)
        login->setLoginTokens(m_service->accessToken(), QString(), QString(), QDateTime());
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
    QPointer<LiveChannelListWidget> guard(list);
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

OCUVI_TEST_CLASS(TestTeamManager)
#include "tst_teammanager.moc"
