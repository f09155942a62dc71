// The foot of the navigation column: who is signed in and in which team,
// the unread badge kept in step with the message centre, and "My Videos".
#include "LiveServiceFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "studiodesk/NavigateWidget.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MainHandleUI.h"
#include "MessageCapture.h"
#include "WebEngineTestSetup.h"
#include "studiodesk/messagecenter/MsgBtnWithNumber.h"
#include "studiodesk/messagecenter/MsgCenterDlg.h"
#include "studiodesk/messagecenter/MsgWebSocket.h"
#include "studiodesk/publish/CPublishQueueWidget.h"
#include "studiodesk/teammanager/ThumbButton.h"
#include "studiodesk/userinfoandset/CUserInfoAndSetWidget.h"
#include "studiodesk/userinfoandset/UserStatusWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "CToolTipWidget.h"
#include "CoreEngine.h"
#include "LoginObject.h"
#include "QCefManager.h"
#include "SettingsDataManager.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

// What the user menu keeps outside its children: the queue it makes on first
// use, the push client and its thread, and the shared upload tip.
class UserMenuTestAccess
{
public:
    static CPublishQueueWidget *publishQueue(const CUserInfoAndSetWidget &menu) { return menu.m_pPublishQueue; }
    static MsgWebSocket *pushClient(const CUserInfoAndSetWidget &menu) { return menu.m_pMsgWebSocket; }
    static QThread *pushThread(const CUserInfoAndSetWidget &menu) { return menu.m_pPushThread; }
    // The tip is static and shared by the menus of the process. The pointer can be null, which
    // uploadTipShown allows for.
    static CToolTipWidget *uploadTip() { return CUserInfoAndSetWidget::s_pUploadTip; }
};

// The team's value the status widget keeps, as it was given.
class UserStatusWidgetTestAccess
{
public:
    static int shipCard(const UserStatusWidget &status) { return status.m_iShipCard; }
};

namespace {

// Upper limit for waits on the local service, passed through TestSuite::guardMs where it is used.
// The waits end as soon as their condition holds.
const int kAnswerWaitMs = 10000;

// Wraps data in the envelope the service answers with. Code 0 stands for success here;
// failedAnswersChangeNothing scripts other codes for failure.
QByteArray okAnswer(const QJsonObject &data)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QStringLiteral("ok")},
                                     {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

QByteArray unreadAnswer(int total)
{
    return okAnswer({{QStringLiteral("total"), total}, {QStringLiteral("banners"), 0}, {QStringLiteral("notices"), 0}});
}

// The width the widget gives a label for text in font under limit pixels.
int expectedWidth(const QFont &font, const QString &text, int limit)
{
    // With a limit of 97, a text 40 pixels wide gives 42 and one 300 pixels wide gives 99.
    return qMin(QFontMetrics(font).boundingRect(text).width(), limit) + 2;
}

// Sets the process-wide session user. Call it before making a widget that is expected to show the
// name from the start.
void signInAs(const QString &nick, const QString &userName, quint64 id = 4242)
{
    VyoEngine::SessionUser user;
    user.userId = id;
    user.nickName = nick;
    user.userName = userName;
    VyoEngine::CoreEngine::instance()->setSignedInUser(user);
}

void clickMessageButton(CUserInfoAndSetWidget &menu)
{
    // The message button is a container with push buttons inside, among them the badge. The click
    // goes to the first one in child order, so the order of those children matters here.
    QTest::mouseClick(menu.findChild<MsgBtnWithNumber *>(QStringLiteral("messageButton"))->findChildren<QPushButton *>().first(), Qt::LeftButton);
}

} // namespace

class TestUserStatusWidget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void teamLabel_data();
    void teamLabel();
    void nameFromTheSession_data();
    void nameFromTheSession();
    void avatarClickInBothSizes();
};

// The signed-in user is shared by the whole process; left in place, the name would carry over into
// the next case.
void TestUserStatusWidget::cleanup()
{
    VyoEngine::CoreEngine::instance()->clearSignedInUser();
}

void TestUserStatusWidget::teamLabel_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("teamId");
    QTest::addColumn<QString>("teamName");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("elided");
    const QString longName = QStringLiteral("Northern Lights Film Collective International");
    // Team id "0" means no team: the given name is dropped in favour of the fixed text, and the
    // avatar has no flag.
    QTest::newRow("personal ignores the name") << false << "0" << "Alpha" << "Personal edition" << false << false;
    QTest::newRow("short team") << false << "t1" << "Alpha" << "Alpha" << true << false;
    // The shown column stays empty for elided rows, since the cut text depends on the font and is
    // worked out in the test.
    QTest::newRow("long team, compact") << false << "t1" << longName << "" << true << true;
    QTest::newRow("long team, large") << true << "t1" << longName << longName << true << false;
    // These 14 characters have to measure more than 97 pixels together, which is about 7 pixels
    // each, for the row to reach the eliding branch.
    QTest::newRow("chinese, compact") << false << "t2" << QStringLiteral("北京远航影像工作室第二制作组") << "" << true << true;
}

