// The scene strip over a store on a temporary folder: clicks and drags of the
// tabs, refused switches, copy, rename and delete through the tabs' requests
// with the store as the check, the popup's buttons, auto-scroll, the lock
// during an automatic recording and the tabs' thumbnails.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/contentmanager/SceneNavigateWidget.h"
#include "studiodesk/contentmanager/SceneOperationWidget.h"
#include "studiodesk/contentmanager/ScenePatternWidget.h"
#include "studiodesk/contentmanager/SceneTemplateWidget.h"
#include "SceneTemplateWidgetTestAccess.h"
#include "studiodesk/contentmanager/SceneTabItem.h"
#include "SceneTabItemTestAccess.h"
#include "QCustomToolTip.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"

#include "MessageCapture.h"
#include "ScenarioFixture.h"
#include "TestSuite.h"
#include "TransferTestSupport.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

// Drives the scene strip over a scenario of its own for each test and compares the tabs with the
// store in memory and the saved file. openStrip writes the scenario, opens the store on it and
// builds the strip over that store, so the strip has to go before the fixture. Requests reach the
// strip as mouse events sent to a tab or as the tab's signals emitted directly. Confirmation
// dialogs are modal, so their answer must be queued before the request that opens them.
// BridgeConnector is shared by the whole process, so connections made there have to be removed
// when a test ends.
QString newId()
{
    return QUuid::createUuid().toString();
}

// Delivers the event straight to the given tab, without the view's hit testing. The local position
// is worked out anew on each call, because a tab moves under the pointer during a drag.
void sendMouse(SceneTabItem *tab, QEvent::Type type, QPointF scenePos, Qt::MouseButton button = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setPos(tab->mapFromScene(scenePos));
    event.setButton(button);
    // On release the button is named in button() but is no longer held, so buttons() is empty, as
    // with a real mouse.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    tab->scene()->sendEvent(tab, &event);
}

// Answers the next modal confirmation dialog with the confirm button or closes it.
void answerNextDialog(bool confirm)
{
    // The zero timer fires once an event loop runs, which is inside the modal dialog, so this must
    // be called before the code that blocks there. It looks only once: with no visible dialog at
    // that moment nothing is answered. confirm is captured by value because the function has
    // returned by then.
    QTimer::singleShot(0, [confirm] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<VyoConfirmDialog *>(widget);
            if (dialog && dialog->isVisible()) {
                confirm ? dialog->accept() : dialog->reject();
                // One call answers one dialog; a second dialog needs a call of its own.
                return;
            }
        }
    });
}

} // namespace

class TestSceneNavigate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clickOrDrag_data();
    void clickOrDrag();
    void refusedSwitchKeepsTheOldScene();
    void dragReordersTheStore();
    void dragPastTheLeftEndStopsAtTheFirstSlot();
    void copyAddsATabAndSaves();
    void renameInPlace_data();
    void renameInPlace();
    void deleteSelectsTheNeighbour_data();
    void deleteSelectsTheNeighbour();
    void deleteAbortsTheScenesTransfersFirst();
    void cancelledDeleteChangesNothing();
    void failedStoryboardCleanupDeletesNothing();
    void addButtonLimit();
    void pickerTiles_data();
    void pickerTiles();
    void popupButtonsFollowTheSceneCount_data();
    void popupButtonsFollowTheSceneCount();
    void autoScrollStopsOneShortOfTheEnds();
    void lockRefusesEveryOperation_data();
    void lockRefusesEveryOperation();
    void thumbnailsForTheTabsSceneOnly();
    void stripGoesWhileThumbnailsAreMade();

private:
    void openStrip(int scenes, int current);
    QStringList storeIds() const;
    SceneTabItem *tab(int index) const;

    // Declared before the strip, so that member destruction also removes the strip first.
    std::unique_ptr<ScenarioFixture> m_fixture;
    std::unique_ptr<SceneNavigateWidget> m_strip;
    // Scene ids in the order they were written. Reordering and deleting do not update the list, so
    // expectations are worked out from the old indexes.
    QStringList m_ids;
};

