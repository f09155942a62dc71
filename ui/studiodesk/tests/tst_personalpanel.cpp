// The personal panel above the user menu: shown once the team list has
// answered, laid out for the personal account or a team, closed by any
// outside press, key, main-window move and every choice, one at a time.
#include "PersonalManagerWidgetTestAccess.h"
#include "SettingsDialogTestAccess.h"
#include "TeamManagerTestAccess.h"
#include "TeamListTestAccess.h"
#include "LiveServiceFixture.h"
#include "studiodesk/MainHandleUI.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "studiodesk/teammanager/TeamListWidget.h"
#include "studiodesk/teammanager/TeamManager.h"
#include "studiodesk/userinfoandset/NewSettingsDialog.h"
#include "studiodesk/userinfoandset/PersonalManagerWidget.h"
#include "studiodesk/userinfoandset/UserStatusWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/CommonIconWidget.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

namespace {

// The panel as its owner makes it, answered at once by a failed team list
// (no service), shown at a known anchor.
PersonalManagerWidget *answeredPanel(const QPoint &anchor)
{
    // The anchor slot fills the caller's QPoint by reference, so it must run directly within the
    // emit. It is connected before slotUpdateTeamList, because that call brings up the panel and
    // the position must be known by then.
    auto *panel = new PersonalManagerWidget;
    QObject::connect(panel, &PersonalManagerWidget::signalGetBaseLocation, panel, [anchor](QPoint &pos) { pos = anchor; });
    panel->slotUpdateTeamList();
    return panel;
}

void clickPanelRow(CommonIconWidget *row)
{
    // The press goes to the button inside the row, since a mouse event sent to the row widget
    // itself would not reach its child.
    QTest::mouseClick(row->findChild<QPushButton *>(QStringLiteral("holeButton")), Qt::LeftButton);
}

} // namespace

// Panels are held in a QPointer because they delete themselves once closed; a null pointer is how
// the cases tell that a panel is really gone and not just hidden. The cases share the
// BridgeConnector and TeamManager singletons and the settings store, so each must leave those
// usable for the next.
class TestPersonalPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeAndPlace();
    void personalAndTeamLayouts();
    void pressesKeysAndMovesThatClose();
    void neverAnsweringTeamListKeepsItHidden();
    void rowsCloseThenAct_data();
    void rowsCloseThenAct();
    void manageWorkspaceOpensTheTeamPage();
    void studioPageOpensOnePanelAndItsDialogs();
};

void TestPersonalPanel::initTestCase()
{
    // Checked before the write below, because a failed QVERIFY returns at once and so keeps the
    // test from changing the user's real settings.
    QVERIFY(settingsStoreIsIsolated());
    SettingsDataManager::Instance()->setCurrentTeam(QString());
}

void TestPersonalPanel::sizeAndPlace()
{
    // With a list the height is 380 plus the list plus a gap of 10, so 200 gives 590. Without one
    // the gap goes too, leaving 380.
    QCOMPARE(PersonalManagerWidget::panelHeight(200, true), 590);
    QCOMPARE(PersonalManagerWidget::panelHeight(0, false), 380);
    QPointer<PersonalManagerWidget> panel = answeredPanel(QPoint(300, 900));
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // The team list stands between the invite band and the rows.
    auto *teams = panel->findChild<TeamListWidget *>(QStringLiteral("TeamListWidget"));
    // Measured from the live widget, as the list sets its own height; the expected panel size is
    // then derived from it.
    const int listHeight = teams->height();
    QVERIFY(listHeight >= 93);
    const int height = PersonalManagerWidget::panelHeight(listHeight, true);
    QCOMPARE(height, 380 + listHeight + 10);
    QCOMPARE(panel->size(), QSize(402, height));
    auto *status = panel->findChild<UserStatusWidget *>(QStringLiteral("panelStatus"));
    QVERIFY(teams->isVisible() && status->isVisible());
    QCOMPARE(status->height(), 42);
    // The content's left edge on the anchor, its bottom 26 pixels above it.
    QCOMPARE(panel->pos(), QPoint(300 - 18, 900 - 26 - height + 22));
    // The window is larger than its content: 18 pixels on the left and 22 below. For a list of 93
    // the height is 483, so the window's top is at 413 and its bottom at 896, while the content
    // ends at 874, which is 26 above the anchor.
    QCOMPARE(panel->findChild<QWidget *>(QStringLiteral("containerWidget"))->mapToGlobal(QPoint(0, panel->findChild<QWidget *>(QStringLiteral("containerWidget"))->height())),
             QPoint(300, 900 - 26));
    panel->close();
}

