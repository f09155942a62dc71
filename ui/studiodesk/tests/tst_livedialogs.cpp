/*
 * Runs the flow that opens the live dialogs over a page, from the channel list or the guide
 * through the choice of platform to an authorisation or a stream form, and checks which dialogs
 * are visible after a step. Each test gets a new page and flow, while one local service lasts for
 * the class and is reset in between. Tests find dialogs mostly through shown(), which first
 * deletes what was closed. An operation id ties an authorisation to its result: pressConnect()
 * returns it, and the tests report it back, or another one, to the flow.
 */
#include "FakeXdgOpen.h"
#include "LiveDialogFlowTestAccess.h"
#include "LiveServiceFixture.h"
#include "MessageCapture.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/livestream/LiveAuthorizeWidget.h"
#include "studiodesk/livestream/LiveChannelListWidget.h"
#include "studiodesk/livestream/LiveConfigWidget.h"
#include "studiodesk/livestream/LiveManager.h"
#include "studiodesk/livestream/LivePlatformWidget.h"
#include "studiodesk/livestream/LiveStreamUsherWidget.h"
#include "studiodesk/livestream/SelectLivePlatWidget.h"
#include "studiodesk/studiopage/LiveDialogFlow.h"

#include <QCheckBox>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QUuid>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Whether the authorising page may step back and the platform it authorises.
class LiveAuthorizeWidgetTestAccess
{
public:
    // Both readers take members by name, so a renamed member of the dialog has to be renamed here.
    // The dialog shows neither value as such, which is why the tests do not read them from the
    // screen.
    static bool preStepCanBackward(const LiveAuthorizeWidget &dialog) { return dialog.m_bPreStepCanBackward; }
    static qlonglong platformId(const LiveAuthorizeWidget &dialog) { return dialog.m_platInfo.platformId; }
};

namespace {

// 4294967296 + 12: a step that passed the id on as a 32-bit number would deliver 12, and the
// comparison in the test would fail.
const qlonglong kWideId = 4294967308LL;   // above 32 bits

// Most tests that open the list store one such channel first, because a list without channels
// closes itself and gives way to the guide.
QJsonObject storedLiveChannel(const QString &id)
{
    return LiveServiceFixture::storedChannel(id, QStringLiteral("rtmp://push.example/live"), QStringLiteral("key-") + id,
                                             false);
}

} // namespace