// A name over the limit ends in an ellipsis on a label of limit + 2; a
// shorter one gets its own width + 2. Widths come from the same metrics.
void TestUserStatusWidget::teamLabel()
{
    QFETCH(bool, large);
    QFETCH(QString, teamId);
    QFETCH(QString, teamName);
    QFETCH(QString, shown);
    QFETCH(bool, flag);
    QFETCH(bool, elided);
    UserStatusWidget status(large);
    status.setCurrentTeam(teamId, teamName, 7);
    QCOMPARE(UserStatusWidgetTestAccess::shipCard(status), 7);
    // The widest text in pixels that is shown uncut in the large and the compact form. These must
    // match the limits the widget uses.
    const int limit = large ? 278 : 97;
    const QFont font = status.findChild<QLabel *>(QStringLiteral("statusTeamLabel"))->font();
    QLabel *label = status.findChild<QLabel *>(QStringLiteral("statusTeamLabel"));
    if (elided) {
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        // The width is fixed at 99 for the compact form even when the cut text itself is a little
        // narrower than 97.
        QCOMPARE(label->width(), limit + 2);
        QCOMPARE(label->text(), QFontMetrics(font).elidedText(teamName, Qt::ElideRight, limit));
    } else {
        QCOMPARE(label->text(), shown);
        QCOMPARE(label->width(), expectedWidth(font, shown, limit));
    }
    // The flag shows on the avatar for a team only.
    status.findChild<ThumbButton *>(QStringLiteral("statusAvatar"))->setThumbPixmap(QPixmap(36, 36));
    status.show();
    QVERIFY(QTest::qWaitForWindowExposed(&status));
    // The flag has no getter used here, so it is checked by its effect: the avatar is painted once
    // now and once after changing to the opposite kind of team, and the two images must differ.
    QImage painted = status.findChild<ThumbButton *>(QStringLiteral("statusAvatar"))->grab().toImage();
    // A flagged row goes to the personal id "0", an unflagged one to team "t9" with an empty name.
    // That is why the label ends as either the personal text or nothing.
    status.setCurrentTeam(flag ? QStringLiteral("0") : QStringLiteral("t9"), QString(), 0);
    QImage other = status.findChild<ThumbButton *>(QStringLiteral("statusAvatar"))->grab().toImage();
    QVERIFY(painted != other);
    QCOMPARE(status.findChild<QLabel *>(QStringLiteral("statusTeamLabel"))->text(), flag ? QStringLiteral("Personal edition") : QString());
}

void TestUserStatusWidget::nameFromTheSession_data()
{
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nick name") << "Ann" << "ann@example.org" << false << "Ann";
    // The user name stands in only when the nick name is empty; with both empty the label is empty
    // and 2 pixels wide.
    QTest::newRow("empty nick, user name") << "" << "ann" << false << "ann";
    QTest::newRow("both empty") << "" << "" << false << "";
    QTest::newRow("long, compact") << "Annabelle Worthington" << "" << false << "Annabelle Worthington";
    QTest::newRow("long, large") << "Annabelle Worthington" << "" << true << "Annabelle Worthington";
}

void TestUserStatusWidget::nameFromTheSession()
{
    QFETCH(QString, nick);
    QFETCH(QString, userName);
    QFETCH(bool, large);
    QFETCH(QString, expected);
    // The sign-in comes first because the name is expected right after construction, without any
    // call that sets it.
    signInAs(nick, userName);
    UserStatusWidget status(large);
    QLabel *label = status.findChild<QLabel *>(QStringLiteral("statusNameLabel"));
    const int limit = large ? 156 : 57;
    const QFontMetrics metrics(label->font());
    // A name within the limit must come back unchanged, so it is given 1 << 20 pixels, far more
    // than it needs. Only a name wider than the limit is cut at 57 or 156.
    QCOMPARE(label->text(), metrics.elidedText(expected, Qt::ElideRight,
                                               metrics.boundingRect(expected).width() > limit ? limit : 1 << 20));
    QCOMPARE(label->width(), expectedWidth(label->font(), expected, limit));
    status.setUserName(QStringLiteral("Bo"));
    QCOMPARE(label->text(), QStringLiteral("Bo"));
    // The label is sized anew for each name, so it shrinks after a long one instead of keeping the
    // old width.
    QCOMPARE(label->width(), expectedWidth(label->font(), QStringLiteral("Bo"), limit));
}

