// An area's pop-ups: the area menu (entries by kind, what each does, the
// delete confirmation with the area's name as plain text), the add-content
// window (height, placement under the tile, above it and above the header's
// add button near the screen's bottom, which entries keep it) and the closing
// of the window and the camera list on presses elsewhere.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/VideoSourceManager.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/contentmanager/AddSourceUsherWidget.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentTagWidget.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/share/AirPlaySetWidget.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"

#include "ContentPanelFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "TransferTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace ContentPanelFixture;

namespace {

// Scans the application's top-level widgets and takes the first visible menu without a parent. It
// returns null when none is open; cleanup() relies on that, while callers that go on to click a
// row need the menu to be there.
MoreOperationWindow *openMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<MoreOperationWindow *>(widget);
        if (menu && menu->isVisible() && !menu->parentWidget())
            return menu;
    }
    return nullptr;
}

// The codes keep the order of operations(), so comparing the result checks the sequence of the
// rows as well as which rows exist.
QList<int> codesOf(const MoreOperationWindow *menu)
{
    QList<int> codes;
    for (const SingleOperationWidget *row : menu->operations())
        codes << row->operationType();
    return codes;
}

// The point is in the row's own coordinates, near its top left corner, so the click lands on the
// row wherever the menu was placed. The row must exist.
void clickRow(SingleOperationWidget *row)
{
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
}

// Answers the next confirmation and notes the message label it showed.
void answerNextDialogInAreaMenus(bool confirm, QLabel **shownMessage = nullptr, QString *shownText = nullptr)
{
    // The confirmation blocks its caller, so the answer is queued first and runs from the event
    // loop that the dialog spins. Call this before the action that opens the dialog. The pointers
    // are captured by value, so the variables they point to must live until the dialog is
    // answered.
    QTimer::singleShot(0, [=] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<VyoConfirmDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (shownText && label->text().startsWith("All sources in")) {
                    *shownText = label->text();
                    if (shownMessage)
                        *shownMessage = nullptr;
                    // QLabel's default format guesses from the content and would render markup in
                    // an area's name. The text alone cannot show this, because text() returns the
                    // raw string under either format.
                    QCOMPARE(label->textFormat(), Qt::PlainText);
                }
            }
            // Checked before the answer, while the dialog is still on screen.
            QCOMPARE(dialog->size(), QSize(420, 210));
            confirm ? dialog->accept() : dialog->reject();
            return;
        }
    });
}

} // namespace

// Each test builds its own store and host window, opens an area in it through openArea(), and then
// drives the area by clicks, by direct slot calls or by signals of the hub. The hub, the camera
// manager and the cloud disk are reached through getInstance() and outlast a test, so whatever a
// test opens there has to be closed again.
class TestAreaMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void areaMenuEntriesByKind_data();
    void areaMenuEntriesByKind();
    void areaMenuEntriesAct();
    void cancelledDeleteOnlyReports();
    void confirmedDeleteAbortsTransfersFirst();
    void areaNameShowsLiterally();
    void addWindowPlacement_data();
    void addWindowPlacement();
    void entriesKeepOrCloseTheWindow_data();
    void entriesKeepOrCloseTheWindow();
    void pressesInsideKeepThePopups();

private:
    ContentContainerWidget *openArea(int channelType, const QString &name = QString(), QPoint at = QPoint(300, 100));

    // Declared before the host so that it is destroyed after it: the container inside the host
    // holds a pointer to the fixture's store.
    std::unique_ptr<ScenarioFixture> m_fixture;
    std::unique_ptr<QWidget> m_host;
};

// A failure here makes QtTest skip the test functions of the class, so none of them writes to a
// store that is not isolated.
void TestAreaMenus::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// QtTest calls this before each data row too, so rows do not see one another's scenario.
void TestAreaMenus::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
}

// The order matters: pop-ups and transfers end while their area still exists, then the host takes
// the container with it, and the store goes last because the container points to it.
void TestAreaMenus::cleanup()
{
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    if (MoreOperationWindow *menu = openMenu())
        menu->close();
    endAllTransfers();
    m_host.reset();
    // Objects released with deleteLater() would otherwise wait for an event loop and could outlive
    // the store; this destroys them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
}