void TestPersonalPanel::personalAndTeamLayouts()
{
    QPointer<PersonalManagerWidget> panel = answeredPanel(QPoint(300, 900));
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // Created after the panel is up, so it counts only the two switches made below.
    QSignalSpy teamInfo(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamInfoChanged);
    QVERIFY(!PersonalManagerWidgetTestAccess::isTeamMode(*panel));
    auto *personal = panel->findChild<CommonIconWidget *>(QStringLiteral("personalRow"));
    QVERIFY(personal->isVisible() && !panel->findChild<CommonIconWidget *>(QStringLiteral("manageRow"))->isVisible());
    QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("TeamFeature"))->isVisible());

    // The slot is called directly, as if a team had been chosen; one call has to swap the rows,
    // show the invite band and pass the team id on to the status widget.
    panel->slotSwitchTeam(QStringLiteral("team-a"), QStringLiteral("Alpha"), 3);
    QVERIFY(PersonalManagerWidgetTestAccess::isTeamMode(*panel));
    QVERIFY(!personal->isVisible() && panel->findChild<CommonIconWidget *>(QStringLiteral("manageRow"))->isVisible());
    auto *status = panel->findChild<UserStatusWidget *>(QStringLiteral("panelStatus"));
    QCOMPARE(status->teamId(), QStringLiteral("team-a"));
    QVERIFY(panel->findChild<QWidget *>(QStringLiteral("TeamFeature"))->isVisible());
    QVERIFY(panel->findChild<CommonIconWidget *>(QStringLiteral("settingsRow"))->isVisible() && panel->findChild<CommonIconWidget *>(QStringLiteral("logoutRow"))->isVisible());
    // The id "0" stands for the personal account, so this switch must undo the whole team layout.
    panel->slotSwitchTeam(QStringLiteral("0"), QString(), 0);
    QVERIFY(personal->isVisible() && !panel->findChild<CommonIconWidget *>(QStringLiteral("manageRow"))->isVisible());
    QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("TeamFeature"))->isVisible());
    // Going back to the personal account is announced too, hence two signals for two switches.
    QCOMPARE(teamInfo.size(), 2);
    QCOMPARE(teamInfo[0], (QVariantList{QStringLiteral("team-a"), QStringLiteral("Alpha"), 3}));
    QCOMPARE(status->teamId(), QStringLiteral("0"));
    // The size is checked again after both switches, against the list's present height.
    QCOMPARE(panel->size(), QSize(402, PersonalManagerWidget::panelHeight(panel->findChild<TeamListWidget *>(QStringLiteral("TeamListWidget"))->height(), true)));
    panel->close();
}