// Compact: pointing hand; large: default cursor; both report the click.
void TestUserStatusWidget::avatarClickInBothSizes()
{
    for (bool large : {false, true}) {
        UserStatusWidget status(large);
        status.show();
        QVERIFY(QTest::qWaitForWindowExposed(&status));
        const int side = large ? 42 : 36;
        QCOMPARE(status.findChild<ThumbButton *>(QStringLiteral("statusAvatar"))->size(), QSize(side, side));
        QCOMPARE(status.findChild<ThumbButton *>(QStringLiteral("statusAvatar"))->cursor().shape(), large ? Qt::ArrowCursor : Qt::PointingHandCursor);
        QSignalSpy clicked(&status, &UserStatusWidget::signalAvatarClicked);
        QTest::mouseClick(status.findChild<ThumbButton *>(QStringLiteral("statusAvatar")), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }
}

// Runs the user menu against one local service process shared by all cases. Most cases drive the
// menu through signals of the BridgeConnector singleton, so a menu or pop-up left over from one
// case could react in the next.
class TestUserMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void unreadFollowsTheMessageCentre_data();
    void unreadFollowsTheMessageCentre();
    void readRequestsNeedAServerTime();
    void failedAnswersChangeNothing();
    void myVideosOpensAboveTheButton();
    void pushedCountReachesTheBadge();
    void navigationFootRelaysAndAnchors();
    void uploadTipForTheFirstThreeVideos_data();
    void uploadTipForTheFirstThreeVideos();
    void firstShowPlacesTheTipLowThenMovesIt();
    void stuckPushThreadDoesNotHoldTheClose();

private:
    // The recorded "read all" requests in the order they are listed by the service; tests compare
    // both their number and their bodies.
    QJsonArray readRequests() { return m_service->requestsTo(QStringLiteral("/api/v1/message/read/all")); }
    std::unique_ptr<LiveServiceFixture> m_service;
};

void TestUserMenu::initTestCase()
{
    // Checked before anything else because later cases write the upload count and the zoom
    // setting. A failure here makes Qt Test skip every case of the class.
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/usermenu-service"));
    QVERIFY(m_service->isReady());
}

void TestUserMenu::cleanupTestCase()
{
    m_service.reset();
}

void TestUserMenu::init()
{
    // Cases script their own answers and count requests from zero, so what the previous case left
    // in the service would spoil both.
    QVERIFY(m_service->service().reset());
}

void TestUserMenu::unreadFollowsTheMessageCentre_data()
{
    QTest::addColumn<int>("pushed");
    QTest::addColumn<int>("afterPush");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<int>("afterRead");
    // The centre was opened at 5, so a push of 7 leaves 7 - 5 = 2, and these 2 outlast the read. A
    // push of 3 is below 5, so it is shown whole, the page is reloaded and the read clears it.
    QTest::newRow("more: only the new ones") << 7 << 2 << false << 2;
    QTest::newRow("fewer: the total, page reloaded") << 3 << 3 << true << 0;
    QTest::newRow("equal: nothing new") << 5 << 0 << false << 0;
    QTest::newRow("-1 ignored") << -1 << 5 << false << 0;
}