// Writes a scenario with area "a" of the wanted type and a second channel "bg" of type 0, opens
// it, and shows the area in a host window at the given screen position. The host owns the returned
// container, which stays valid until cleanup().
ContentContainerWidget *TestAreaMenus::openArea(int channelType, const QString &name, QPoint at)
{
    QJsonObject area = channel("a", sources({"s1"}), "s1", channelType);
    // An empty name leaves the name as channel() built it.
    if (!name.isEmpty())
        area.insert("name", name);
    m_fixture->writeScenario(scenario({area, channel("bg", {}, {}, 0)}, 0));
    EpisodeInfoManager &store = m_fixture->open();
    m_host = std::make_unique<QWidget>();
    m_host->setGeometry(QRect(at, QSize(220, 300)));
    auto *container = new ContentContainerWidget(kScene, "a", &store, m_host.get());
    container->resize(220, 300);
    container->setSourcesFolded(false);
    m_host->show();
    // The header's buttons show as when the pointer is over the area.
    container->tagWidget()->setOperationButtonsVisible(true);
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer;
    // the log gets a warning instead.
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        qWarning("the area's window was not exposed; its clicks may miss");
    return container;
}

// The heights fit 36 pixels per entry plus 16: one entry gives 52, four give 160. The add-content
// window follows the same sum, its seven entries giving 268.
void TestAreaMenus::areaMenuEntriesByKind_data()
{
    QTest::addColumn<int>("channelType");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("height");
    QTest::newRow("background") << 0 << QList<int>{3} << 52;
    QTest::newRow("content") << 3 << QList<int>{3, 30, 31, 6} << 160;
}

void TestAreaMenus::areaMenuEntriesByKind()
{
    QFETCH(int, channelType);
    QFETCH(QList<int>, codes);
    QFETCH(int, height);
    ContentContainerWidget *area = openArea(channelType);
    QTest::mouseClick(area->tagWidget()->findChild<QPushButton *>("moreButton"), Qt::LeftButton);
    MoreOperationWindow *menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(codesOf(menu), codes);
    QCOMPARE(menu->height(), height);
    QCOMPARE(menu->width(), 168);
    // The menu's top left corner sits exactly on the point the tag widget names for its button.
    QCOMPARE(menu->pos(), area->tagWidget()->moreButtonGlobalPos());
    QCOMPARE(menu->operations().first()->caption(), QString("Settings"));
}

// Chooses three entries in turn from a freshly opened menu. Settings goes out through the hub,
// while the two moves are signals of the area itself.
void TestAreaMenus::areaMenuEntriesAct()
{
    ContentContainerWidget *area = openArea(3);
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy tracked(hub, &BridgeConnector::signalTrackChannelOperation);
    QSignalSpy settings(hub, &BridgeConnector::signalShowChannelSettings);
    QSignalSpy forward(area, &ContentContainerWidget::signalBringFoward);
    QSignalSpy backward(area, &ContentContainerWidget::signalSendBackward);
    // Opens the menu, clicks the row and tells whether the menu was destroyed. The QPointer turns
    // null on destruction, but only after the pending deferred deletions have been run, hence the
    // flush before the return.
    const auto choose = [area](int code) {
        area->slotShowMoreOperations();
        QPointer<MoreOperationWindow> menu = openMenu();
        clickRow(menu->operation(code));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return menu.isNull();
    };
    QVERIFY(choose(SingleOperationWidget::Settings));
    QCOMPARE(tracked.last(), QVariantList({-1, -1, 3, "Show Settings"}));
    QCOMPARE(settings.last(), QVariantList({kScene, "a"}));
    QVERIFY(choose(SingleOperationWidget::BringForward));
    QCOMPARE(forward.last(), QVariantList({"a"}));
    QVERIFY(choose(SingleOperationWidget::SendBackward));
    QCOMPARE(backward.last(), QVariantList({"a"}));
}

// The report goes out whatever the answer is; the deletion signal and the change to the store
// depend on the confirmation.
void TestAreaMenus::cancelledDeleteOnlyReports()
{
    ContentContainerWidget *area = openArea(3);
    QSignalSpy tracked(BridgeConnector::getInstance(), &BridgeConnector::signalTrackChannelOperation);
    QSignalSpy deleted(BridgeConnector::getInstance(), &BridgeConnector::signalDeleteChannel2);
    answerNextDialogInAreaMenus(false);
    area->slotClickOperation(SingleOperationWidget::Delete);
    QCOMPARE(tracked.count(), 1);
    QCOMPARE(tracked.first(), QVariantList({0, 0, 3, "Delete Channel"}));
    QCOMPARE(deleted.count(), 0);
    // Both channels are still there, in their original order.
    QCOMPARE(channelIds(m_fixture->store()), QStringList({"a", "bg"}));
}