// QtTest calls this before each data row as well, so every row starts from a new fixture.
void TestSceneNavigate::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
}

void TestSceneNavigate::cleanup()
{
    // Transfers end first, so that none is still running when the strip and the store go or when
    // the next row starts.
    endAllTransfers();
    // The strip works on the store's address, so it must be gone before the fixture that holds the
    // store.
    m_strip.reset();
    m_fixture.reset();
}

// current is an index into the new scenes, so at least one scene is needed and current must be
// below scenes.
void TestSceneNavigate::openStrip(int scenes, int current)
{
    m_ids.clear();
    QStringList records;
    for (int i = 0; i < scenes; ++i) {
        m_ids << newId();
        records << QStringLiteral("{\"sceneId\": \"%1\", \"name\": \"Scene %2\", \"channels\": []}")
                       .arg(m_ids.last())
                       .arg(i + 1);
    }
    // Both values go into a single arg() call, which fills the places in one pass; a percent sign
    // inside the joined records would not be taken for another place.
    m_fixture->writeScenario(QStringLiteral("{\"scenario\": {\"currentScene\": \"%1\", \"scenes\": [%2]}}")
                                 .arg(m_ids.at(current), records.join(QLatin1Char(',')))
                                 .toUtf8());
    m_strip = std::make_unique<SceneNavigateWidget>(&m_fixture->open(), nullptr);
    m_strip->show();
    m_strip->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_strip.get()));
}

// Reads the store in memory; the saved file is compared separately through savedScenario().
QStringList TestSceneNavigate::storeIds() const
{
    QStringList ids;
    for (const SceneData &scene : m_fixture->store().scenarioData()->scenes)
        ids << scene.sceneId;
    return ids;
}

// The index is the place on screen from left to right, not the order of creation. After a drag the
// same index can therefore give another tab, while a pointer fetched earlier stays with its tab.
SceneTabItem *TestSceneNavigate::tab(int index) const
{
    QList<SceneTabItem *> tabs;
    // The cast is unchecked, so the graphics scene may hold nothing but SceneTabItem objects.
    for (QGraphicsItem *item : m_strip->findChild<QGraphicsView *>()->scene()->items())
        tabs << static_cast<SceneTabItem *>(item);
    std::sort(tabs.begin(), tabs.end(), [](SceneTabItem *a, SceneTabItem *b) { return a->x() < b->x(); });
    // value() gives a null pointer past the last tab, which the tests use to show that a tab does
    // or does not exist.
    return tabs.value(index);
}

void TestSceneNavigate::clickOrDrag_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("switches");
    // Read from the platform at run time. With a distance of 10, a move of 10 still switches the
    // scene and 11 does not.
    const int limit = QApplication::startDragDistance();
    QTest::newRow("still click") << 1 << 0 << true;
    QTest::newRow("exactly the drag distance is a click") << 1 << limit << true;
    QTest::newRow("one more is a drag") << 1 << limit + 1 << false;
    QTest::newRow("current tab") << 0 << 0 << false;
}

void TestSceneNavigate::clickOrDrag()
{
    QFETCH(int, target);
    QFETCH(int, distance);
    QFETCH(bool, switches);
    openStrip(3, 0);
    // Attached after openStrip, so signals sent while the strip opens are not counted.
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentSceneChanged);
    SceneTabItem *item = tab(target);
    const QPointF start = item->mapToScene(QPointF(10, 10));
    sendMouse(item, QEvent::GraphicsSceneMousePress, start);
    // Up and right by the same amount measures as twice along the diagonal, so move across only.
    sendMouse(item, QEvent::GraphicsSceneMouseMove, start + QPointF(distance, 0));
    sendMouse(item, QEvent::GraphicsSceneMouseRelease, start + QPointF(distance, 0));
    QCOMPARE(changed.count(), switches ? 1 : 0);
    // In the row for the current tab, target is 0 and nothing switches, so both branches expect
    // scene 0.
    QCOMPARE(m_fixture->store().getCurrentSceneId(), m_ids.at(switches ? target : 0));
    QCOMPARE(tab(target)->isCurrent(), switches || target == 0);
}