// The badge shows 5; the centre opens (server time: number hidden); a push
// arrives; the centre hides and the service confirms the read.
void TestUserMenu::unreadFollowsTheMessageCentre()
{
    QFETCH(int, pushed);
    QFETCH(int, afterPush);
    QFETCH(bool, reload);
    QFETCH(int, afterRead);
    // The answer must be in place before the menu exists, since the menu asks for the count by
    // itself.
    QVERIFY(m_service->service().script(QStringLiteral("/api/v1/message/unread"), 200, unreadAnswer(5)));
    CUserInfoAndSetWidget menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    MsgBtnWithNumber *badge = menu.findChild<MsgBtnWithNumber *>(QStringLiteral("messageButton"));
    QTRY_COMPARE_WITH_TIMEOUT(badge->msgCount(), 5, TestSuite::guardMs(kAnswerWaitMs));
    QVERIFY(badge->findChild<QPushButton *>(QStringLiteral("messageBadge"))->isVisible());

    int opened = 0;
    connect(&menu, &CUserInfoAndSetWidget::sig_messageBtnClicked, [&opened](QPoint &) { ++opened; });
    clickMessageButton(menu);
    QCOMPARE(opened, 1);
    // This wait is needed before the push: the number is hidden once the server time has arrived,
    // and without that time a pushed count is shown without subtraction.
    QTRY_VERIFY_WITH_TIMEOUT(!badge->findChild<QPushButton *>(QStringLiteral("messageBadge"))->isVisible(), TestSuite::guardMs(kAnswerWaitMs));
    // Only the display is hidden. The count of 5 stays, and the push below is measured against it.
    QCOMPARE(badge->msgCount(), 5);

    QSignalSpy reloads(BridgeConnector::getInstance(), &BridgeConnector::signalNeedRefreshCefViewForMsgCenter);
    emit BridgeConnector::getInstance()->signalUpdateUnreadMsgCount(pushed);
    // No wait is needed, as the signal reaches the menu within the emit; only the service's
    // answers take time.
    QCOMPARE(badge->msgCount(), afterPush);
    QCOMPARE(reloads.count(), reload ? 1 : 0);

    // The message centre sends this signal when it hides. Here it is sent directly, so no pop-up
    // has to be opened.
    emit BridgeConnector::getInstance()->signalToSetOneClickRead();
    QTRY_COMPARE_WITH_TIMEOUT(readRequests().size(), 1, TestSuite::guardMs(kAnswerWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(badge->msgCount(), afterRead, TestSuite::guardMs(kAnswerWaitMs));
    QCOMPARE(badge->findChild<QPushButton *>(QStringLiteral("messageBadge"))->isVisible(), afterRead > 0);
}

// A hide before any click asks nothing; each later hide sends the time of
// the last click again.
void TestUserMenu::readRequestsNeedAServerTime()
{
    CUserInfoAndSetWidget menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    emit BridgeConnector::getInstance()->signalToSetOneClickRead();
    // Seeing the unread request arrive shows that traffic flows, and gives a wrongly sent read
    // request time to appear before the check.
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->requestsTo(QStringLiteral("/api/v1/message/unread")).isEmpty(),
                             TestSuite::guardMs(kAnswerWaitMs));
    QVERIFY(readRequests().isEmpty());

    clickMessageButton(menu);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(QStringLiteral("/api/v1/system/time")).size(), 1,
                              TestSuite::guardMs(kAnswerWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!menu.findChild<MsgBtnWithNumber *>(QStringLiteral("messageButton"))->findChild<QPushButton *>(QStringLiteral("messageBadge"))->isVisible(), TestSuite::guardMs(kAnswerWaitMs));
    emit BridgeConnector::getInstance()->signalToSetOneClickRead();
    emit BridgeConnector::getInstance()->signalToSetOneClickRead();
    QTRY_COMPARE_WITH_TIMEOUT(readRequests().size(), 2, TestSuite::guardMs(kAnswerWaitMs));
    const QJsonArray reads = readRequests();
    // The body is compared as text. Equal bodies show that the second hide used the stored time
    // and did not ask for a new one.
    const QString first = reads.at(0).toObject().value(QStringLiteral("body")).toString();
    QVERIFY(first.contains(QLatin1String("serverTime")));
    QCOMPARE(reads.at(1).toObject().value(QStringLiteral("body")).toString(), first);
}

// A failed unread count leaves the badge; a failed server time means no
// subtraction and no read request.
void TestUserMenu::failedAnswersChangeNothing()
{
    // Two kinds of failure are covered: an HTTP error status here, and below it a status of 200
    // whose envelope carries a non-zero code.
    QVERIFY(m_service->service().script(QStringLiteral("/api/v1/message/unread"), 500, "{\"code\":1}"));
    QVERIFY(m_service->service().script(QStringLiteral("/api/v1/system/time"), 200,
                                        "{\"code\":5001,\"msg\":\"busy\",\"data\":{}}"));
    CUserInfoAndSetWidget menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->requestsTo(QStringLiteral("/api/v1/message/unread")).isEmpty(),
                             TestSuite::guardMs(kAnswerWaitMs));
    // The service lists a request before the menu has handled the answer, so a short pause lets
    // the failure arrive before the badge is checked.
    QTest::qWait(50);
    QCOMPARE(menu.findChild<MsgBtnWithNumber *>(QStringLiteral("messageButton"))->msgCount(), 0);
    clickMessageButton(menu);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(QStringLiteral("/api/v1/system/time")).size(), 1,
                              TestSuite::guardMs(kAnswerWaitMs));
    QTest::qWait(50);
    emit BridgeConnector::getInstance()->signalUpdateUnreadMsgCount(7);
    // The click brought no server time, so nothing is subtracted and the whole 7 is shown, with
    // the badge visible.
    QCOMPARE(menu.findChild<MsgBtnWithNumber *>(QStringLiteral("messageButton"))->msgCount(), 7);
    QVERIFY(menu.findChild<MsgBtnWithNumber *>(QStringLiteral("messageButton"))->findChild<QPushButton *>(QStringLiteral("messageBadge"))->isVisible());
    emit BridgeConnector::getInstance()->signalToSetOneClickRead();
    // There is no event to wait for when nothing should happen, so a fixed time is given for a
    // wrong request to reach the service.
    QTest::qWait(200);
    QVERIFY(readRequests().isEmpty());
}