// The live dialogs the studio page opens one after the other, over a page
// of their own.
class TestLiveDialogSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(settingsStoreIsIsolated());
        m_fixture = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/dialogs-service"));
        QVERIFY(m_fixture->isReady());
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void init()
    {
        QVERIFY(m_fixture->service().reset());
        // The page is shown because a child widget counts as visible only under a visible parent.
        // Its fixed size makes the centred positions easy to work out.
        m_page = std::make_unique<QWidget>();
        m_page->resize(1280, 800);
        m_page->show();
        m_flow = new LiveDialogFlow(m_page.get());
    }

    void cleanup()
    {
        // Closed dialogs may still wait for their deferred deletion. Sending those events now
        // keeps leftovers of one test from reacting to signals of the next, such as those of the
        // shared BridgeConnector.
        m_page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // No channel yet: the list closes itself and the guide invites; the
    // guide leads to the choice with a way back, and back to a new guide.
    void guideAndChoice()
    {
        QVERIFY(m_fixture->writeChannels({}));
        m_flow->slot_showLiveChannelList();
        QTRY_COMPARE_WITH_TIMEOUT(shown<LiveStreamUsherWidget>().size(), 1, 20000);
        QVERIFY(!LiveDialogFlowTestAccess::channelList(*m_flow));
        LiveStreamUsherWidget *usher = shown<LiveStreamUsherWidget>().first();
        // The dialog is a window of its own, so its pos() is a screen position and is compared
        // with one.
        QCOMPARE(usher->pos(), centredOverPage(usher));
        usher->findChild<QPushButton *>(QStringLiteral("addPlatformBtn"))->click();
        QCOMPARE(shown<LiveStreamUsherWidget>().size(), 0);
        QCOMPARE(shown<SelectLivePlatWidget>().size(), 1);
        auto *back = shown<SelectLivePlatWidget>().first()->findChild<QPushButton *>(QStringLiteral("backBtn"));
        QVERIFY(back->isVisible());
        back->click();
        QCOMPARE(shown<SelectLivePlatWidget>().size(), 0);
        QCOMPARE(shown<LiveStreamUsherWidget>().size(), 1);
    }

    // "Add" from the list: a choice without a way back, and a form opened
    // from it passes that on. The tile of a catalogue platform is clicked.
    void addFromListPassesNoBackStep()
    {
        QVERIFY(m_fixture->writeChannels({storedLiveChannel(QStringLiteral("a"))}));
        m_flow->slot_showLiveChannelList();
        // The list becomes visible after its channels have arrived. Each poll evaluates the whole
        // expression again, so the pointer is tested before the visibility is asked.
        QTRY_VERIFY_WITH_TIMEOUT(LiveDialogFlowTestAccess::channelList(*m_flow) && LiveDialogFlowTestAccess::channelList(*m_flow)->isVisible(), 20000);
        LivePlatInfo custom;
        // The choice takes its tiles from the catalogue, so a platform must be known before "Add
        // Platform" is pressed, or first() below might find no tile.
        QTRY_VERIFY_WITH_TIMEOUT(LiveManager::getInstance()->getPlatInfo(1, custom), 20000);
        buttonOf(LiveDialogFlowTestAccess::channelList(*m_flow), QStringLiteral("Add Platform"))->click();
        QCOMPARE(shown<SelectLivePlatWidget>().size(), 1);
        SelectLivePlatWidget *choice = shown<SelectLivePlatWidget>().first();
        QVERIFY(!choice->findChild<QPushButton *>(QStringLiteral("backBtn"))->isVisible());
        LivePlatformWidget *tile = choice->findChildren<LivePlatformWidget *>().first();
        // The click goes to the widget inside the tile, since that is where a user's mouse would
        // land.
        QTest::mouseClick(tile->findChild<QWidget *>(), Qt::LeftButton);
        QCOMPARE(shown<SelectLivePlatWidget>().size(), 0);
        QCOMPARE(shown<LiveConfigWidget>().size(), 1);
        LiveConfigWidget *form = shown<LiveConfigWidget>().first();
        QCOMPARE(form->pos(), centredOverPage(form));
        QSignalSpy back(form, &LiveConfigWidget::signalBackFoward);
        form->findChild<QPushButton *>(QStringLiteral("backBtn"))->click();
        QCOMPARE(back.count(), 1);
        // The signal carries whether the choice may step back. It has to be the false of the
        // list's "Add", so that the choice opened again still hides its back button.
        QCOMPARE(back.at(0).at(0).toBool(), false);
        QCOMPARE(shown<SelectLivePlatWidget>().size(), 1);
        QVERIFY(!shown<SelectLivePlatWidget>().first()->findChild<QPushButton *>(QStringLiteral("backBtn"))->isVisible());
    }

    void choiceLeadsOn_data()
    {
        QTest::addColumn<bool>("hasBackward");
        QTest::addColumn<int>("platType");
        QTest::addColumn<qlonglong>("platId");
        QTest::addColumn<QString>("opened");   // "auth", "form" or ""
        // Type 1 leads to the authorisation, 2 and 3 to the form, and 4 to no dialog but a line in
        // the log.
        QTest::newRow("authorised, no back step") << false << 1 << 7LL << "auth";
        QTest::newRow("authorised, id above 32 bits") << true << 1 << kWideId << "auth";
        QTest::newRow("stream address") << true << 2 << 1LL << "form";
        QTest::newRow("stream address with room") << false << 3 << 2LL << "form";
        QTest::newRow("unknown type") << true << 4 << 1LL << "";
    }

    void choiceLeadsOn()
    {
        QFETCH(bool, hasBackward);
        QFETCH(int, platType);
        QFETCH(qlonglong, platId);
        QFETCH(QString, opened);
        // Made before the flow acts, so that the line about the unknown type is caught.
        MessageCapture log;
        m_flow->slot_showSelectLivePlatWindow(hasBackward);
        SelectLivePlatWidget *choice = shown<SelectLivePlatWidget>().first();
        // Emitted by hand in place of a click on a tile, which lets the rows use ids and types
        // that no catalogue entry needs to have.
        emit choice->signalWillAddChannel(platId, platType, hasBackward);
        QCOMPARE(shown<LiveAuthorizeWidget>().size(), opened == QLatin1String("auth") ? 1 : 0);
        QCOMPARE(shown<LiveConfigWidget>().size(), opened == QLatin1String("form") ? 1 : 0);
        QCOMPARE(log.count(QStringLiteral("unknown plat type")), opened.isEmpty() ? 1 : 0);
        if (opened == QLatin1String("auth")) {
            LiveAuthorizeWidget *dialog = shown<LiveAuthorizeWidget>().first();
            QCOMPARE(LiveAuthorizeWidgetTestAccess::platformId(*dialog), platId);
            QCOMPARE(LiveAuthorizeWidgetTestAccess::preStepCanBackward(*dialog), hasBackward);
            QVERIFY(!dialog->isReAuthorize());
            QCOMPARE(dialog->parentWidget(), m_page.get());
            QCOMPARE(dialog->pos(), centredOverPage(dialog));
            // The help link is as wide as its text.
            auto *help = dialog->findChild<QPushButton *>(QStringLiteral("helpBtn"));
            // right() is the last pixel column inside the label, so being less than the button's
            // width means that the text is not cut off.
            QVERIFY(help->findChild<QLabel *>(QStringLiteral("linkText"))->geometry().right() < help->width());
        }
        // Type 3 adds the room row, which makes the form 78 pixels taller: 448 against 370.
        if (opened == QLatin1String("form")) {
            // The form's height tells its kind: the room row makes it taller.
            QCOMPARE(shown<LiveConfigWidget>().first()->height(), platType == 3 ? 448 : 370);
        }
    }

    void helpLinksOpenTheServicePages_data()
    {
        QTest::addColumn<qlonglong>("platId");
        QTest::addColumn<int>("platType");
        QTest::addColumn<QString>("page");
        QTest::newRow("How to go live using RTMP?") << 1LL << 2 << "/help/live/#rtmp";
        QTest::newRow("How to stream to Beamline ?") << 3LL << 1 << "/help/live/#beamline";
    }

    // Each platform's help link names a page the service serves; without a
    // browser the dialog shows its address.
    void helpLinksOpenTheServicePages()
    {
        QFETCH(qlonglong, platId);
        QFETCH(int, platType);
        QFETCH(QString, page);
        // Has to be in place before the help button is pressed, since the dialog shows the address
        // only when no browser opens.
        FakeXdgOpen noBrowser(3);
        QVERIFY(noBrowser.isReady());
        // The list asks for the service's platforms.
        QVERIFY(m_fixture->writeChannels({storedLiveChannel(QStringLiteral("a"))}));
        m_flow->slot_showLiveChannelList();
        LivePlatInfo platform;
        QTRY_VERIFY_WITH_TIMEOUT(LiveManager::getInstance()->getPlatInfo(platId, platform), 20000);
        m_flow->slot_showSelectLivePlatWindow(false);
        emit shown<SelectLivePlatWidget>().first()->signalWillAddChannel(platId, platType, false);
        // value(0) gives null for an empty list where first() may not be called, so a dialog that
        // failed to open is reported by the QVERIFY below.
        QWidget *dialog = platType == 1 ? static_cast<QWidget *>(shown<LiveAuthorizeWidget>().value(0))
                                        : static_cast<QWidget *>(shown<LiveConfigWidget>().value(0));
        QVERIFY(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("helpBtn"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QWidget *>(QStringLiteral("noBrowserNotice")), 20000);
        const QString address =
            dialog->findChild<QWidget *>(QStringLiteral("noBrowserNotice"))->findChild<QLineEdit *>()->text();
        // The platforms may come from the service of an earlier test: its
        // address, the same page.
        const QUrl shownPage(address);
        // The port is left out of the comparison, because a service started by an earlier test had
        // another one.
        QCOMPARE(shownPage.scheme() + QStringLiteral("://") + shownPage.host(), QStringLiteral("http://127.0.0.1"));
        QCOMPARE(shownPage.path() + QLatin1Char('#') + shownPage.fragment(), page);
        const LocalServiceProcess::Reply served = m_fixture->service().get(QUrl(address).path());
        QCOMPARE(served.status, 200);
        // A fragment is never sent to the server, so the page itself is searched for it:
        // /help/live/#rtmp needs an element with id="rtmp" in the body of /help/live/.
        QVERIFY(served.body.contains(QByteArray("id=\"") + QUrl(address).fragment().toLatin1() + '"'));
    }

    // Escape on any step of the chain leaves it: nothing steps back.
    void escapeLeavesTheChain()
    {
        // Opened with a way back, so that a step back would be possible. Escape must close the
        // choice and still not bring the guide.
        m_flow->slot_showSelectLivePlatWindow(true);
        QTest::keyClick(shown<SelectLivePlatWidget>().first(), Qt::Key_Escape);
        QVERIFY(shown<SelectLivePlatWidget>().isEmpty());
        QVERIFY(shown<LiveStreamUsherWidget>().isEmpty());
        m_flow->slot_showRtmpWidget(1, 2, true);
        QTest::keyClick(shown<LiveConfigWidget>().first(), Qt::Key_Escape);
        QVERIFY(shown<LiveConfigWidget>().isEmpty());
        QVERIFY(shown<SelectLivePlatWidget>().isEmpty());
        m_flow->slot_showApiAuthWidget(7, false, true);
        QTest::keyClick(shown<LiveAuthorizeWidget>().first(), Qt::Key_Escape);
        QVERIFY(shown<LiveAuthorizeWidget>().isEmpty());
        QVERIFY(shown<SelectLivePlatWidget>().isEmpty());
    }

    // A re-authorisation from a channel sits on the list, goes back to
    // nothing and on success only closes.
    void reauthorisationOnTheList()
    {
        QVERIFY(m_fixture->writeChannels({storedLiveChannel(QStringLiteral("a"))}));
        m_flow->slot_showLiveChannelList();
        QTRY_VERIFY_WITH_TIMEOUT(LiveDialogFlowTestAccess::channelList(*m_flow) && LiveDialogFlowTestAccess::channelList(*m_flow)->isVisible(), 20000);
        LiveChannelListWidget *list = LiveDialogFlowTestAccess::channelList(*m_flow);
        emit BridgeConnector::getInstance()->signalReAuthorize(kWideId);
        // Searched under the list, because a re-authorisation has the list as its parent and not
        // the page.
        LiveAuthorizeWidget *dialog = list->findChild<LiveAuthorizeWidget *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isReAuthorize());
        QVERIFY(LiveAuthorizeWidgetTestAccess::preStepCanBackward(*dialog));
        QCOMPARE(LiveAuthorizeWidgetTestAccess::platformId(*dialog), kWideId);
        // Centred over the page all the same, though the list is its parent.
        QCOMPARE(dialog->pos(), centredOverPage(dialog));
        const QString openId = pressConnect(dialog);
        // Success for the dialog's own id. For a first authorisation this opens the list, as
        // authorisationResults() shows; here the list is already open.
        emit m_flow->signalLiveAuthorizeSucc(openId, true);
        QCOMPARE(shown<LiveAuthorizeWidget>().size(), 0);
        // The same object as before and the only one on the page: the success neither replaced the
        // list nor opened a second.
        QCOMPARE(LiveDialogFlowTestAccess::channelList(*m_flow), list);
        QCOMPARE(m_page->findChildren<LiveChannelListWidget *>().size(), 1);
    }

    void authorisationResults_data()
    {
        QTest::addColumn<QString>("reported");   // "own", "other" or "empty"
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<bool>("listOpened");
        QTest::newRow("own success") << "own" << true << false << false << true;
        QTest::newRow("own failure: failure view") << "own" << false << true << false << false;
        QTest::newRow("another operation") << "other" << true << true << true << false;
        QTest::newRow("another operation, case differs") << "upper" << true << true << true << false;
        QTest::newRow("empty id") << "empty" << true << true << true << false;
    }

    void authorisationResults()
    {
        QFETCH(QString, reported);
        QFETCH(bool, success);
        QFETCH(bool, stillOpen);
        QFETCH(bool, waiting);
        QFETCH(bool, listOpened);
        QVERIFY(m_fixture->writeChannels({storedLiveChannel(QStringLiteral("a"))}));
        m_flow->slot_showApiAuthWidget(7, false, true);
        QPointer<LiveAuthorizeWidget> dialog = shown<LiveAuthorizeWidget>().first();
        const QString openId = pressConnect(dialog);
        // "own" takes the dialog's id, "other" and "upper" replace the empty string below, and
        // "empty" matches none of the three tests and stays empty.
        QString id = reported == QLatin1String("own") ? openId : QString();
        if (reported == QLatin1String("other"))
            id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (reported == QLatin1String("upper"))
            id = openId.toUpper();
        emit m_flow->signalLiveAuthorizeSucc(id, success);
        // A dialog that closed may be deleted right here. That is why it is held by a QPointer,
        // which turns null, and not by a plain pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleted and merely hidden both count as closed. The null test has to come first, since a
        // deleted dialog cannot be asked.
        QCOMPARE(!dialog.isNull() && dialog->isVisible(), stillOpen);
        // After its own failure the dialog stays open but waits no more; after a result meant for
        // another operation it goes on waiting.
        if (stillOpen)
            QCOMPARE(dialog->isWaiting(), waiting);
        QCOMPARE(LiveDialogFlowTestAccess::channelList(*m_flow) != nullptr, listOpened);
    }

    // Rows of four; past three rows the grid scrolls under the thin bar, which
    // shows only over a grid that can scroll and moves the grid when dragged.
    void platformChoiceScrolls_data()
    {
        QTest::addColumn<int>("platforms");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("nine: rows of 4, 4 and 1") << 9 << false;
        // 17 is 4 x 4 + 1, so five rows, two more than the three that fit without scrolling.
        QTest::newRow("seventeen: five rows") << 17 << true;
    }

    void platformChoiceScrolls()
    {
        QFETCH(int, platforms);
        QFETCH(bool, scrolls);
        QList<LivePlatInfo> catalogue;
        for (int i = 0; i < platforms; ++i) {
            LivePlatInfo platform;
            platform.platformId = 100 + i;
            // From an empty name up to 56 letters for nine platforms and 112 for seventeen.
            // Neither end may shift the grid, whose positions are checked below.
            platform.name = QString(i * 7, QLatin1Char('n'));   // names of any length, no logos
            platform.style = 2;
            catalogue.append(platform);
        }
        SelectLivePlatWidget choice(false, m_page.get());
        choice.initPlatformItems(catalogue);
        choice.move(0, 0);
        QCursor::setPos(1900, 1060);   // away from the dialog
        choice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&choice));
        const QList<LivePlatformWidget *> tiles = choice.findChildren<LivePlatformWidget *>();
        QCOMPARE(tiles.size(), platforms);
        // Tile 4 opens the second row and tile 8 the third, so they lie one row apart: 91 + 13 =
        // 104 pixels.
        QCOMPARE(tiles.at(8)->y(), tiles.at(4)->y() + 91 + 13);
        QCOMPARE(tiles.at(8)->x(), tiles.at(0)->x());
        auto *area = choice.findChild<QScrollArea *>();
        // The scroll area brings scroll bars of its own, and findChildren() returns those as well.
        // The thin bar is the one whose direct parent is the dialog.
        QScrollBar *bar = nullptr;
        for (QScrollBar *candidate : choice.findChildren<QScrollBar *>()) {
            if (candidate->parentWidget() == &choice)
                bar = candidate;
        }
        QVERIFY(bar && !bar->isVisible());
        // The cursor is moved and the Enter event is also sent by hand, so the hover holds both by
        // position and by event without waiting for the window system.
        QCursor::setPos(area->mapToGlobal(QPoint(area->width() / 2, area->height() / 2)));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(area, &enter);
        QCOMPARE(bar->isVisible(), scrolls);
        // right() is the last column inside the area, so right() + 1 is its edge. With a bar of 5
        // pixels starting 6 before the edge, one free column remains: an area over columns 0 to
        // 399 has its bar on 394 to 398.
        QCOMPARE(bar->geometry(), QRect(area->geometry().right() + 1 - 6, area->y(), 5, area->height()));

        QSignalSpy chosen(&choice, &SelectLivePlatWidget::signalWillAddChannel);
        QWidget *logo = tiles.first()->findChild<QWidget *>();
        // Neither a right click nor a press that moves 50 pixels right and 40 down before the
        // release may choose a platform.
        QTest::mouseClick(logo, Qt::RightButton);
        QTest::mousePress(logo, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseMove(logo, QPoint(60, 50));
        QTest::mouseRelease(logo, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
        QCOMPARE(chosen.count(), 0);
        if (!scrolls)
            return;
        // A drag of the handle scrolls the grid.
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
        // Built by hand so that it carries the held left button: a scroll bar takes a move for a
        // drag only while a button is down.
        QMouseEvent drag(QEvent::MouseMove, QPointF(2, 120), bar->mapToGlobal(QPoint(2, 120)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &drag);
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(2, 120));
        QVERIFY(area->verticalScrollBar()->value() > 0);
        // The thin bar and the area's own bar must keep the same value, or the handle would show a
        // wrong place in the grid.
        QCOMPARE(area->verticalScrollBar()->value(), bar->value());
    }

    // A platform with a follow account gets the check box and the taller
    // dialog; the badge spins while the dialog waits.
    void dialogSizesAndWaitingBadge()
    {
        LiveManager::getInstance()->requestAllLivePlats();
        LivePlatInfo beamline;
        QTRY_VERIFY_WITH_TIMEOUT(LiveManager::getInstance()->getPlatInfo(3, beamline), 20000);
        QVERIFY(!beamline.follow.isEmpty());
        m_flow->slot_showApiAuthWidget(3, false, true);
        LiveAuthorizeWidget *follows = shown<LiveAuthorizeWidget>().first();
        // The check box takes 35 pixels of height: 256 here against 221 for the dialog without it.
        QCOMPARE(follows->size(), QSize(448, 256));
        auto *follow = follows->findChild<QCheckBox *>();
        QVERIFY(follow && follow->isVisible() && !follow->isChecked());
        QCOMPARE(follow->text(), QStringLiteral("Follow @") + beamline.follow);
        // Two checks for each picture: the style sheet names it, and the resource really yields an
        // image, since a wrong path in a style sheet raises no failure by itself.
        for (const char *picture : {"check_on", "check_on_hover", "check_off", "check_off_disabled"}) {
            const QString path = QStringLiteral(":/images/%1.svg").arg(QLatin1String(picture));
            QVERIFY2(follow->styleSheet().contains(path), picture);
            QVERIFY2(!QIcon(path).pixmap(16, 16).isNull(), picture);
        }
        auto *icon = follows->findChild<QLabel *>(QStringLiteral("waitingIcon"));
        QVERIFY(icon->movie() && icon->movie()->isValid());
        QVERIFY(icon->movie()->frameCount() > 1);
        QCOMPARE(icon->movie()->scaledSize(), QSize(16, 16));
        QVERIFY(!icon->isVisible());
        pressConnect(follows);
        QVERIFY(icon->isVisible());
        QCOMPARE(icon->movie()->state(), QMovie::Running);
        // A running movie could still stand on one frame, so the test also waits until the frame
        // number changes.
        const int frame = icon->movie()->currentFrameNumber();
        QTRY_VERIFY_WITH_TIMEOUT(icon->movie()->currentFrameNumber() != frame, 20000);
        follows->close();

        m_flow->slot_showApiAuthWidget(7, false, true);
        LiveAuthorizeWidget *plain = shown<LiveAuthorizeWidget>().last();
        QCOMPARE(plain->size(), QSize(448, 221));
        // The check box is not created at all for this platform, so findChild() gives null; a
        // hidden one would fail.
        QVERIFY(!plain->findChild<QCheckBox *>());
    }

    // Two open dialogs: each compares the id, only the matching one reacts.
    void onlyTheMatchingDialogReacts()
    {
        m_flow->slot_showApiAuthWidget(7, false, true);
        m_flow->slot_showApiAuthWidget(8, false, false);
        const QList<LiveAuthorizeWidget *> dialogs = shown<LiveAuthorizeWidget>();
        QCOMPARE(dialogs.size(), 2);
        // Both dialogs wait at the same time, each with an id of its own.
        pressConnect(dialogs.at(0));
        const QString second = pressConnect(dialogs.at(1));
        // A failure is reported, not a success, because the dialog then stays open and its state
        // can still be read.
        emit m_flow->signalLiveAuthorizeSucc(second, false);
        QVERIFY(dialogs.at(0)->isWaiting());
        QVERIFY(!dialogs.at(1)->isWaiting());
    }

    // The operation id travels in a scheme address any page can open.
    void logHoldsNoOperationId()
    {
        MessageCapture log;
        m_flow->slot_showApiAuthWidget(7, false, true);
        LiveAuthorizeWidget *dialog = shown<LiveAuthorizeWidget>().first();
        const QString openId = pressConnect(dialog);
        emit m_flow->signalLiveAuthorizeSucc(openId, false);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestsTo(QStringLiteral("/third/v1/live/auth")).size(), 1, 20000);
        const QJsonObject body = QJsonDocument::fromJson(m_fixture->requestsTo(QStringLiteral("/third/v1/live/auth"))
                                                             .at(0).toObject().value(QStringLiteral("body")).toString().toUtf8())
                                     .object();
        QCOMPARE(body.value(QStringLiteral("openId")).toString(), openId);
        // The default true makes a missing "refresh" fail: the key must be there and hold false.
        QCOMPARE(body.value(QStringLiteral("refresh")).toBool(true), false);
        QVERIFY2(!log.joined().contains(openId), qPrintable(log.joined()));
    }