// The shadow margin and a drag on the invite band keep it; an outside
// press, a key and the main window's move each close it.
void TestPersonalPanel::pressesKeysAndMovesThatClose()
{
    QWidget elsewhere;
    // Placed clear of the panel, which spans x 282 to 684 at this anchor, so a click here is truly
    // outside.
    elsewhere.setGeometry(900, 100, 200, 200);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

    QPointer<PersonalManagerWidget> panel = answeredPanel(QPoint(300, 900));
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    // This point is inside the panel's window but left of the content, which starts at x 18.
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(panel && panel->isVisible());
    // The invite band is shown only for a team, so a team must be chosen before the band can be
    // pressed.
    panel->slotSwitchTeam(QStringLiteral("team-a"), QStringLiteral("Alpha"), 0);
    QWidget *band = panel->findChild<QWidget *>(QStringLiteral("TeamFeature"));
    QTest::mousePress(band, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The release lies 5 pixels beyond the drag distance, so the gesture counts as a drag and not
    // as a click that would open the invite page. With a distance of 10 it goes from x 20 to x 35.
    QTest::mouseRelease(band, Qt::LeftButton, Qt::NoModifier, QPoint(20 + QApplication::startDragDistance() + 5, 20));
    // Lets a close that was merely queued take effect, so that the check below would notice it.
    QCoreApplication::processEvents();
    QVERIFY(panel && panel->isVisible());

    // The press goes to another window, so the panel has to notice input that is not addressed to
    // it. Deletion comes later from the event loop, hence the retrying check.
    QTest::mouseClick(&elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTRY_VERIFY(panel.isNull());

    panel = answeredPanel(QPoint(300, 900));
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QTest::keyClick(&elsewhere, Qt::Key_A);
    QTRY_VERIFY(panel.isNull());

    panel = answeredPanel(QPoint(300, 900));
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // The hub signal is emitted directly instead of moving a real main window.
    emit BridgeConnector::getInstance()->signalHidePopupDialog();
    QTRY_VERIFY(panel.isNull());
    // Covers the whole case: neither the drag nor any way of closing may open a page.
    QCOMPARE(browser.size(), 0);
}

// A service that takes the request and never answers: the panel stays
// hidden and still goes on an outside press or a key.
void TestPersonalPanel::neverAnsweringTeamListKeepsItHidden()
{
    // The connection is completed by the listening socket, but nothing reads or replies, so the
    // team list request stays open.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // Kept so that the variable can be put back at the end; later cases in the same process read
    // it too.
    const QByteArray savedBase = qgetenv("OCUVI_SERVICE_BASE_URL");
    qputenv("OCUVI_SERVICE_BASE_URL", QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()).toUtf8());
    QWidget elsewhere;
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

    // First round by mouse, second by key. The first connection is not taken from the server until
    // after the loop, so it is still pending when the second round starts.
    for (bool byKey : {false, true}) {
        // Made without answeredPanel, whose direct call to slotUpdateTeamList would show the
        // panel. Creating it is enough to start the request.
        QPointer<PersonalManagerWidget> panel = new PersonalManagerWidget;
        QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), TestSuite::guardMs(10000));
        QVERIFY(TeamManagerTestAccess::isRequesting(*TeamManager::instance()));
        QVERIFY(panel && !panel->isVisible());
        if (byKey)
            QTest::keyClick(&elsewhere, Qt::Key_Escape);
        else
            QTest::mouseClick(&elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTRY_VERIFY(panel.isNull());
    }
    // Dropping the connections makes the open request fail, instead of leaving it to run into its
    // own timeout.
    while (QTcpSocket *socket = silent.nextPendingConnection())
        socket->abort();
    silent.close();
    // The manager outlives this case, so its request must have ended before the next case asks for
    // a team list.
    QTRY_VERIFY_WITH_TIMEOUT(!TeamManagerTestAccess::isRequesting(*TeamManager::instance()), TestSuite::guardMs(30000));
    savedBase.isEmpty() ? qunsetenv("OCUVI_SERVICE_BASE_URL") : qputenv("OCUVI_SERVICE_BASE_URL", savedBase);
}

void TestPersonalPanel::rowsCloseThenAct_data()
{
    // The number is an index into the rows array of the test below. Index 1, the manage row, is
    // left out because it needs a service and has its own case.
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("hubSignal");
    // SIGNAL() yields a string, which lets a table row carry a different signal each time and
    // suits the string form of QSignalSpy.
    QTest::newRow("Personal account") << 0 << QByteArray(SIGNAL(signalShowPersonInfoInSettings()));
    QTest::newRow("Settings") << 2 << QByteArray(SIGNAL(signalShowSettingDialog()));
    QTest::newRow("Logout") << 3 << QByteArray(SIGNAL(signalLogout()));
}

void TestPersonalPanel::rowsCloseThenAct()
{
    QFETCH(int, row);
    QFETCH(QByteArray, hubSignal);
    QPointer<PersonalManagerWidget> panel = answeredPanel(QPoint(300, 900));
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QSignalSpy asked(BridgeConnector::getInstance(), hubSignal.constData());
    // The order must match the indexes in the data table: 0 personal, 1 manage, 2 settings, 3
    // logout.
    CommonIconWidget *rows[] = {panel->findChild<CommonIconWidget *>(QStringLiteral("personalRow")), panel->findChild<CommonIconWidget *>(QStringLiteral("manageRow")), panel->findChild<CommonIconWidget *>(QStringLiteral("settingsRow")), panel->findChild<CommonIconWidget *>(QStringLiteral("logoutRow"))};
    // The click returns before the hub signal is sent, so the count is still 0 right after it and
    // reaches 1 only once the event loop runs. Emitting straight from the click handler would
    // break the first check.
    clickPanelRow(rows[row]);
    QCOMPARE(asked.size(), 0);   // the panel goes first
    QTRY_COMPARE(asked.size(), 1);
    QTRY_VERIFY(panel.isNull());
}

