// The scene show area: which view is shown, when a transition runs, and
// which switches are announced, with real canvases and the real switch page.
#include "SceneShowFixture.h"
#include "SceneAreaTestAccess.h"
#include "StudioTestHome.h"
#include "TempHome.h"
#include "studiodesk/AvatarBindInfo.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/CSceneSwitchAnimationPage.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "vyocommonlib/totalcommon.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// Upper bound for a transition to end; the waits return as soon as it has.
const int kTransitionWaitMs = TestSuite::guardMs(30000);
// Longer than a queued end handler needs to start anything further.
const int kSceneShowSwitchQuietMs = 300;

// Takes the first argument of each recorded signal in the order of emission, so one list
// comparison checks the count, the ids and their order.
QStringList spiedIds(const QSignalSpy &spy)
{
    QStringList ids;
    for (const QList<QVariant> &arguments : spy)
        ids << arguments.at(0).toString();
    return ids;
}

// A scene's camera channel on that device.
ChannelData avatarCamera(const QString &device)
{
    // Both ids are new on each call, so two cameras never share a channel or source. The selection
    // names the only source, and the avatar test passes that id on when it sets the look.
    ChannelData channel;
    channel.channelId = ScenarioIds::create();
    channel.visible = true;
    channel.geometry = QRectF(0, 0, 320, 180);
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = SourceType::LocalCamera;
    source.description = device;
    channel.sources << source;
    channel.sourceSel = source.sourceId;
    return channel;
}

// The avatar's model on disk in the home's catalogue.
void storeAvatarModel(const TempHome &home, const QString &avatarId)
{
    const QString folder = QStringLiteral("data/Ocuvi/vritualavatar/");
    const QString model = home.writeFile(folder + avatarId + QStringLiteral(".fig"), "figure");
    // The checksum is taken from the file just written, so the entry and the model on disk agree.
    // The entry is also marked as downloaded.
    const QJsonObject entry{{"virtualID", avatarId},
                            {"modelName", avatarId + QStringLiteral(".fig")},
                            {"posterName", avatarId + QStringLiteral(".png")},
                            {"modelLink", QStringLiteral("http://example.invalid/") + avatarId},
                            {"modelMD5", totalcommon::FileMD5(model, avatarId)},
                            {"order", 1},
                            {"downloadstate", true}};
    home.writeFile(folder + QStringLiteral("v3ddatainfo.ini"),
                   QJsonDocument(QJsonObject{{"v3dlist", QJsonArray{entry}}}).toJson());
    // Runs last, when the model and the catalogue naming it are both in place.
    V3DInfoManager::getInstance()->init();
}

} // namespace

class TestSceneShowSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void switching_data();
    void switching();
    void missingEngineSceneSwitchesAtOnce();
    void deletingScenes();
    void resolutionDuringTransition();
    void newViewsStartAtTheAreasSize();
    void emptyAreaForwardsNothing();
    void storedAvatarComesBackWithItsScene();

private:
    // Views for the scenes of letters, made in that order; the last is shown.
    void prepare(CSceneShowWidget &area, const QString &letters);
    void waitUntilIdle(CSceneShowWidget &area);

    std::unique_ptr<SceneShowFixture> m_fixture;
    // Scene ids by letter, A to C, filled anew by each prepare().
    QMap<QChar, QString> m_scenes;
};

void TestSceneShowSwitch::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// Makes three scenes of one picture each whatever the letters say, but only the scenes named in
// letters get a view. With "AB", both have views, B is shown, and C exists in the store without a
// view. Nothing is waited for, since a scene shown for the first time needs no transition.
void TestSceneShowSwitch::prepare(CSceneShowWidget &area, const QString &letters)
{
    m_fixture.reset(new SceneShowFixture);
    m_scenes.clear();
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i)
        m_scenes.insert(QChar('A' + i), m_fixture->addPictureScene(1, colours.at(i)));
    for (const QChar letter : letters)
        area.switchToShowItemByID(m_scenes.value(letter));
}