// The pop-up's horizontal centre on the button's left edge, its bottom 18
// pixels above the button.
void TestUserMenu::myVideosOpensAboveTheButton()
{
    QWidget window;
    window.resize(400, 700);
    auto *menu = new CUserInfoAndSetWidget(&window);
    menu->setGeometry(0, 600, 220, 36);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CPublishQueueWidget *queue = UserMenuTestAccess::publishQueue(*menu);
    // Once the menu has been shown the queue widget already exists, but it stays hidden until the
    // button is clicked.
    QVERIFY(!queue->isVisible());
    QCOMPARE(queue->objectName(), QStringLiteral("CPublishQueueWidget"));
    QCOMPARE(queue->size(), QSize(402, 396));
    QTest::mouseClick(menu->findChild<QPushButton *>(QStringLiteral("videos_entrancebtn")), Qt::LeftButton);
    QVERIFY(queue->isVisible());
    const QPoint button = menu->findChild<QPushButton *>(QStringLiteral("videos_entrancebtn"))->mapToGlobal(QPoint(0, 0));
    // 201 is half the width of 402. With the button at (500, 900) the pop-up goes to (299, 486),
    // since 900 - 396 - 18 = 486.
    QCOMPARE(queue->pos(), QPoint(button.x() - 201, button.y() - 396 - 18));
    QCOMPARE(menu->findChild<QPushButton *>(QStringLiteral("videos_entrancebtn"))->size(), QSize(20, 20));
    queue->close();
}

// The menu's push link to the local service, on its own thread: a count
// the service pushes shows on the badge; the thread ends with the menu.
void TestUserMenu::pushedCountReachesTheBadge()
{
    LocalServiceProcess &service = m_service->service();
    // Posts a push without a count, just to read from the answer how many push links the service
    // holds at the moment.
    const auto links = [&service] {
        return service.post(QStringLiteral("/_local/push"), "{}").json().value(QStringLiteral("data")).toObject()
            .value(QStringLiteral("links")).toInt();
    };
    auto menu = std::make_unique<CUserInfoAndSetWidget>();
    // The push thread is started by the constructor; this menu is never shown.
    QVERIFY(UserMenuTestAccess::pushThread(*menu)->isRunning());
    // The count may be pushed only after the link is up, as otherwise nobody would receive it.
    QTRY_COMPARE_WITH_TIMEOUT(links(), 1, TestSuite::guardMs(kAnswerWaitMs));
    QVERIFY(service.post(QStringLiteral("/_local/push"), R"({"unread": 6})").status == 200);
    QTRY_COMPARE_WITH_TIMEOUT(menu->findChild<MsgBtnWithNumber *>(QStringLiteral("messageButton"))->msgCount(), 6, TestSuite::guardMs(kAnswerWaitMs));
    // isVisible() would be false here because the menu itself is hidden. isVisibleTo() tells
    // whether the badge would show if the menu did.
    QVERIFY(menu->findChild<MsgBtnWithNumber *>(QStringLiteral("messageButton"))->findChild<QPushButton *>(QStringLiteral("messageBadge"))->isVisibleTo(menu.get()));
    menu.reset();
    // The drop to 0 is seen from the service's side, so the link was really closed along with the
    // menu.
    QTRY_COMPARE_WITH_TIMEOUT(links(), 0, TestSuite::guardMs(kAnswerWaitMs));
}