// "Manage workspace" opens the team's setting page with a one-time token,
// through the hub's browser request.
void TestPersonalPanel::manageWorkspaceOpensTheTeamPage()
{
    // Must be up before the panel is created, since the panel asks for the team list by itself.
    LiveServiceFixture service(studioTestHome().path() + QStringLiteral("/panel-service"));
    QVERIFY(service.isReady());
    // Answered by the service: the stored team is listed, so the list selects it.
    QPointer<PersonalManagerWidget> panel = new PersonalManagerWidget;
    // Connecting after construction is early enough: the answer needs the event loop, which first
    // runs in the wait below.
    connect(panel, &PersonalManagerWidget::signalGetBaseLocation, panel, [](QPoint &pos) { pos = QPoint(300, 900); });
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), TestSuite::guardMs(10000));
    QVERIFY(PersonalManagerWidgetTestAccess::isTeamMode(*panel));
    auto *teams = panel->findChild<TeamListWidget *>(QStringLiteral("TeamListWidget"));
    QCOMPARE(teams->rowCount(), 2);
    // The second row is the stored team; the status widget must show the same team id as the
    // selected row.
    QCOMPARE(TeamListTestAccess::selectedRow(*teams), teams->row(1));
    QCOMPARE(panel->findChild<UserStatusWidget *>(QStringLiteral("panelStatus"))->teamId(), QLatin1String(LiveServiceFixture::Team));
    // A list of 145 pixels for two rows gives a panel of 380 + 145 + 10 = 535.
    QCOMPARE(panel->height(), PersonalManagerWidget::panelHeight(145, true));
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    clickPanelRow(panel->findChild<CommonIconWidget *>(QStringLiteral("manageRow")));
    // The token comes from the service, so the browser request arrives some time after the click.
    QTRY_VERIFY_WITH_TIMEOUT(browser.size() == 1, TestSuite::guardMs(10000));
    QVERIFY2(browser[0][0].toString().contains(QLatin1String("ctoken=")), qPrintable(browser[0][0].toString()));
    // Checked without another wait: the panel must already be gone when the browser request has
    // been made.
    QVERIFY(panel.isNull());
}

// On the studio page: a second avatar click makes no second panel, the
// profile request opens the settings at Profile, and the sign-out asks first.
void TestPersonalPanel::studioPageOpensOnePanelAndItsDialogs()
{
    MainHandleUI page;
    page.resize(1280, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The two calls follow each other with no events between them, so the first panel is still
    // waiting for its team list. A hidden panel must therefore count as open, or a second one
    // would be made.
    page.slotShowSwitchTeamWidget();
    page.slotShowSwitchTeamWidget();
    QCOMPARE(page.findChildren<PersonalManagerWidget *>().size(), 1);
    QTRY_VERIFY(page.findChild<PersonalManagerWidget *>()->isVisible());
    clickPanelRow(page.findChild<PersonalManagerWidget *>()->findChild<CommonIconWidget *>(QStringLiteral("personalRow")));
    QTRY_VERIFY(page.findChild<NewSettingsDialog *>());
    NewSettingsDialog *dialog = page.findChild<NewSettingsDialog *>();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(SettingsDialogTestAccess::currentTab(*dialog), NewSettingsDialog::tr("Profile"));
    // The scroll position must equal the top of the Profile section, so the page has really been
    // scrolled there and not just its tab marked.
    QCOMPARE(dialog->verticalScrollBar()->value(), dialog->sectionTop(NewSettingsDialog::NAVIGAT_PROFILE));
    // Closing deletes the dialog, so the plain pointer must not be used after this.
    QPointer<NewSettingsDialog> guarded = dialog;
    guarded->close();
    QTRY_VERIFY(guarded.isNull());

    bool asked = false;
    // Queued before the signal is emitted, because the confirmation is modal and holds up the emit
    // in its own event loop. The timer fires inside that loop and dismisses the dialog; set up
    // afterwards, it would never get its turn.
    QTimer::singleShot(0, [&asked] {
        auto *confirm = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
        // With no confirmation open the flag stays false, and the check after the emit fails.
        if (!confirm)
            return;
        asked = true;
        confirm->reject();
    });
    // Returns only after the dialog has been rejected, so the flag can be read without waiting. A
    // rejected sign-out must leave the page open.
    emit BridgeConnector::getInstance()->signalLogout();
    QVERIFY(asked);
    QVERIFY(page.isVisible());
}

// The generated moc source is included below because the class with Q_OBJECT is declared in this
// .cpp and not in a header.
OCUVI_TEST_CLASS(TestPersonalPanel)
#include "tst_personalpanel.moc"
