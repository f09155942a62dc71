// The team chooser of the personal panel: rows for the personal account and
// the user's teams from the local service, the current team checked, a click
// switching and storing the team and fetching its details, refusals while
// recording, drags that are no clicks, and stale detail answers dropped.
#include "TeamListTestAccess.h"
#include "ThumbButtonTestAccess.h"
#include "LiveServiceFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/teammanager/TeamInfoWidget.h"
#include "studiodesk/teammanager/TeamListWidget.h"
#include "studiodesk/teammanager/TeamManager.h"
#include "studiodesk/teammanager/ThumbButton.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "WebProxyEngine.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// The invite token is built from the id ("t2" gives "invite-t2"), so a detail answer shows which
// team it belongs to. JSON numbers are doubles; the end stamp is far below 2^53 and survives the
// trip exactly.
QJsonObject storedTeam(const QString &id, const QString &name, quint64 member, int shipCard)
{
    return {{QStringLiteral("teamId"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("shipCard"), shipCard},
            {QStringLiteral("inviteToken"), QStringLiteral("invite-") + id},
            {QStringLiteral("endStamp"), 1700000000000.0},
            {QStringLiteral("members"), QJsonArray{double(member)}}};
}

// Presses at (40, 20) and releases moveBy pixels to the right. Zero is a plain click;
// dragIsNoClick passes distances around the drag threshold.
void clickTeamRow(TeamInfoWidget *row, int moveBy = 0)
{
    QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
    QTest::mouseRelease(row, Qt::LeftButton, Qt::NoModifier, QPoint(40 + moveBy, 20));
}

} // namespace

// The team manager, the settings and the recorder are singletons that outlive a single test. Tests
// that depend on the team list or the current team therefore set both before they build a list
// widget, and put back what they switched on elsewhere.
class TestTeamList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyThePersonalAccount();
    void currentTeamSecondOfThree();
    void storedTeamMissingAsksForPersonal();
    void clickSwitchesStoresAndAnnounces();
    void refusedWhileRecordingOrStreaming_data();
    void refusedWhileRecordingOrStreaming();
    void dragIsNoClick();
    void staleDetailAnswerDropped();
    void longNamesElided_data();
    void longNamesElided();

private:
    // Asks the service for the user's teams and waits for the answer.
    bool loadTeams(const QJsonArray &teams);

    // Created once in initTestCase and shared by the tests, which replace its teams through
    // loadTeams.
    std::unique_ptr<LiveServiceFixture> m_service;
};

void TestTeamList::initTestCase()
{
    // The tests overwrite the stored current team, so nothing may run unless the settings store is
    // a separate one. A failure here makes Qt Test skip the whole class.
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/team-list-service"));
    QVERIFY(m_service->isReady());
}

void TestTeamList::cleanupTestCase()
{
    m_service.reset();
    // The settings outlive this class, so the last team chosen here must not become the starting
    // point of another one.
    SettingsDataManager::Instance()->setCurrentTeam(QString());
}

// The spy exists before the request, so the end signal cannot be missed. The size check also fails
// when the service leaves a team out, so the teams passed in must have the signed-in user as a
// member.
bool TestTeamList::loadTeams(const QJsonArray &teams)
{
    if (!m_service->writeTeams(teams))
        return false;
    QSignalSpy ended(TeamManager::instance(), &TeamManager::signalCanUpdateTeamList);
    TeamManager::instance()->requestTeamList(0);
    return ended.wait(TestSuite::guardMs(20000)) && TeamManager::instance()->teamList().size() == teams.size();
}

void TestTeamList::onlyThePersonalAccount()
{
    QVERIFY(loadTeams(QJsonArray()));
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
    TeamListWidget list;
    QCOMPARE(list.rowCount(), 1);
    // The constructor creates the personal row but selects nothing; the stored team is applied by
    // updateTeamList, which also makes the announcement counted below.
    QVERIFY(!TeamListTestAccess::personalRow(list)->isSelected());
    QSignalSpy switched(&list, &TeamListWidget::signalSwitchTeam);
    list.updateTeamList();
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.size(), QSize(334, 93));
    QCOMPARE(TeamListTestAccess::selectedRow(list), TeamListTestAccess::personalRow(list));
    // The list is never shown here, so isVisible would be false in any case. isVisibleTo asks
    // whether the check mark would appear once its row does.
    QVERIFY(TeamListTestAccess::personalRow(list)->findChild<QLabel *>(QStringLiteral("teamCheck"))->isVisibleTo(TeamListTestAccess::personalRow(list)));
    const ThumbButton *personal = TeamListTestAccess::personalRow(list)->findChild<ThumbButton *>(QStringLiteral("teamThumb"));
    QVERIFY(!ThumbButtonTestAccess::showsTeamFlag(*personal));
    QCOMPARE(switched.size(), 1);
    QCOMPARE(switched[0][0].toString(), QStringLiteral("0"));
    QCOMPARE(switched[0][1].toString(), TeamListWidget::tr("Personal edition"));
    QCOMPARE(switched[0][2].toInt(), VyoEngine::CoreEngine::instance()->getShipCard());
    // The personal account has no details to fetch, so no proxy for them is created.
    QVERIFY(!TeamListTestAccess::detailProxy(list));
}