void TestSceneNavigate::refusedSwitchKeepsTheOldScene()
{
    openStrip(3, 0);
    // The answer comes back through the bool reference, so the slot has to run directly, before
    // the emit returns.
    QMetaObject::Connection refusal = connect(
        BridgeConnector::getInstance(), &BridgeConnector::signalRequestCurrentSceneStoryboardSwitch, this,
        [](QString, QString, bool &allowed) { allowed = false; }, Qt::DirectConnection);
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentSceneChanged);
    SceneTabItem *other = tab(2);
    const QPointF at = other->mapToScene(QPointF(5, 5));
    sendMouse(other, QEvent::GraphicsSceneMousePress, at);
    sendMouse(other, QEvent::GraphicsSceneMouseRelease, at);
    // The connector and this test object both outlive the function; without this the refusal would
    // block scene switches in later tests.
    disconnect(refusal);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_fixture->store().getCurrentSceneId(), m_ids.at(0));
    QVERIFY(tab(0)->isCurrent());
    QVERIFY(!other->isCurrent());
}

void TestSceneNavigate::dragReordersTheStore()
{
    openStrip(4, 0);
    // Tabs stand 66 units apart, so four tabs lie at 0, 66, 132 and 198.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(tab(i)->x(), 66.0 * i);
    SceneTabItem *third = tab(2);
    SceneTabItem *fourth = tab(3);
    QSignalSpy order(third, &SceneTabItem::signalAdjustSceneOrder);
    const QPointF start = third->mapToScene(QPointF(33, 10));
    sendMouse(third, QEvent::GraphicsSceneMousePress, start);
    sendMouse(third, QEvent::GraphicsSceneMouseMove, start + QPointF(20, 0));
    // 40 units is more than half of the 66 step, and the earlier 20 is less. After this move the
    // fourth tab has already gone from 198 to 132 while the button is still down.
    sendMouse(third, QEvent::GraphicsSceneMouseMove, start + QPointF(40, 0));
    QCOMPARE(fourth->x(), 132.0);
    sendMouse(third, QEvent::GraphicsSceneMouseRelease, start + QPointF(40, 0));
    // The release puts the dragged tab exactly on its slot: 40 units from 132 would be 172, and it
    // ends at 198.
    QCOMPARE(third->x(), 198.0);
    QCOMPARE(order.count(), 1);
    // The signal carries the old and the new index, and is sent once for the whole drag, not once
    // for each move.
    QCOMPARE(order.first(), QVariantList({2, 3}));
    const QStringList expected{m_ids[0], m_ids[1], m_ids[3], m_ids[2]};
    QCOMPARE(storeIds(), expected);
    QStringList saved;
    for (const QJsonValue &scene : m_fixture->savedScenario().value("scenes").toArray())
        saved << scene.toObject().value("sceneId").toString();
    QCOMPARE(saved, expected);
}

void TestSceneNavigate::dragPastTheLeftEndStopsAtTheFirstSlot()
{
    openStrip(3, 0);
    SceneTabItem *second = tab(1);
    QSignalSpy order(second, &SceneTabItem::signalAdjustSceneOrder);
    const QPointF start = second->mapToScene(QPointF(33, 10));
    sendMouse(second, QEvent::GraphicsSceneMousePress, start);
    // The tab starts at 66, so 300 to the left would put it at -234; it is held at 0.
    sendMouse(second, QEvent::GraphicsSceneMouseMove, start - QPointF(300, 0));
    QCOMPARE(second->x(), 0.0);
    sendMouse(second, QEvent::GraphicsSceneMouseRelease, start - QPointF(300, 0));
    QCOMPARE(order.first(), QVariantList({1, 0}));
    QCOMPARE(storeIds(), QStringList({m_ids[1], m_ids[0], m_ids[2]}));
    // The former first tab has moved right into the free slot.
    QCOMPARE(tab(1)->sceneId(), m_ids[0]);
}