// Whoever hears the deletion signal must find the area without running transfers, so the counts
// are taken during the signal and not after it.
void TestAreaMenus::confirmedDeleteAbortsTransfersFirst()
{
    ContentContainerWidget *area = openArea(3);
    area->insertTransitionNode(4, "/docs/a.pdf", "key-a", "a", "pdf");
    area->insertTransitionNode(4, "/docs/b.pdf", "key-b", "b", "pdf");
    int aborted = 0;
    for (TransitionNodeWidget *node : area->transitionNodes())
        connect(node, &TransitionNodeWidget::signalNodeAbort, this, [&aborted] { ++aborted; });
    // Starting at -1 tells "the signal never came" apart from the expected 0.
    int cardsAtDeletion = -1;
    int recordsAtDeletion = -1;
    // The slot runs inside the emission, so it sees the state at that very moment. With the area
    // as context the connection ends with the area, although the hub lives on.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalDeleteChannel2, area, [&] {
        cardsAtDeletion = area->transitionNodes().size();
        ChannelData channel;
        m_fixture->store().getChannelData(kScene, "a", channel);
        recordsAtDeletion = channel.transitions.size();
    });
    answerNextDialogInAreaMenus(true);
    area->slotDeleteChannel();
    QCOMPARE(aborted, 2);
    QCOMPARE(cardsAtDeletion, 0);
    QCOMPARE(recordsAtDeletion, 0);
}

// The name holds markup on purpose. The text check shows that it reaches the label unchanged, and
// the format check in answerNextDialogInAreaMenus() that it is not rendered. Without a dialog the
// text stays empty and the comparison fails.
void TestAreaMenus::areaNameShowsLiterally()
{
    ContentContainerWidget *area = openArea(3, "<b>x</b>");
    QString text;
    answerNextDialogInAreaMenus(false, nullptr, &text);
    area->slotDeleteChannel();
    QCOMPARE(text, QString("All sources in <b>x</b> will be deleted too,  Are you sure to delete it?"));
}

void TestAreaMenus::addWindowPlacement_data()
{
    QTest::addColumn<bool>("fromTile");
    QTest::addColumn<bool>("nearBottom");
    QTest::newRow("tile") << true << false;
    QTest::newRow("tile near the bottom") << true << true;
    QTest::newRow("header button") << false << false;
    QTest::newRow("header button near the bottom") << false << true;
}

void TestAreaMenus::addWindowPlacement()
{
    QFETCH(bool, fromTile);
    QFETCH(bool, nearBottom);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Near the bottom the host starts 200 pixels above the screen's usable edge. The window needs
    // 268, so it cannot fit below anything inside the host and has to flip upwards.
    const QPoint at(available.left() + 300, nearBottom ? available.bottom() - 200 : available.top() + 60);
    ContentContainerWidget *area = openArea(3, QString(), at);
    AddSourceUsherWidget *tile = area->findChild<AddSourceUsherWidget *>(QStringLiteral("addSourceTile"));
    QPushButton *addButton = area->tagWidget()->findChild<QPushButton *>("addButton");
    if (fromTile)
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    else
        QTest::mouseClick(addButton, Qt::LeftButton);
    MoreOperationWindow *window = area->addContentWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->height(), 268);
    QCOMPARE(codesOf(window), QList<int>({13, 20, 26, 14, 10, 29, 28}));
    QPoint expected;
    if (fromTile) {
        // Under the tile the window is centred on it: the tile's bottom middle, less half the
        // window's width.
        const QPoint under = tile->mapToGlobal(QPoint(tile->width() / 2, tile->height()));
        expected = under - QPoint(window->width() / 2, 0);
        // Flipped, the window stands on the tile's top edge, its own height of 268 above it.
        if (under.y() + window->height() > available.bottom())
            expected = tile->mapToGlobal(QPoint(tile->width() / 2, 0)) - QPoint(window->width() / 2, 268);
    } else {
        expected = addButton->mapToGlobal(QPoint(0, addButton->height()));
        // From the header the window is aligned with the button's left edge. With the button's
        // bottom at y 900 and the limit at 1000, 900 + 268 = 1168 is too low, so the window moves
        // up by 286 to y 614 and ends at 882, 18 above the button's bottom.
        if (expected.y() + 268 > available.bottom())
            expected.ry() -= 18 + 268;
    }
    QCOMPARE(window->pos(), expected);
    // Placed where the case says, not only by the same rule.
    QCOMPARE(window->y() < (fromTile ? tile : static_cast<QWidget *>(addButton))->mapToGlobal(QPoint(0, 0)).y(),
             nearBottom);
}