// The menu at the column's foot: the avatar asks for the personal panel,
// the notifications button for the message centre at its top centre, the
// status widget anchors the panel, and team changes reach the status line.
void TestUserMenu::navigationFootRelaysAndAnchors()
{
    signInAs(QStringLiteral("Ann"), QString());
    NavigateWidget navigate(EpisodeInfoManager::getInstance(), nullptr);
    navigate.resize(navigate.width(), 700);
    navigate.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigate));
    CUserInfoAndSetWidget *menu = navigate.findChild<CUserInfoAndSetWidget *>(QStringLiteral("userinfoandsetwidget"));
    QVERIFY(menu);
    // In a column 700 pixels high the menu's bottom edge must lie below 640, which places it at
    // the foot.
    QVERIFY(menu->geometry().bottom() > navigate.height() - 60);
    auto *status = menu->findChild<UserStatusWidget *>(QStringLiteral("menuStatus"));
    QCOMPARE(status->findChild<QLabel *>(QStringLiteral("statusNameLabel"))->text(), QStringLiteral("Ann"));

    QSignalSpy panel(&navigate, &NavigateWidget::signalShowSwitchTeamWidget);
    QTest::mouseClick(status->findChild<ThumbButton *>(QStringLiteral("statusAvatar")), Qt::LeftButton);
    QCOMPARE(panel.count(), 1);

    QPoint centreAnchor;
    QMetaObject::Connection relay =
        connect(BridgeConnector::getInstance(), &BridgeConnector::signalShowMessageCenterDialog,
                [&centreAnchor](QPoint &pt) { centreAnchor = pt; });
    clickMessageButton(*menu);
    // The bridge outlives this function and the lambda writes to a local variable, so the
    // connection must be cut before returning.
    disconnect(relay);
    QCOMPARE(centreAnchor, menu->findChild<MsgBtnWithNumber *>(QStringLiteral("messageButton"))->mapToGlobal(QPoint(11, 0)));

    // The start value is off the expected place, so the comparison proves that getBaseLocation
    // wrote the point and did not merely return true.
    QPoint anchor(-1, -1);
    QVERIFY(navigate.getBaseLocation(anchor));
    QCOMPARE(anchor, status->mapToGlobal(QPoint(0, 0)));

    emit BridgeConnector::getInstance()->signalCurrentTeamInfoChanged(QStringLiteral("t5"), QStringLiteral("Crew"), 2);
    QCOMPARE(status->findChild<QLabel *>(QStringLiteral("statusTeamLabel"))->text(), QStringLiteral("Crew"));
    navigate.setNickName(QStringLiteral("Bea"));
    QCOMPARE(status->findChild<QLabel *>(QStringLiteral("statusNameLabel"))->text(), QStringLiteral("Bea"));
    // Going back to the personal space also restores the session's name: "Bea" was set on the
    // widget only, while the signed-in user is still "Ann".
    navigate.showPersonalSpace();
    QCOMPARE(status->findChild<QLabel *>(QStringLiteral("statusTeamLabel"))->text(), QStringLiteral("Personal edition"));
    QCOMPARE(status->findChild<QLabel *>(QStringLiteral("statusNameLabel"))->text(), QStringLiteral("Ann"));
}

namespace {

// Added to TipShowMs to form the upper limit for a normal tip's remaining time, and the lower
// limit for the longer first-show tip.
const int kTipSlackMs = 500;

void queueOneVideo()
{
    emit BridgeConnector::getInstance()->signalOneVideoToPublish(QStringLiteral("task"), QStringLiteral("0"),
                                                                QStringLiteral("video"), 0);
}

bool uploadTipShown()
{
    // Before the first tip of the process is made the pointer may be null, which counts as not
    // shown.
    return UserMenuTestAccess::uploadTip() && UserMenuTestAccess::uploadTip()->isVisible();
}

} // namespace

void TestUserMenu::uploadTipForTheFirstThreeVideos_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("after");
    // Stored is the count before the video, after the count that follows. From 0 and 2 it rises by
    // one with a tip; at 3 it stops and no tip comes. In zoom view 1 still becomes 2, so that
    // video uses up one of the three tips.
    QTest::newRow("first") << 0 << false << true << 1;
    QTest::newRow("third") << 2 << false << true << 3;
    QTest::newRow("fourth: never again") << 3 << false << false << 3;
    QTest::newRow("zoom view: counted, not shown") << 1 << true << false << 2;
}

// One tip per queued video, counted across runs, placed with its bottom on
// the anchor 72 px above "My Videos"; a press on the button hides it.
void TestUserMenu::uploadTipForTheFirstThreeVideos()
{
    QFETCH(int, stored);
    QFETCH(bool, zoom);
    QFETCH(bool, shown);
    QFETCH(int, after);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The zoom setting is kept in the settings singleton, so its old value is saved to be put back
    // for later cases.
    const bool wasZoom = settings->isZoomView();
    settings->setUploadCount(stored);
    settings->setZoomView(zoom);
    if (UserMenuTestAccess::uploadTip())
        UserMenuTestAccess::uploadTip()->hideText();
    // Not shown: the first-show task belongs to the next test.
    CUserInfoAndSetWidget menu;
    menu.setGeometry(300, 600, 220, 36);
    queueOneVideo();
    // Put back before the first check, because a failing check leaves the function at once and
    // would leave the zoom setting changed.
    settings->setZoomView(wasZoom);
    QCOMPARE(settings->getUploadCount(), after);
    QCOMPARE(uploadTipShown(), shown);
    if (!shown)
        return;
    CToolTipWidget *tip = UserMenuTestAccess::uploadTip();
    QCOMPARE(tip->text(), QStringLiteral("Click here to check uploading status"));
    QCOMPARE(tip->size(), QSize(150, 70));
    const QPoint anchor = menu.findChild<QPushButton *>(QStringLiteral("videos_entrancebtn"))->mapToGlobal(QPoint(10, -72));
    // 75 is half of the tip's width of 150, which centres it on the anchor. The top edge lies 72
    // pixels above the button, so a tip 70 pixels high ends 2 pixels above it.
    QCOMPARE(tip->pos(), QPoint(anchor.x() - 75, anchor.y()));
    // A coarse timer may report a little more than it was given.
    QVERIFY(tip->remainingMs() > 0 && tip->remainingMs() <= kTipSlackMs + CUserInfoAndSetWidget::TipShowMs);
    // Press and release are sent apart to show that the press alone hides the tip. The release
    // completes the click, after which the queue is closed.
    QTest::mousePress(menu.findChild<QPushButton *>(QStringLiteral("videos_entrancebtn")), Qt::LeftButton);
    QVERIFY(!uploadTipShown());
    QTest::mouseRelease(menu.findChild<QPushButton *>(QStringLiteral("videos_entrancebtn")), Qt::LeftButton);
    UserMenuTestAccess::publishQueue(menu)->close();
}