void TestSceneNavigate::copyAddsATabAndSaves()
{
    openStrip(2, 0);
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentSceneChanged);
    emit tab(0)->signalCopyScene(m_ids[0]);
    QCOMPARE(m_fixture->store().scenarioData()->scenes.size(), 3);
    QCOMPARE(m_fixture->savedScenario().value("scenes").toArray().size(), 3);
    // A copy is added at the end of the scene list, whichever scene it was made from.
    const QString copyId = storeIds().last();
    QVERIFY(tab(2));
    QCOMPARE(tab(2)->sceneId(), copyId);
    QVERIFY(tab(2)->isCurrent());
    // The copy becomes current, and the change is announced once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_fixture->store().getCurrentSceneId(), copyId);
}

void TestSceneNavigate::renameInPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("trimmed") << "  Intro  " << "Intro";
    QTest::newRow("blank keeps the name") << "   " << "Scene 2";
    QTest::newRow("empty keeps the name") << "" << "Scene 2";
    // 21 typed characters leave 20; the limit applies to the name that is stored.
    QTest::newRow("21st character dropped") << QString(21, QLatin1Char('x')) << QString(20, QLatin1Char('x'));
}

void TestSceneNavigate::renameInPlace()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    openStrip(2, 0);
    SceneTabItem *second = tab(1);
    emit second->signalBeginEditingName(second->sceneId(), SceneTabItemTestAccess::sceneName(*second));
    auto *edit = m_strip->findChild<QLineEdit *>();
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("Scene 2"));
    // Editing a name first makes its tab current, although the strip was opened on scene 0.
    QVERIFY(second->isCurrent());
    // The old name is removed by hand, so that the row with no typed text submits an empty field
    // and not the unchanged name.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(SceneTabItemTestAccess::sceneName(*second), stored);
    // The editor may outlive the Return key by a turn of the event loop, so its removal is waited
    // for.
    QTRY_VERIFY(!m_strip->findChild<QLineEdit *>());
    // A restart: the strip and the store read the file again.
    m_strip.reset();
    SceneData scene;
    QVERIFY(m_fixture->open().getSceneData(m_ids[1], scene));
    QCOMPARE(scene.name, stored);
    m_strip = std::make_unique<SceneNavigateWidget>(&m_fixture->store(), nullptr);
    QCOMPARE(SceneTabItemTestAccess::sceneName(*tab(1)), stored);
}

void TestSceneNavigate::deleteSelectsTheNeighbour_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("deleted");
    // An index from before the deletion, looked up in m_ids. With 2 of 4 deleted, 3 means the
    // scene that now stands at index 2.
    QTest::addColumn<int>("nextCurrent");
    QTest::newRow("index 2 of 4 goes to the old 3") << 2 << 2 << 3;
    // The last scene has no right neighbour, so the left one takes over.
    QTest::newRow("last of 4 goes to 2") << 3 << 3 << 2;
    QTest::newRow("first of 4 goes to 1") << 0 << 0 << 1;
    QTest::newRow("not current leaves the current") << 1 << 3 << 1;
}

void TestSceneNavigate::deleteSelectsTheNeighbour()
{
    QFETCH(int, current);
    QFETCH(int, deleted);
    QFETCH(int, nextCurrent);
    openStrip(4, current);
    QSignalSpy announced(BridgeConnector::getInstance(), &BridgeConnector::signalDeleteScene);
    answerNextDialog(true);
    SceneTabItem *victim = tab(deleted);
    // The emit blocks in the confirmation dialog and returns when the deletion is over, so the
    // results can be checked without waiting.
    emit victim->signalDeleteScene(victim->sceneId(), SceneTabItemTestAccess::sceneName(*victim));
    QCOMPARE(announced.count(), 1);
    QStringList remaining = m_ids;
    remaining.removeAt(deleted);
    QCOMPARE(storeIds(), remaining);
    QCOMPARE(m_fixture->savedScenario().value("scenes").toArray().size(), 3);
    QCOMPARE(m_fixture->store().getCurrentSceneId(), m_ids.at(nextCurrent));
    for (int i = 0; i < 3; ++i) {
        // The remaining tabs close the gap and stand again at 0, 66 and 132.
        QCOMPARE(tab(i)->x(), 66.0 * i);
        QCOMPARE(tab(i)->sceneId(), remaining.at(i));
        QCOMPARE(tab(i)->isCurrent(), remaining.at(i) == m_ids.at(nextCurrent));
    }
    QVERIFY(!tab(3));
}