// Being idle once is not enough: when a transition ends, a queued handler may start the next one
// for a request that came in meanwhile. The pause lets the event loop run that handler, and the
// second wait then covers the transition it started.
void TestSceneShowSwitch::waitUntilIdle(CSceneShowWidget &area)
{
    QTRY_VERIFY_WITH_TIMEOUT(!area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage"))->isRunningAnimation(), kTransitionWaitMs);
    QTest::qWait(kSceneShowSwitchQuietMs);
    QTRY_VERIFY_WITH_TIMEOUT(!area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage"))->isRunningAnimation(), kTransitionWaitMs);
}

// Scenes are written as letters. The last letter of prepared is the scene shown at the start,
// requests are made one after the other, and the remaining columns give what the area and its
// switch page must have signalled once everything is idle.
void TestSceneShowSwitch::switching_data()
{
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<QString>("requests");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("transitions");
    QTest::addColumn<int>("stopRequests");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("scene already shown") << "A" << "A" << "" << "" << 0 << 0 << "current show scene index no change";
    // A scene shown for the first time is announced as new, not as a switch.
    QTest::newRow("first show needs no transition") << "A" << "B" << "" << "B" << 0 << 0 << "";
    // B is shown, so going back to A runs one transition and announces A once.
    QTest::newRow("between two views") << "AB" << "A" << "A" << "" << 1 << 0
                                       << "SWSWSW---animationSwitchToSceneByID:";
    // C is shown. A starts the first transition, B arrives during it and asks for a stop, then C
    // asks again and replaces B. The second transition goes to C, so there are two starts and two
    // stop requests, and only C is announced.
    QTest::newRow("newest of two requests wins") << "ABC" << "ABC" << "C" << "" << 2 << 2
                                                 << "SWSWSW--switchToShowItemByID--isRunningAnimation";
    // A starts the first transition and B asks for its stop. The second B equals the target
    // already remembered, so it adds no further stop request and the count stays at one.
    QTest::newRow("remembered target repeated") << "ABC" << "ABB" << "B" << "" << 2 << 1
                                                << "SWSWSW--switchToShowItemByID--isRunningAnimation";
}

void TestSceneShowSwitch::switching()
{
    QFETCH(QString, prepared);
    QFETCH(QString, requests);
    QFETCH(QString, announced);
    QFETCH(QString, added);
    QFETCH(int, transitions);
    QFETCH(int, stopRequests);
    QFETCH(QString, logLine);

    CSceneShowWidget area;
    area.resize(640, 360);
    area.show();
    prepare(area, prepared);
    QCOMPARE(area.getCurrentSceneId(), m_scenes.value(prepared.back()));

    CSceneSwitchAnimationPage *page = area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage"));
    // The spies and the log are set up after prepare(), so the switches made there are not
    // counted.
    QSignalSpy switched(&area, &CSceneShowWidget::sig_switchToExistScene);
    QSignalSpy newScenes(&area, &CSceneShowWidget::sig_newAddOneScene);
    QSignalSpy started(page, &CSceneSwitchAnimationPage::sig_startSwitchAnimate);
    QSignalSpy stops(page, &CSceneSwitchAnimationPage::sig_needToForceStopAnimation);
    MessageCapture log;
    // The test gives the event loop no turn between requests, so the later ones meet the first
    // transition while it is still running.
    for (const QChar letter : requests)
        area.switchToShowItemByID(m_scenes.value(letter));
    // Both rows without a transition expect no announcement, and this must already hold before the
    // wait.
    if (transitions == 0)
        QCOMPARE(spiedIds(switched).join(QString()), QString(announced.isEmpty() ? "" : m_scenes.value(announced[0])));
    waitUntilIdle(area);

    QStringList expected;
    for (const QChar letter : announced)
        expected << m_scenes.value(letter);
    QCOMPARE(spiedIds(switched), expected);
    QCOMPARE(spiedIds(newScenes), added.isEmpty() ? QStringList() : QStringList{m_scenes.value(added[0])});
    QCOMPARE(started.count(), transitions);
    QCOMPARE(stops.count(), stopRequests);
    // The last two arguments are the same for each start, including one that follows an
    // interruption.
    for (const QList<QVariant> &start : qAsConst(started)) {
        QCOMPARE(start.at(2).toInt(), 1);
        QCOMPARE(start.at(3).toInt(), 1000);
    }
    if (transitions == 2) {
        // The second transition starts from the interrupted target.
        const int interrupted = area.showItemOf(m_scenes.value(requests[0]))->getSceneEngineId();
        // Argument 0 is the engine id of the scene a transition leaves. For the requests "ABC"
        // that is A, although A was interrupted and is not announced.
        QCOMPARE(started.at(1).at(0).toInt(), interrupted);
    }
    if (!logLine.isEmpty())
        QVERIFY2(log.count(logLine) >= 1, qPrintable(log.joined()));
    // The scene that must be shown in the end: the new one if there is one, the prepared one if
    // nothing was announced, otherwise the last one announced.
    const QString last = !added.isEmpty() ? m_scenes.value(added[0])
                         : announced.isEmpty() ? m_scenes.value(prepared.back())
                                               : expected.last();
    QCOMPARE(area.getCurrentSceneId(), last);
    // Once idle, the stack must show the scene's own view again and not the switch page.
    QCOMPARE(area.findChild<QStackedWidget *>(QStringLiteral("sceneShowStack"))->currentWidget(), area.showItemOf(last));
}

void TestSceneShowSwitch::missingEngineSceneSwitchesAtOnce()
{
    CSceneShowWidget area;
    area.resize(640, 360);
    prepare(area, "AB");
    // A keeps its view but loses its engine scene, so a transition has nothing to work with on
    // that side. The first switch below has A as its target and the second has A as its source;
    // both are announced before the call returns, and no transition starts.
    area.showItemOf(m_scenes.value('A'))->releaseScene();
    QSignalSpy switched(&area, &CSceneShowWidget::sig_switchToExistScene);
    QSignalSpy started(area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage")), &CSceneSwitchAnimationPage::sig_startSwitchAnimate);

    area.switchToShowItemByID(m_scenes.value('A'));
    QCOMPARE(spiedIds(switched), QStringList{m_scenes.value('A')});
    area.switchToShowItemByID(m_scenes.value('B'));
    QCOMPARE(spiedIds(switched), (QStringList{m_scenes.value('A'), m_scenes.value('B')}));
    QCOMPARE(started.count(), 0);
    QCOMPARE(area.findChild<QStackedWidget *>(QStringLiteral("sceneShowStack"))->currentWidget(), area.showItemOf(m_scenes.value('B')));
}

void TestSceneShowSwitch::deletingScenes()
{
    CSceneShowWidget area;
    area.resize(640, 360);
    prepare(area, "AB");
    // A QPointer turns null when the widget is destroyed, which lets the test watch the moment of
    // deletion without touching a dead object.
    QPointer<CSceneShowItemWidget> shown = SceneAreaTestAccess::currentItem(area);
    QSignalSpy deleted(&area, &CSceneShowWidget::sig_deleteScene);
    MessageCapture log;

    // C is in the store but has no view here, so the call is logged and nothing is announced.
    area.slot_DeleteScene(m_scenes.value('C'));
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(log.count(QStringLiteral("AAAAA---slot_DeleteScene--:")), 1);

    area.slot_DeleteScene(m_scenes.value('B'));
    QCOMPARE(deleted.count(), 1);
    // The area forgets the scene at once: no current id, engine id -1, and the view has given up
    // its engine scene too, while the widget itself still exists.
    QVERIFY(area.getCurrentSceneId().isEmpty());
    QCOMPARE(area.getCurrentSceneEngineId(), -1);
    QVERIFY(shown);
    QCOMPARE(shown->getSceneEngineId(), -1);
    // Its view goes after a delay, not with what is already posted.
    QCoreApplication::processEvents();
    // Runs deletions that are already posted. A view handed to deleteLater() straight away would
    // be destroyed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown, TestSuite::guardMs(10000));
    QVERIFY(!area.showItemOf(m_scenes.value('B')));
}

void TestSceneShowSwitch::resolutionDuringTransition()
{
    CSceneShowWidget area;
    area.resize(640, 360);
    prepare(area, "AB");
    QList<std::shared_ptr<QSignalSpy>> canvases;
    // A QSignalSpy cannot be copied and a QList needs copyable elements, hence the shared
    // pointers.
    for (const QChar letter : QString("AB"))
        canvases << std::make_shared<QSignalSpy>(area.showItemOf(m_scenes.value(letter))->canvas(),
                                                 &OcuviGraphics::VyoGraphicsScene::sig_currentFPSorResolutionChanged);
    QSignalSpy toWorker(area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage")), &CSceneSwitchAnimationPage::sig_resolutionChanged);

    area.switchToShowItemByID(m_scenes.value('A'));
    // The checks below only mean something while a transition runs, so that is made sure of first.
    QVERIFY(area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage"))->isRunningAnimation());
    area.setResolutionAndFps(1920, 1080, 15);
    // Both canvases hear of the new size once, the shown one and the other. The page takes the
    // size over as well but does not signal its worker during the transition.
    for (const auto &canvas : canvases)
        QCOMPARE(canvas->count(), 1);
    QCOMPARE(toWorker.count(), 0);
    QCOMPARE(area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage"))->outputSize(), QSize(1920, 1080));
    // Lets the transition finish before the area goes out of scope.
    waitUntilIdle(area);
}

// The area reads the stored choice at its start and hands each new view the
// size it was last told: a later stored change alone moves nothing.
void TestSceneShowSwitch::newViewsStartAtTheAreasSize()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // Type 1 is stored only while the area is constructed and is changed to 0 right after. Scene A
    // still starts at 1920 by 1080, so the area read the choice in its constructor.
    settings->setUserResolutionType(1);
    CSceneShowWidget area;
    settings->setUserResolutionType(0);
    area.resize(640, 360);
    QMap<QString, QSize> seeds;
    // Connected before prepare(), since the first view is announced from in there. The size is
    // read at the moment of the announcement, before anything later could change it.
    connect(&area, &CSceneShowWidget::sig_newAddOneScene, this, [&](const QString &sceneId) {
        QImage seed;
        // The direct call fills the image through its reference before invokeMethod() returns.
        QVERIFY(QMetaObject::invokeMethod(area.showItemOf(sceneId), "slot_getPainterImage", Qt::DirectConnection,
                                          Q_ARG(QImage &, seed)));
        seeds.insert(sceneId, seed.size());
    });
    prepare(area, "A");
    QCOMPARE(seeds.value(m_scenes.value('A')), QSize(1920, 1080));
    // The stored choice and the size given to the area now disagree. B must start at 1280 by 720,
    // the size the area was told.
    settings->setUserResolutionType(1);
    area.setResolutionAndFps(1280, 720, 30);
    area.switchToShowItemByID(m_scenes.value('B'));
    QTRY_COMPARE_WITH_TIMEOUT(seeds.value(m_scenes.value('B')), QSize(1280, 720), kTransitionWaitMs);
    // The settings object outlives this test, so type 0 is put back.
    settings->setUserResolutionType(0);
    waitUntilIdle(area);
}

void TestSceneShowSwitch::emptyAreaForwardsNothing()
{
    CSceneShowWidget area;
    QVERIFY(area.getCurrentSceneId().isEmpty());
    QCOMPARE(area.getCurrentSceneEngineId(), -1);
    QVERIFY(!area.getCurrentPainter());
    // With no scene shown, the grab must leave the caller's image at its size.
    QImage untouched(4, 4, QImage::Format_RGB32);
    area.grabCurrentSceneImage(untouched);
    QCOMPARE(untouched.size(), QSize(4, 4));
    // With no view to show, the stack holds the switch page alone; the count of 1 at the end
    // confirms that no view was added.
    QCOMPARE(area.findChild<QStackedWidget *>(QStringLiteral("sceneShowStack"))->currentWidget(), area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage")));
    MessageCapture log;
    // An empty id goes into both calls, and the two together log the line once.
    area.switchToShowItemByID(QString());
    area.loadSceneInfoToShowByID(QString());
    QCOMPARE(log.count(QStringLiteral("current show scene id is empty")), 1);
    // The earlier user interface shows no scene here.
    SettingsDataManager::Instance()->setNewSurface(false);
    area.showSceneOfCurrentEpisode();
    QVERIFY(area.getCurrentSceneId().isEmpty());
    QCOMPARE(area.findChild<QStackedWidget *>(QStringLiteral("sceneShowStack"))->count(), 1);
}

// The engine runs one scene's avatar at a time: the scene shown again puts
// the avatar of its camera's stored look back.
void TestSceneShowSwitch::storedAvatarComesBackWithItsScene()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const bool avatarsBefore = settings->getV3DSupportState();
    // Runs on each way out, also the early return. It is declared before the home and the area, so
    // both are gone by then: the manager is set up again without the test's catalogue, and the
    // support flag is written to the settings in force before the test.
    const auto restore = qScopeGuard([&] {
        m_fixture.reset();
        V3DInfoManager::getInstance()->init();
        settings->setV3DSupportState(avatarsBefore);
    });
    TempHome home;
    // The settings follow the home.
    settings->setV3DSupportState(true);
    storeAvatarModel(home, QStringLiteral("c"));
    // Without a model file for the avatar, the checks on the binding would fail for the wrong
    // reason.
    QVERIFY(!V3DInfoManager::getInstance()->getModelFilePath(QStringLiteral("c")).isEmpty());
    m_fixture.reset(new SceneShowFixture);
    const ChannelData firstCamera = avatarCamera(QStringLiteral("synthetic:avatar-a"));
    const ChannelData secondCamera = avatarCamera(QStringLiteral("synthetic:avatar-b"));
    const QString first = m_fixture->addScene({firstCamera});
    const QString second = m_fixture->addScene({secondCamera});
    CSceneShowWidget area;
    area.resize(640, 360);
    area.show();
    CameraSettings look;
    look.virtual3dID = QStringLiteral("c");
    // Each scene's camera takes the look as the settings window stores it.
    const auto wear = [&](const QString &sceneId, const ChannelData &channel) {
        area.switchToShowItemByID(sceneId);
        waitUntilIdle(area);
        vyoGraphicsRectItem *camera = area.showItemOf(sceneId)->canvas()->findChannelItemById(channel.channelId);
        QVERIFY(camera);
        camera->setCameraSettings(channel.sourceSel, look);
        // Setting the look makes this scene the one whose avatar runs, known by its engine id and
        // not by its scenario id.
        QCOMPARE(settings->getV3DCurSceneID(), area.showItemOf(sceneId)->getSceneEngineId());
    };
    wear(first, firstCamera);
    wear(second, secondCamera);
    // A failed check inside the lambda only leaves the lambda, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;

    // The second scene was the last to take an avatar. No look is set this time, so the first
    // scene can get its avatar back only from what is stored.
    area.switchToShowItemByID(first);
    waitUntilIdle(area);
    QCOMPARE(area.getCurrentSceneId(), first);
    const int firstEngine = area.showItemOf(first)->getSceneEngineId();
    QCOMPARE(settings->getV3DCurSceneID(), firstEngine);
    AvatarBindInfo binding;
    // The binding is looked up by the scenario's scene id, but it carries the engine id of the
    // view that shows the scene now.
    V3DInfoManager::getInstance()->getAvatarBindInfo(first, binding);
    QCOMPARE(binding.virtual3dID, QStringLiteral("c"));
    QCOMPARE(binding.sceneFilterId, firstEngine);
}

OCUVI_TEST_CLASS(TestSceneShowSwitch)
#include "tst_sceneshowswitch.moc"