void TestTeamList::currentTeamSecondOfThree()
{
    const quint64 me = m_service->userId();
    QVERIFY(loadTeams({storedTeam("t1", "One", me, 1), storedTeam("t2", "Two", me, 2), storedTeam("t3", "Three", me, 3)}));
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("t2"));
    TeamListWidget list;
    QSignalSpy switched(&list, &TeamListWidget::signalSwitchTeam);
    QSignalSpy detail(&list, &TeamListWidget::signalUpdateCurrentTeamDetail);
    list.updateTeamList();
    QCOMPARE(list.rowCount(), 4);
    QCOMPARE(list.size(), QSize(334, 180));
    // Row 0 is the personal account and the teams follow from row 1, which puts "t2" in row 2.
    QCOMPARE(TeamListTestAccess::selectedRow(list), list.row(2));
    QVERIFY(!list.row(1)->isSelected() && !list.row(3)->isSelected() && !TeamListTestAccess::personalRow(list)->isSelected());
    QVERIFY(ThumbButtonTestAccess::showsTeamFlag(*list.row(2)->findChild<ThumbButton *>(QStringLiteral("teamThumb"))));
    QCOMPARE(switched.size(), 1);
    // The announcement carries id, name and ship card, and is sent at once; the invite token and
    // end stamp follow later with the detail answer.
    QCOMPARE(switched[0], (QVariantList{QStringLiteral("t2"), QStringLiteral("Two"), 2}));
    QVERIFY(detail.wait(TestSuite::guardMs(20000)));
    QCOMPARE(detail[0][0].toString(), QStringLiteral("invite-t2"));
    QCOMPARE(detail[0][1].toLongLong(), 1700000000000LL);
    // The test before this one selects only the personal account, so the single request counted
    // here comes from this list's one update.
    QCOMPARE(m_service->requestsTo(QStringLiteral("/api/v1/team/detail")).size(), 1);

    // A second answer of the manager refreshes the rows instead of doubling them.
    list.updateTeamList();
    QCOMPARE(list.rowCount(), 4);

    // The rows overflow the area: the overlay bar shows while the pointer is over them.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The range of the bar is known only after the shown list has been laid out, hence the wait.
    QTRY_VERIFY(list.findChild<OverlayScrollBar *>(QStringLiteral("teamListScrollBar"))->maximum() > 0);
    // The event is sent by hand, so the check does not depend on where the pointer happens to be
    // on the test display.
    QEvent enter(QEvent::Enter);
    auto *scroll = list.findChild<QScrollArea *>(QStringLiteral("teamListScroll"));
    QApplication::sendEvent(scroll, &enter);
    QVERIFY(list.findChild<OverlayScrollBar *>(QStringLiteral("teamListScrollBar"))->isVisible());
    QCOMPARE(list.findChild<OverlayScrollBar *>(QStringLiteral("teamListScrollBar"))->geometry().x(), scroll->x() + 318);
}