// A picture download of scene 2 that never gets an answer: the deletion ends
// it before the scene's deletion is announced.
void TestSceneNavigate::deleteAbortsTheScenesTransfersFirst()
{
    openStrip(3, 0);
    // The transfer must still be running when the deletion starts, and a server that does not
    // answer keeps it from finishing by itself.
    SilentHttpServer server;
    const QString md5 = transferKey("scene picture");
    TransitionNodeWidget card(md5, 16, server.url("p.webp"), "p", "webp");
    // Ties the transfer to scene 2. It has to happen before transferInfo() is read for the start
    // below.
    card.setSceneChannel(m_ids[1], QStringLiteral("{area}"));
    FileSourceTransferManager::getInstance()->startProcessor(card.transferInfo(), &card);
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(md5));
    // Starts as true, so the test also fails if the announcement does not come.
    bool runningAtAnnouncement = true;
    // The state is sampled inside the announcement; a check after the emit could not tell whether
    // the transfer ended before or after it.
    const QMetaObject::Connection watch = connect(
        BridgeConnector::getInstance(), &BridgeConnector::signalDeleteScene, this, [&runningAtAnnouncement, md5] {
            runningAtAnnouncement = FileSourceTransferManager::getInstance()->containsProcessor(md5);
        });
    answerNextDialog(true);
    emit tab(1)->signalDeleteScene(m_ids[1], QStringLiteral("Scene 2"));
    // The slot writes to a local variable, so the connection must not outlive this function.
    disconnect(watch);
    QVERIFY(!runningAtAnnouncement);
}

void TestSceneNavigate::cancelledDeleteChangesNothing()
{
    openStrip(3, 0);
    QSignalSpy announced(BridgeConnector::getInstance(), &BridgeConnector::signalDeleteScene);
    // Closing the dialog counts as a refusal: there is no announcement, and all three scenes and
    // tabs stay.
    answerNextDialog(false);
    emit tab(1)->signalDeleteScene(m_ids[1], QStringLiteral("Scene 2"));
    QCOMPARE(announced.count(), 0);
    QCOMPARE(storeIds(), m_ids);
    QVERIFY(tab(2));
}

void TestSceneNavigate::failedStoryboardCleanupDeletesNothing()
{
    // The scene to delete is also the current one, so the test can see that a failed deletion does
    // not move the selection.
    openStrip(3, 1);
    // A folder where the scene's draft belongs cannot be removed as a file.
    ScenarioFixture::writeFile(m_fixture->cacheDir() + "/current-scene-auto-record/drafts/" +
                                   sanitizeStoryboardFileName(m_ids[1]) + ".json/x",
                               "x");
    const QJsonObject before = m_fixture->savedScenario();
    QSignalSpy announced(BridgeConnector::getInstance(), &BridgeConnector::signalDeleteScene);
    // Answers the confirmation. The 50 ms timer set next queues a new answer while a dialog is
    // open, because one call handles one dialog only.
    answerNextDialog(true);
    // The failure message is the second dialog.
    QTimer::singleShot(50, [] { answerNextDialog(true); });
    emit tab(1)->signalDeleteScene(m_ids[1], QStringLiteral("Scene 2"));
    QCOMPARE(announced.count(), 0);
    QCOMPARE(storeIds(), m_ids);
    QCOMPARE(m_fixture->savedScenario(), before);
    QCOMPARE(tab(1)->sceneId(), m_ids[1]);
    QVERIFY(tab(1)->isCurrent());
    QVERIFY(tab(2));
}