// A video queued just after the first show of a menu in the process gets a
// tip 1000 px low for 5 s, moved into place when the 2 s have passed.
void TestUserMenu::firstShowPlacesTheTipLowThenMovesIt()
{
    SettingsDataManager::Instance()->setUploadCount(0);
    // The first-show task runs once in a process, and earlier cases have already shown menus, so
    // it has to be armed again.
    CUserInfoAndSetWidget::resetFirstShowTask();
    QWidget window;
    window.setGeometry(200, 300, 400, 400);
    auto *menu = new CUserInfoAndSetWidget(&window);
    menu->setGeometry(0, 300, 220, 36);
    window.show();
    // Queued without returning to the event loop after show(), so the delayed move into place
    // cannot have run yet.
    queueOneVideo();
    CToolTipWidget *tip = UserMenuTestAccess::uploadTip();
    QVERIFY(uploadTipShown());
    const QPoint anchor = menu->findChild<QPushButton *>(QStringLiteral("videos_entrancebtn"))->mapToGlobal(QPoint(10, -72));
    QCOMPARE(tip->pos(), QPoint(anchor.x() - 75, anchor.y() + 1000));
    QVERIFY(tip->remainingMs() > kTipSlackMs + CUserInfoAndSetWidget::TipShowMs);
    // The same tip is moved while it is showing. The wait runs the event loop, which the delayed
    // move needs.
    QTRY_COMPARE_WITH_TIMEOUT(tip->pos(), QPoint(anchor.x() - 75, anchor.y()), TestSuite::guardMs(10000));
    // Settled: the next video's tip is in place at once, for 3 s.
    queueOneVideo();
    QCOMPARE(tip->pos(), QPoint(anchor.x() - 75, anchor.y()));
    QVERIFY(tip->remainingMs() <= kTipSlackMs + CUserInfoAndSetWidget::TipShowMs);
    // The tip is shared and would otherwise stay on screen after this menu is gone.
    tip->hideText();
}

// A push thread that does not end keeps the menu's destruction waiting only
// a bounded time; the thread goes away by itself once it ends.
void TestUserMenu::stuckPushThreadDoesNotHoldTheClose()
{
    auto menu = std::make_unique<CUserInfoAndSetWidget>();
    // The pointer turns null when the thread object is deleted. That is how the end of the test
    // sees the deletion, where a plain pointer would dangle.
    QPointer<QThread> thread = UserMenuTestAccess::pushThread(*menu);
    std::atomic_bool entered{false};
    std::atomic_bool release{false};
    // The push client lives in the push thread, so the call is queued there and the loop blocks
    // that thread, not this one. Both flags are shared between the threads and so are atomic.
    QMetaObject::invokeMethod(UserMenuTestAccess::pushClient(*menu), [&entered, &release] {
        entered = true;
        while (!release)
            QThread::msleep(5);
    });
    // The menu may be destroyed only once the loop is running; before that the thread could still
    // end in time and the case would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(entered, TestSuite::guardMs(kAnswerWaitMs));
    MessageCapture capture;
    // Returns although the loop is still turning, after the bounded wait has run out and logged
    // its message.
    menu.reset();
    QCOMPARE(capture.count(QStringLiteral("the message push thread did not end")), 1);
    // The thread object must outlive the menu, since Qt does not allow a QThread to be destroyed
    // while it runs.
    QVERIFY(thread);
    release = true;
    // With the loop released the thread can end, and its object is then deleted without the menu's
    // help. Waiting here also keeps both flags alive until the loop has left them.
    QTRY_VERIFY_WITH_TIMEOUT(!thread, TestSuite::guardMs(kAnswerWaitMs));
}

// The message centre pop-up: placed over its anchor, hidden by a click
// elsewhere, marking read on every hide, loading the page only on the
// configured site without writing the token to the log.
class TestMessageCentre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void placedAndMarkedReadOnHide();
    void pageAddress_data();
    void pageAddress();
    void pageLinksGoToTheBrowserHandler();
    void openedByTheStudioOnce();
};