// A stored team that is not in the list leaves every row unselected. The list reports the id and
// does not touch the settings, so "gone" is still stored afterwards; the switch itself is left to
// whoever receives the signal.
void TestTeamList::storedTeamMissingAsksForPersonal()
{
    QVERIFY(loadTeams({storedTeam("t1", "One", m_service->userId(), 1)}));
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("gone"));
    TeamListWidget list;
    QSignalSpy personal(&list, &TeamListWidget::signalNeedSwitchToPersonVersion);
    QSignalSpy switched(&list, &TeamListWidget::signalSwitchTeam);
    list.updateTeamList();
    QVERIFY(!TeamListTestAccess::selectedRow(list));
    QCOMPARE(switched.size(), 0);
    QCOMPARE(personal.size(), 1);
    QCOMPARE(personal[0][0].toString(), QStringLiteral("gone"));
    QCOMPARE(SettingsDataManager::Instance()->getCurrentTeamId(), QStringLiteral("gone"));

    // A refresh that fails (nothing listens at the address) leaves the team alone.
    const QByteArray base = qgetenv("OCUVI_SERVICE_BASE_URL");
    // The address is put back right after the wait and before the first check, because a failing
    // QVERIFY leaves the function and would otherwise keep later tests on the dead address.
    qputenv("OCUVI_SERVICE_BASE_URL", "http://127.0.0.1:9");
    QSignalSpy ended(TeamManager::instance(), &TeamManager::signalCanUpdateTeamList);
    TeamManager::instance()->requestTeamList(0);
    const bool answered = ended.wait(TestSuite::guardMs(20000));
    qputenv("OCUVI_SERVICE_BASE_URL", base);
    QVERIFY(answered);
    // The end signal comes after a failure too, so this flag is what tells "the team is not in the
    // list" from "the list could not be read". Only the first may ask for the personal account.
    QVERIFY(!TeamManager::instance()->lastRefreshListed());
    TeamListWidget afterFailure;
    QSignalSpy notAsked(&afterFailure, &TeamListWidget::signalNeedSwitchToPersonVersion);
    afterFailure.updateTeamList();
    QCOMPARE(notAsked.size(), 0);
}

void TestTeamList::clickSwitchesStoresAndAnnounces()
{
    QVERIFY(loadTeams({storedTeam("t1", "One", m_service->userId(), 4)}));
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
    TeamListWidget list;
    list.updateTeamList();
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The spies are set up after updateTeamList, which has already announced the personal account
    // once; from here on the counts belong to the clicks.
    QSignalSpy switched(&list, &TeamListWidget::signalSwitchTeam);
    QSignalSpy hub(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamChanged);
    QSignalSpy detail(&list, &TeamListWidget::signalUpdateCurrentTeamDetail);
    clickTeamRow(list.row(1));
    QCOMPARE(TeamListTestAccess::selectedRow(list), list.row(1));
    QVERIFY(!TeamListTestAccess::personalRow(list)->isSelected());
    QCOMPARE(SettingsDataManager::Instance()->getCurrentTeamId(), QStringLiteral("t1"));
    QCOMPARE(SettingsDataManager::Instance()->getCurrentTeamName(), QStringLiteral("One"));
    QCOMPARE(switched.size(), 1);
    QCOMPARE(switched[0], (QVariantList{QStringLiteral("t1"), QStringLiteral("One"), 4}));
    // The hub is told id and ship card without the name, so other windows learn of the switch in
    // the same click that stores it.
    QCOMPARE(hub.size(), 1);
    QCOMPARE(hub[0], (QVariantList{QStringLiteral("t1"), 4}));
    QVERIFY(detail.wait(TestSuite::guardMs(20000)));
    QCOMPARE(detail[0][0].toString(), QStringLiteral("invite-t1"));

    // The selected row takes no click; the personal row switches back.
    clickTeamRow(list.row(1));
    QCOMPARE(switched.size(), 1);
    clickTeamRow(TeamListTestAccess::personalRow(list));
    QCOMPARE(hub.size(), 2);
    // The personal row announces the ship card it holds itself, so the expected value is read from
    // the row and not written as a number.
    QCOMPARE(hub[1], (QVariantList{QStringLiteral("0"), TeamListTestAccess::personalRow(list)->teamInfo().shipCard}));
    QCOMPARE(SettingsDataManager::Instance()->getCurrentTeamId(), QStringLiteral("0"));
}

// Both states have to block a switch in the same way; the flag picks which of the two the recorder
// is put into.
void TestTeamList::refusedWhileRecordingOrStreaming_data()
{
    QTest::addColumn<bool>("recording");
    QTest::newRow("recording") << true;
    QTest::newRow("live push") << false;
}