void TestSceneNavigate::addButtonLimit()
{
    openStrip(4, 0);
    auto *add = m_strip->findChild<QPushButton *>();
    QVERIFY(add->isEnabled());
    // The copy raises the count from 4 to 5, where adding is switched off.
    emit tab(0)->signalCopyScene(m_ids[0]);
    QVERIFY(!add->isEnabled());
    // Enter and Leave are sent by hand, so the pointer need not move; the disabled button still
    // has to show its tooltip.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(add, &enter);
    QTRY_VERIFY(QCustomToolTip::instance()->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(add, &leave);
    QTRY_VERIFY(!QCustomToolTip::instance()->isVisible());
    answerNextDialog(true);
    // Back at 4 scenes the button works again.
    emit tab(0)->signalDeleteScene(m_ids[0], QStringLiteral("Scene 1"));
    QVERIFY(add->isEnabled());
}

void TestSceneNavigate::pickerTiles_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<int>("distance");
    QTest::addColumn<QString>("tracked");
    QTest::addColumn<bool>("added");
    const int limit = QApplication::startDragDistance();
    // A move of 1 pixel still counts as a click.
    QTest::newRow("virtual camera") << 1 << 1 << "newtmp1" << true;
    QTest::newRow("blank") << 0 << 0 << "newblank" << true;
    QTest::newRow("picture in picture") << 2 << 0 << "newtmp2" << true;
    // The limit itself is already too far here, whereas the same distance on a tab in the strip is
    // still a click.
    QTest::newRow("drag distance is no click") << 1 << limit << "" << false;
}

void TestSceneNavigate::pickerTiles()
{
    QFETCH(int, pattern);
    QFETCH(int, distance);
    QFETCH(QString, tracked);
    QFETCH(bool, added);
    openStrip(2, 0);
    QTest::mouseClick(m_strip->findChild<QPushButton *>(), Qt::LeftButton);
    // The picker is deleted after a choice, so a guarded pointer is needed to see it go without
    // touching freed memory.
    QPointer<ScenePatternWidget> picker = m_strip->findChild<ScenePatternWidget *>();
    QVERIFY(picker && picker->isVisible());
    SceneTemplateWidget *tile = nullptr;
    for (SceneTemplateWidget *candidate : picker->findChildren<SceneTemplateWidget *>())
        tile = SceneTemplateWidgetTestAccess::patternNo(*candidate) == pattern ? candidate : tile;
    QVERIFY(tile);
    QSignalSpy track(BridgeConnector::getInstance(), &BridgeConnector::signalTrackSceneOperation);
    QSignalSpy over(BridgeConnector::getInstance(), &BridgeConnector::signalAddSceneOver);
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(20, 20));
    // No move event is sent, so the tile has to measure the distance between press and release
    // itself.
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(20 + distance, 20));
    QCOMPARE(track.count(), added ? 1 : 0);
    QCOMPARE(over.count(), added ? 1 : 0);
    QCOMPARE(m_fixture->savedScenario().value("scenes").toArray().size(), added ? 3 : 2);
    // A release too far away adds nothing and leaves the picker open for another try.
    if (!added) {
        QVERIFY(picker->isVisible());
        return;
    }
    QCOMPARE(track.first().first().toString(), tracked);
    const QString newSceneId = storeIds().last();
    QCOMPARE(over.first().first().toString(), newSceneId);
    QCOMPARE(tab(2)->sceneId(), newSceneId);
    QVERIFY(tab(2)->isCurrent());
    QCOMPARE(m_fixture->store().getCurrentSceneId(), newSceneId);
    // The deletion may come with a later turn of the event loop, hence the wait.
    QTRY_VERIFY(picker.isNull());
}

void TestSceneNavigate::popupButtonsFollowTheSceneCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("remove");
    // The only scene cannot be deleted.
    QTest::newRow("1") << 1 << true << false;
    QTest::newRow("2") << 2 << true << true;
    QTest::newRow("4") << 4 << true << true;
    // At 5 scenes copying is off, the same count at which the strip disables its add button.
    QTest::newRow("5") << 5 << false << true;
}