void TestAreaMenus::entriesKeepOrCloseTheWindow_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("keeps");
    QTest::newRow("Camera") << 10 << true;
    QTest::newRow("IP Camera") << 29 << true;
    QTest::newRow("From Computer") << 13 << false;
    QTest::newRow("Media") << 28 << false;
    QTest::newRow("From Drive") << 14 << false;
    QTest::newRow("Share Screen") << 20 << false;
    QTest::newRow("Screen mirroring") << 26 << false;
}

// Every row checks all the windows an entry can open, so an entry that opens the wrong one fails
// as well as one that opens nothing.
void TestAreaMenus::entriesKeepOrCloseTheWindow()
{
    QFETCH(int, code);
    QFETCH(bool, keeps);
    ContentContainerWidget *area = openArea(3);
    // Stands in for the file dialog, which would wait for a user; the empty path means no file was
    // chosen.
    area->setFileChooser([](QWidget *, const QString &, const QString &) { return QString(); });
    QSignalSpy media(BridgeConnector::getInstance(), &BridgeConnector::signalShowMediaLibWidget);
    area->slotShowAddContentWindow();
    QPointer<MoreOperationWindow> window = area->addContentWindow();
    clickRow(window->operation(code));
    // Hidden and destroyed both count as closed, and the click may do either, hence the QPointer.
    QCOMPARE(!window.isNull() && window->isVisible(), keeps);
    QCOMPARE(media.count(), code == 28 ? 1 : 0);
    if (code == 28)
        QCOMPARE(media.first(), QVariantList({false, "a"}));
    QCOMPARE(area->shareWindow() && area->shareWindow()->isVisible(), code == 20);
    QCOMPARE(area->mirrorWindow() && area->mirrorWindow()->isVisible(), code == 26);
    QWidget *cloudDisk = CloudDiskSington::getInstance()->cloudDiskWindow();
    QCOMPARE(cloudDisk && cloudDisk->isVisible(), code == 14);
    // The disk window belongs to a singleton and not to the area, so cleanup() would leave it open
    // for the next row.
    if (cloudDisk)
        cloudDisk->hide();
}

void TestAreaMenus::pressesInsideKeepThePopups()
{
    ContentContainerWidget *area = openArea(3);
    area->slotShowAddContentWindow();
    QPointer<MoreOperationWindow> window = area->addContentWindow();
    SingleOperationWidget *cameraRow = window->operation(SingleOperationWidget::Camera);
    // The top right corner of the camera row in screen coordinates; the camera list opens 4 pixels
    // left of it and above it.
    const QPoint corner = cameraRow->mapToGlobal(QPoint(cameraRow->width(), 0));
    area->slotShowSubMenus(SingleOperationWidget::Camera, corner);
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    QVERIFY(cameras->isLocalCameraWindowShownFor(kScene, "a"));
    QCOMPARE(cameras->localCameraWindow()->pos(), corner - QPoint(4, 4));

    BridgeConnector *hub = BridgeConnector::getInstance();
    // The presses are announced through the hub with screen positions instead of being clicked. A
    // press in either pop-up has to keep both, since the list belongs to the window's camera row.
    emit hub->signalAppMousePressed(cameras->localCameraWindow()->geometry().center());
    emit hub->signalAppMousePressed(window->geometry().center());
    QVERIFY(window && window->isVisible());
    QVERIFY(cameras->isLocalCameraWindowShownFor(kScene, "a"));

    // Outside both pop-ups. Both are gone as soon as the emission returns, so no waiting is
    // needed.
    emit hub->signalAppMousePressed(window->geometry().bottomRight() + QPoint(200, 200));
    QVERIFY(!area->addContentWindow());
    QVERIFY(!cameras->localCameraWindow());
}

OCUVI_TEST_CLASS(TestAreaMenus)
#include "tst_areamenus.moc"