// The refusal opens a dialog and the click returns only when that dialog is closed. The closing
// must therefore be queued before the click, or the test would hang.
void TestTeamList::refusedWhileRecordingOrStreaming()
{
    QFETCH(bool, recording);
    QVERIFY(loadTeams({storedTeam("t1", "One", m_service->userId(), 1)}));
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
    TeamListWidget list;
    list.updateTeamList();
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    recordVideoManager *recorder = recordVideoManager::getInstance();
    if (recording)
        recorder->setIsInRecordingLogic(true);
    else
        recorder->setIsInPushStreamingLogic(true);
    QSignalSpy pop(&list, &TeamListWidget::signalPopConfirmDialog);
    QSignalSpy hub(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamChanged);
    QString shownText;
    // Runs inside the event loop that the dialog opens while the click is still being handled. It
    // closes visible confirm dialogs only, and a dialog without labels leaves the text empty, so
    // the later check fails.
    QTimer::singleShot(0, [&shownText] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<VyoConfirmDialog *>(top); dialog && dialog->isVisible()) {
                shownText = dialog->findChildren<QLabel *>().isEmpty() ? QString() : QStringLiteral("shown");
                dialog->forceToExit();
            }
        }
    });
    clickTeamRow(list.row(1));
    // The recorder is shared with other tests, so both flags are cleared before the first check
    // that could leave the function early.
    recorder->setIsInRecordingLogic(false);
    recorder->setIsInPushStreamingLogic(false);
    QCOMPARE(shownText, QStringLiteral("shown"));
    QCOMPARE(pop.size(), 1);
    QCOMPARE(pop[0][0].toBool(), true);
    QCOMPARE(hub.size(), 0);
    // Refused means that nothing has moved: the selection, the stored team and the hub are as they
    // were before the click.
    QCOMPARE(TeamListTestAccess::selectedRow(list), TeamListTestAccess::personalRow(list));
    QCOMPARE(SettingsDataManager::Instance()->getCurrentTeamId(), QStringLiteral("0"));
}

// Checks both sides of the threshold. With a drag distance of 10, for example, a release at x = 50
// is a drag and one at x = 49 is still a click.
void TestTeamList::dragIsNoClick()
{
    QVERIFY(loadTeams({storedTeam("t1", "One", m_service->userId(), 1)}));
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
    TeamListWidget list;
    list.updateTeamList();
    QSignalSpy clicked(list.row(1), &TeamInfoWidget::signalClicked);
    clickTeamRow(list.row(1), QApplication::startDragDistance());
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(TeamListTestAccess::selectedRow(list), TeamListTestAccess::personalRow(list));
    clickTeamRow(list.row(1), QApplication::startDragDistance() - 1);
    QCOMPARE(clicked.size(), 1);
}

void TestTeamList::staleDetailAnswerDropped()
{
    QVERIFY(loadTeams({storedTeam("t1", "One", m_service->userId(), 1)}));
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("t1"));
    TeamListWidget list;
    QSignalSpy detail(&list, &TeamListWidget::signalUpdateCurrentTeamDetail);
    list.updateTeamList();
    QVERIFY(detail.wait(TestSuite::guardMs(20000)));
    // Sent through the list's own proxy after the true answer has arrived. The second id differs
    // from the current "t1" only in case, so the comparison has to be exact; both are dropped and
    // the count stays at 1.
    emit TeamListTestAccess::detailProxy(list)->signalRequestTeamDetailSucc(QStringLiteral("t-other"), QStringLiteral("x"), 1);
    emit TeamListTestAccess::detailProxy(list)->signalRequestTeamDetailSucc(QStringLiteral("T1"), QStringLiteral("x"), 1);
    QCOMPARE(detail.size(), 1);
}

// The rows do not state whether a name is cut. The test works that out from the measured width,
// since it depends on the font of the machine.
void TestTeamList::longNamesElided_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("short") << QStringLiteral("Alpha");
    QTest::newRow("long latin") << QStringLiteral("A workspace with a name far too long for its row");
    QTest::newRow("long cjk") << QStringLiteral("一个名字非常非常长的团队工作空间名称");
}

// Needs neither service nor list. The label is as wide as its text up to 180 pixels: a name of 60
// pixels gets a label of 60 and stays whole, one of 400 gets 180 and is elided on the right.
void TestTeamList::longNamesElided()
{
    QFETCH(QString, name);
    TeamInfoWidget row;
    TeamInfo info;
    info.teamId = QStringLiteral("t1");
    info.name = name;
    row.setTeamInfo(info);
    auto *label = row.findChild<QLabel *>(QStringLiteral("teamName"));
    // Measured with the label's own font; any other font would give a different width and a
    // different place for the cut.
    const QFontMetrics metrics(label->font());
    const int width = metrics.horizontalAdvance(name);
    QCOMPARE(label->width(), qMin(width, 180));
    QCOMPARE(label->text(),
             width > 180 ? metrics.elidedText(name, Qt::ElideRight, 180) : name);
}

OCUVI_TEST_CLASS(TestTeamList)
#include "tst_teamlist.moc"