void TestSceneNavigate::popupButtonsFollowTheSceneCount()
{
    QFETCH(int, count);
    QFETCH(bool, copy);
    QFETCH(bool, remove);
    // The popup has no parent and is not deleted here: closing it must delete it, and the guarded
    // pointer shows that at the end.
    QPointer<SceneOperationWidget> popup = new SceneOperationWidget(nullptr);
    popup->setSceneCount(count);
    popup->show();
    QCOMPARE(popup->findChild<QPushButton *>("edit")->isEnabled(), true);
    QCOMPARE(popup->findChild<QPushButton *>("copy")->isEnabled(), copy);
    QCOMPARE(popup->findChild<QPushButton *>("delete")->isEnabled(), remove);
    QSignalSpy copied(popup.data(), &SceneOperationWidget::signalCopyScene);
    QTest::mouseClick(popup->findChild<QPushButton *>("copy"), Qt::LeftButton);
    // A click on a disabled button emits nothing, so 5 scenes expect 0 requests.
    QCOMPARE(copied.count(), copy ? 1 : 0);
    popup->close();
    QTRY_VERIFY(popup.isNull());
}

void TestSceneNavigate::autoScrollStopsOneShortOfTheEnds()
{
    openStrip(5, 0);
    auto *view = m_strip->findChild<QGraphicsView *>();
    QScrollBar *bar = view->horizontalScrollBar();
    // The stopping points are one below the maximum and one above the minimum, so the range must
    // be wide enough to keep them apart and leave room to move.
    QVERIFY(bar->maximum() > 2);
    bar->setValue(0);
    // The slot takes no position, so the real cursor is placed 5 pixels inside the edge to choose
    // the direction.
    QCursor::setPos(view->mapToGlobal(QPoint(view->width() - 5, 5)));
    // Ten calls more than the range has steps, so a scroll that did not stop early would reach the
    // end.
    for (int i = 0; i < bar->maximum() + 10; ++i)
        QMetaObject::invokeMethod(m_strip.get(), "slotAutoScroll");
    QCOMPARE(bar->value(), bar->maximum() - 1);
    QCursor::setPos(view->mapToGlobal(QPoint(5, 5)));
    for (int i = 0; i < bar->maximum() + 10; ++i)
        QMetaObject::invokeMethod(m_strip.get(), "slotAutoScroll");
    QCOMPARE(bar->value(), bar->minimum() + 1);
}

void TestSceneNavigate::lockRefusesEveryOperation_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("warnings");
    QTest::newRow("switch") << "scene-switch" << 1;
    // Clicking the current scene asks for no change, so the lock logs nothing. "same" is only a
    // mark for this test; the other action names are also searched for in the log.
    QTest::newRow("same scene") << "same" << 0;
    QTest::newRow("copy") << "scene-copy" << 1;
    QTest::newRow("rename") << "scene-rename" << 1;
    QTest::newRow("reorder") << "scene-reorder" << 1;
    QTest::newRow("delete") << "scene-delete" << 1;
    QTest::newRow("add menu") << "scene-add-menu" << 1;
}