void TestMessageCentre::initTestCase()
{
    QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/cef", QString()));
}

void TestMessageCentre::cleanup()
{
    // The site variable and the login tokens belong to the whole process. Clearing them here also
    // covers a case that stopped at a failed check.
    qunsetenv("OCUVI_SITE_URL");
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
}

void TestMessageCentre::placedAndMarkedReadOnHide()
{
    MsgCenterDlg centre;
    QCOMPARE(centre.size(), QSize(380, 460));
    // The pop-up ends at the anchor's height, 800 - 460 = 340, and the anchor lies 189 pixels from
    // its left edge, the middle of 380 pixels counted from 0.
    QCOMPARE(centre.popupPositionFor(QPoint(1000, 800)), QPoint(811, 340));
    QSignalSpy read(BridgeConnector::getInstance(), &BridgeConnector::signalToSetOneClickRead);
    // Hiding a pop-up that was never shown changes nothing, so it must not mark anything as read.
    centre.hide();
    QCOMPARE(read.count(), 0);
    centre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&centre));
    centre.hide();
    QCOMPARE(read.count(), 1);
    centre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&centre));
    // The event is sent by hand, so the case does not depend on how the desktop moves the focus.
    // The hide it causes counts as a read like any other.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&centre, &deactivate);
    QVERIFY(!centre.isVisible());
    QCOMPARE(read.count(), 2);
    QVERIFY(centre.findChild<MsgWebWindow *>(QStringLiteral("messagePage")));
}

void TestMessageCentre::pageAddress_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("loaded");
    // This site address ends in a slash and the next one does not; both must lead to exactly one
    // slash before the path.
    QTest::newRow("loopback http") << "http://127.0.0.1:9/" << "http://127.0.0.1:9/ocuvi/notification/?atoken=";
    QTest::newRow("https") << "https://site.example.org" << "https://site.example.org/ocuvi/notification/?atoken=";
    // An empty expected address means that nothing is loaded: plain http is taken for the loopback
    // address but not for another host.
    QTest::newRow("remote http refused") << "http://site.example.org" << "";
}

void TestMessageCentre::pageAddress()
{
    QFETCH(QString, site);
    QFETCH(QString, loaded);
    const QString token = QStringLiteral("centre-token-3f9a");
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(token, QStringLiteral("r"), QString(),
                                                                         QDateTime());
    qputenv("OCUVI_SITE_URL", site.toUtf8());
    // Capturing starts before the dialog is made, so messages from its construction are searched
    // for the token too.
    MessageCapture log;
    MsgCenterDlg centre;
    centre.loadContent();
    // The token is expected only at the end of an address that was loaded; a refused site must
    // leave the last address empty.
    QCOMPARE(centre.findChild<MsgWebWindow *>(QStringLiteral("messagePage"))->lastUrl(), loaded.isEmpty() ? QString() : loaded + token);
    QVERIFY2(!log.joined().contains(token), qPrintable(log.joined()));
}

void TestMessageCentre::pageLinksGoToTheBrowserHandler()
{
    MsgCenterDlg centre;
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    const QString link = QStringLiteral("https://site.example.org/notice/1");
    // Calls the page's handler directly in place of a script, so no page has to be loaded.
    centre.findChild<MsgWebWindow *>(QStringLiteral("messagePage"))->jsNotifyToOpenUrl(link);
    QCOMPARE(browser.count(), 1);
    QCOMPARE(browser.first().first().toString(), link);
}

// Two requests in a row: one pop-up, shown once over the anchor.
void TestMessageCentre::openedByTheStudioOnce()
{
    MainHandleUI page;
    page.resize(1280, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Not const, because the signal takes the point by non-const reference.
    QPoint anchor = page.mapToGlobal(QPoint(200, 760));
    emit BridgeConnector::getInstance()->signalShowMessageCenterDialog(anchor);
    emit BridgeConnector::getInstance()->signalShowMessageCenterDialog(anchor);
    QCOMPARE(page.findChildren<MsgCenterDlg *>().size(), 1);
    MsgCenterDlg *centre = page.findChild<MsgCenterDlg *>();
    // The pop-up already exists but is shown later from the event loop, so the second request
    // comes in while the first is still waiting.
    QVERIFY(!centre->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(centre->isVisible(), TestSuite::guardMs(5000));
    // Placed by the same calculation that placedAndMarkedReadOnHide checks with fixed numbers, so
    // only the use of the anchor is tested here.
    QCOMPARE(centre->pos(), centre->popupPositionFor(anchor));
    centre->hide();
}

OCUVI_TEST_CLASS(TestUserStatusWidget)
OCUVI_TEST_CLASS(TestUserMenu)
OCUVI_TEST_CLASS(TestMessageCentre)
#include "tst_usermenu.moc"