private:
    // The visible dialogs of one type on the page, at any depth, which includes those whose parent
    // is the list.
    template<class T>
    QList<T *> shown()
    {
        // Deletes dialogs that were closed before counting. Plain pointers to them are invalid
        // after this call, so a test must not use them again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<T *> visible;
        for (T *dialog : m_page->findChildren<T *>()) {
            if (dialog->isVisible())
                visible.append(dialog);
        }
        return visible;
    }

    // Top left corner, on the screen, of a dialog in the middle of the page. A dialog of 448 x 221
    // on the 1280 x 800 page lies 416 to the right and 289 down, as the halved 579 loses its
    // remainder.
    QPoint centredOverPage(QWidget *dialog) const
    {
        return m_page->mapToGlobal(QPoint(0, 0))
               + QPoint((m_page->width() - dialog->width()) / 2, (m_page->height() - dialog->height()) / 2);
    }

    // "Connect" on the dialog: its new operation id.
    static QString pressConnect(LiveAuthorizeWidget *dialog)
    {
        // The id is read after the click, since the click makes a new one.
        dialog->findChild<QPushButton *>(QStringLiteral("connectBtn"))->click();
        return dialog->openId();
    }

    // Finds a button by its whole caption, for buttons looked up by what the user reads. A
    // reworded caption has to be changed in the test too.
    static QPushButton *buttonOf(QWidget *parent, const QString &text)
    {
        for (QPushButton *candidate : parent->findChildren<QPushButton *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }

    std::unique_ptr<LiveServiceFixture> m_fixture;
    std::unique_ptr<QWidget> m_page;
    // Replaced in every init() along with the page it works on, so it must not be used once
    // cleanup() has removed that page.
    LiveDialogFlow *m_flow = nullptr;
};

// The .moc include stands after this line because Q_OBJECT is used in a .cpp file and the
// generated code needs the full class above it.
OCUVI_TEST_CLASS(TestLiveDialogSteps)
#include "tst_livedialogs.moc"