void TestSceneNavigate::lockRefusesEveryOperation()
{
    QFETCH(QString, action);
    QFETCH(int, warnings);
    openStrip(3, 0);
    m_strip->setAutoRecordActive(true);
    QVERIFY(!m_strip->isEnabled());
    // Pending saves are written before the file is read for comparison; otherwise a late save
    // could look like a change made by the refused action.
    m_fixture->store().flushSaves();
    const QByteArray before = ScenarioFixture::readFile(m_fixture->scenarioPath());
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentSceneChanged);
    MessageCapture log;
    SceneTabItem *second = tab(1);
    // The disabled strip takes no mouse input, so the signals are emitted directly to reach the
    // refusal behind them. No dialog answer is queued: the deletion has to be refused before it
    // asks for confirmation.
    if (action == "scene-switch")
        emit second->signalSceneClicked(m_ids[1]);
    else if (action == "same")
        emit tab(0)->signalSceneClicked(m_ids[0]);
    else if (action == "scene-copy")
        emit second->signalCopyScene(m_ids[1]);
    else if (action == "scene-rename")
        emit second->signalBeginEditingName(m_ids[1], QStringLiteral("Scene 2"));
    else if (action == "scene-reorder")
        emit second->signalAdjustSceneOrder(1, 2);
    else if (action == "scene-add-menu")
        emit m_strip->findChild<QPushButton *>()->clicked();
    else
        emit second->signalDeleteScene(m_ids[1], QStringLiteral("Scene 2"));
    QCOMPARE(log.count("manual-action-rejected"), warnings);
    if (warnings) {
        // The general count and this full event text must match the same single line, so one
        // action may not log twice.
        QCOMPARE(log.count("CurrentSceneAutoRecordTrace event manual-action-rejected"), 1);
        QCOMPARE(log.count(" action " + action + " reason auto-record-active"), 1);
    }
    QCOMPARE(changed.count(), 0);
    QVERIFY(!m_strip->findChild<QLineEdit *>());
    QVERIFY(!m_strip->findChild<ScenePatternWidget *>());
    // Forces out anything the refused action might have queued, so the comparison sees it.
    m_fixture->store().flushSaves();
    QCOMPARE(ScenarioFixture::readFile(m_fixture->scenarioPath()), before);
    QCOMPARE(tab(1)->sceneId(), m_ids[1]);
    QVERIFY(tab(0)->isCurrent());
    m_strip->setAutoRecordActive(false);
    QVERIFY(m_strip->isEnabled());
}

void TestSceneNavigate::thumbnailsForTheTabsSceneOnly()
{
    openStrip(2, 0);
    SceneTabItem *first = tab(0);
    const QString thumbs = m_fixture->cacheDir() + "/sceneThumbs/";
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QString otherId = newId();
    emit BridgeConnector::getInstance()->signalUpdateSceneThumbnail(otherId, picture);
    // The tab must stay without a picture, so there is nothing to wait for; the pause gives a
    // wrong update time to appear.
    QTest::qWait(50);
    QVERIFY(first->sceneThumb().isNull());
    QVERIFY(!QFile::exists(thumbs + otherId + ".png"));

    QString id = m_ids[0];
    // Nineteen red pictures and one blue are sent without a return to the event loop, so they pile
    // up while thumbnails are made. An older result that finished late would leave red behind.
    for (int i = 0; i < 20; ++i) {
        picture.fill(i < 19 ? Qt::red : Qt::blue);
        emit BridgeConnector::getInstance()->signalUpdateSceneThumbnail(id, picture);
    }
    QTRY_VERIFY(!first->sceneThumb().isNull());
    // The last picture wins on screen and on disk.
    QTRY_COMPARE(QImage(thumbs + id + ".png").pixelColor(48, 27).name(), QStringLiteral("#0000ff"));
    QTRY_COMPARE(first->sceneThumb().pixelColor(48, 27).name(), QStringLiteral("#0000ff"));
    QVERIFY(tab(1)->sceneThumb().isNull());
}

void TestSceneNavigate::stripGoesWhileThumbnailsAreMade()
{
    openStrip(2, 0);
    // Starts the drag state without a release after it, so the strip is destroyed in the middle of
    // it.
    emit m_strip->signalBeginDrag();
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QString id = m_ids[1];
    for (int i = 0; i < 5; ++i)
        emit BridgeConnector::getInstance()->signalUpdateSceneThumbnail(id, picture);
    // The tabs wait for their task and the list for its scroll thread.
    m_strip.reset();
    // Read without waiting, so the destruction above must not return before the thumbnail is on
    // disk.
    const QImage saved(m_fixture->cacheDir() + "/sceneThumbs/" + id + ".png");
    // 1920 x 1080 reduced by 20 is 96 x 54; the pixel checked below, at (48, 27), is its centre.
    QCOMPARE(saved.size(), QSize(96, 54));
    QCOMPARE(saved.pixelColor(48, 27).name(), QStringLiteral("#00ff00"));
}

OCUVI_TEST_CLASS(TestSceneNavigate)
#include "tst_scenenavigate.moc"
