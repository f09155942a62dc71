/*
 * Runs the camera settings window against a scene fixture and checks three outcomes: the look
 * written to the scenario, the signals sent through BridgeConnector and the filter values that
 * reach the preview. A test sets up a CameraScene, attaches its spies, opens the window for a
 * scene source with scene.open() or for the main camera with setMainCameraInfo(), then calls slots
 * or clicks buttons. The connector, the avatar catalogue, the image manager and the tracker are
 * shared by the whole process, so spies count only from their creation and anything left in a
 * shared object reaches later tests.
 */
#include "studiodesk/cameraset/CameraSetWindow.h"

#include "CameraSceneFixture.h"
#include "CameraSetWindowTestAccess.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/SourceType.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "studiodesk/cameraset/CameraPreview.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "capture/CSaTrack.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyoimage/OpenglImageManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// This helper and the two like it find controls by object name. A renamed control yields null
// here, not a build error.
CameraPreview *previewOf(const CameraSetWindow &window)
{
    return window.findChild<CameraPreview *>(QStringLiteral("cameraSetPreview"));
}

CustomShadowCombox *camerasOf(const CameraSetWindow &window)
{
    return window.findChild<CustomShadowCombox *>(QStringLiteral("cameraSetCameras"));
}

// Upper limit for the QTRY waits. They return as soon as the condition holds, so the full time is
// spent only on a failure.
const int kWindowGuardMs = 10000;
const char kFirstAvatar[] = "0-camset-first";
const char kSecondAvatar[] = "0-camset-second";

// Two avatars at the head of the catalogue, loaded once.
void seedCatalogue()
{
    // The catalogue lives in a singleton, so one load serves every later test. The list file has
    // to be written before init() reads it, and both happen while home exists.
    static bool seeded = false;
    if (seeded)
        return;
    TempHome home;
    const auto entry = [](const char *id, int order) {
        return QJsonObject{{"virtualID", id}, {"modelName", QString(id) + ".bin"}, {"posterName", QString(id) + ".png"},
                           {"order", order}, {"downloadstate", false}};
    };
    // The negative orders put the two ahead of entries numbered from 0, which is why
    // findAvatarTile() can expect fixed positions for them.
    const QJsonObject list{{"v3dlist", QJsonArray{entry(kFirstAvatar, -2), entry(kSecondAvatar, -1)}}};
    home.writeFile(QStringLiteral("data/Ocuvi/vritualavatar/v3ddatainfo.ini"), QJsonDocument(list).toJson());
    V3DInfoManager::getInstance()->init();
    seeded = true;
}

std::map<std::string, double> previewFilter(CameraSetWindow &window, ImageFilterType kind)
{
    std::map<std::string, double> values;
    CameraPreview *preview = previewOf(window);
    // Asks the image manager by the preview's own scene and channel, so the values are those set
    // for the picture and not the window's copy. Callers index the map with [], where an absent
    // key reads as 0.0.
    OpenglImageManager::instance()->getChannelFilterParas(preview->sceneId(), preview->channelId(), kind, values);
    return values;
}

QPushButton *button(CameraSetWindow &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

// The usage events "CameraSetting" that carry the property.
int eventsWith(const QSignalSpy &events, const char *property)
{
    int count = 0;
    for (const QList<QVariant> &event : events) {
        // Argument 0 is the event's name and argument 1 its property map. An event counts once,
        // whatever the property's value.
        if (event.at(0).toString() == QLatin1String("CameraSetting")
            && event.at(1).value<EVENTPARAMS>().contains(QLatin1String(property)))
            ++count;
    }
    return count;
}

} // namespace

// In the tests that use both, the CameraScene is declared before the window, so the window is
// destroyed first, while its scene still exists.
class TestCameraSetWindow : public QObject
{
    Q_OBJECT

private slots:
    void okAvatarSignals_data();
    void okAvatarSignals();
    void cancelAndTitleCloseSaveNothing_data();
    void cancelAndTitleCloseSaveNothing();
    void pauseRequestOncePerShowing();
    void findAvatarTile();
    void selectedSource_data();
    void selectedSource();
    void savesBackgroundTile_data();
    void savesBackgroundTile();
    void mainCameraRotationStored_data();
    void mainCameraRotationStored();
    void mainCameraWithoutSourceSavesNothing();
    void usageEventWithoutProperties();
    void cameraListEndsWithNone();
    void firstPluggedCameraTaken();
    void unpluggedCameraReplaced_data();
    void unpluggedCameraReplaced();
    void unpluggingKeepsTheNetworkMainCamera();
    void greenScreenMovesCoalesced();
    void transparencyAndRotation();
    void roundShapeClickedAgain();
};

// OK: the scene's avatar elsewhere comes back when none was chosen here and
// goes when one was.
void TestCameraSetWindow::okAvatarSignals_data()
{
    // A channel of -1 stands for no avatar bound in the scene. restored and removed are the
    // expected signal counts, and no row expects both.
    QTest::addColumn<int>("bindingChannel");
    QTest::addColumn<bool>("sameSource");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("restored");
    QTest::addColumn<int>("removed");
    // With nothing bound there is nothing to bring back or take away, so OK sends neither signal.
    QTest::newRow("no avatar in the scene") << -1 << false << false << 0 << 0;
    QTest::newRow("this source's avatar") << 3 << true << false << 0 << 0;
    QTest::newRow("another source's, none chosen") << 3 << false << false << 1 << 0;
    // The choice made here replaces the avatar bound to the other source, so that one is removed
    // instead of restored.
    QTest::newRow("another source's, one chosen") << 3 << false << true << 0 << 1;
}

void TestCameraSetWindow::okAvatarSignals()
{
    QFETCH(int, bindingChannel);
    QFETCH(bool, sameSource);
    QFETCH(bool, chosen);
    QFETCH(int, restored);
    QFETCH(int, removed);
    seedCatalogue();
    CameraSettings look;
    look.virtual3dID = chosen ? QLatin1String(kSecondAvatar) : QString();
    // A value apart from the avatar, read back at the end to show that OK keeps the rest of the
    // look too.
    look.grinding = 30;
    CameraScene scene(look);
    AvatarBindInfo binding;
    binding.sceneId = scene.sceneId;
    // A newly created id can't be the scene's source, which makes the binding belong to another
    // source.
    binding.sourceId = sameSource ? scene.sourceId : ScenarioIds::create();
    binding.channelFilterId = bindingChannel;
    binding.virtual3dID = QLatin1String(kFirstAvatar);
    V3DInfoManager::getInstance()->setAvatarBindInfo(scene.sceneId, binding);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The spies exist before the window opens, so a signal sent during opening would be counted as
    // well.
    QSignalSpy restore(hub, &BridgeConnector::signalRestoreCameraV3DSet);
    QSignalSpy remove(hub, &BridgeConnector::signalRemoveCameraSettingsV3D);
    QSignalSpy reset(hub, &BridgeConnector::signalResetCameraSettings);

    CameraSetWindow window;
    scene.open(window);
    // The window has to be visible first, or the later check that OK hid it would prove nothing.
    window.show();
    button(window, "cameraSetOk")->click();
    // The binding sits in the singleton and would outlast this row. It is cleared before the
    // checks because a failing QVERIFY or QCOMPARE returns from the function at once.
    V3DInfoManager::getInstance()->setAvatarBindInfo(scene.sceneId, AvatarBindInfo());
    QVERIFY(!window.isVisible());
    // OK also lets go of the source, so the hidden window doesn't keep the camera in its preview.
    QVERIFY(!previewOf(window)->hasSource());
    QCOMPARE(restore.count(), restored);
    QCOMPARE(remove.count(), removed);
    QCOMPARE(reset.count(), 1);
    // Argument 2 carries the source id, which ties the signal to the source that was edited.
    QCOMPARE(reset.first().at(2).toString(), scene.sourceId);
    QCOMPARE(scene.storedLook().virtual3dID, look.virtual3dID);
    QCOMPARE(scene.storedLook().grinding, 30);
}

void TestCameraSetWindow::cancelAndTitleCloseSaveNothing_data()
{
    QTest::addColumn<QByteArray>("closer");
    QTest::newRow("Cancel") << QByteArray("cameraSetCancel");
    QTest::newRow("title close") << QByteArray("cameraSetClose");
}

void TestCameraSetWindow::cancelAndTitleCloseSaveNothing()
{
    QFETCH(QByteArray, closer);
    CameraScene scene;
    QSignalSpy restore(BridgeConnector::getInstance(), &BridgeConnector::signalRestoreCameraV3DSet);
    QSignalSpy reset(BridgeConnector::getInstance(), &BridgeConnector::signalResetCameraSettings);
    CameraSetWindow window;
    scene.open(window);
    window.show();
    // Two edits are made so that there is something to lose. Grinding starts at 0 in the default
    // look and must be 0 again in the scenario at the end.
    window.slot_slideValueChangedByType(CameraSetSliderGrinding, 60);
    window.slot_btnRotateClicked();
    window.findChild<QPushButton *>(QLatin1String(closer))->click();
    QVERIFY(!window.isVisible());
    // Leaving without OK sends the restore even though this test binds no avatar, while OK sends
    // it only for another source's avatar. The reset signal belongs to OK alone.
    QCOMPARE(restore.count(), 1);
    QCOMPARE(restore.first().at(2).toString(), scene.sourceId);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(scene.storedLook().grinding, 0);
}

void TestCameraSetWindow::pauseRequestOncePerShowing()
{
    CameraScene scene;
    QSignalSpy pause(BridgeConnector::getInstance(), &BridgeConnector::signalPauseCameraV3DSet);
    CameraSetWindow window;
    scene.open(window);
    // The preview's signal is raised by hand, twice. The first becomes a pause request and the
    // second is swallowed.
    emit previewOf(window)->sig_toPauseOtherV3DSet();
    emit previewOf(window)->sig_toPauseOtherV3DSet();
    QCOMPARE(pause.count(), 1);
    QCOMPARE(pause.first().at(0).toString(), scene.sceneId);
    // Opening again rearms the request, so the next signal brings the count to 2.
    scene.open(window);
    emit previewOf(window)->sig_toPauseOtherV3DSet();
    QCOMPARE(pause.count(), 2);
    window.close();
}

void TestCameraSetWindow::findAvatarTile()
{
    seedCatalogue();
    CameraScene scene;
    CameraSetWindow window;
    scene.open(window);
    window.close();
    // The avatars begin at tile 1, so index 0 belongs to a tile before them. An unknown id must
    // give -1 and not 0, which would select that tile. The window is already closed here, so the
    // tiles have to outlast closing.
    QCOMPARE(window.findAvatarTile(QLatin1String(kFirstAvatar)), 1);
    QCOMPARE(window.findAvatarTile(QLatin1String(kSecondAvatar)), 2);
    QCOMPARE(window.findAvatarTile(QStringLiteral("no-such-avatar")), -1);
    QCOMPARE(window.findAvatarTile(QString()), -1);
}

// sourceSel names the selected source by id, or, in older files, by index.
void TestCameraSetWindow::selectedSource_data()
{
    QTest::addColumn<QString>("sourceSel");
    QTest::addColumn<QString>("selected");   // empty: none
    QTest::newRow("id") << "b" << "b";
    // Indexes start at 0, so 1 is b, and 2 lies past the end of a list of two.
    QTest::newRow("index 1") << "1" << "b";
    QTest::newRow("index 2 of two") << "2" << "";
    // Text that is neither an id nor a number counts as index 0 and so selects a. The row with no
    // text selects nothing, so it has to be told apart before any conversion to a number.
    QTest::newRow("no number") << "abc" << "a";
    QTest::newRow("negative") << "-1" << "";
    QTest::newRow("empty") << "" << "";
}

void TestCameraSetWindow::selectedSource()
{
    QFETCH(QString, sourceSel);
    QFETCH(QString, selected);
    // Works on plain data, with no scene or window.
    ChannelData channel;
    SourceData a;
    a.sourceId = QStringLiteral("a");
    SourceData b;
    b.sourceId = QStringLiteral("b");
    channel.sources << a << b;
    channel.sourceSel = sourceSel;
    SourceData out;
    // The expected id also tells the expected result: an empty one means false. The next check
    // then requires that out was left without an id.
    QCOMPARE(channel.getSelectedSource(out), !selected.isEmpty());
    QCOMPARE(out.sourceId, selected);
}

void TestCameraSetWindow::savesBackgroundTile_data()
{
    QTest::addColumn<QString>("background");
    QTest::newRow("transparent tile") << "transparent";
    QTest::newRow("blur tile") << "blur";
}

void TestCameraSetWindow::savesBackgroundTile()
{
    QFETCH(QString, background);
    CameraSettings look;
    look.backgroundPic = background;
    CameraScene scene(look);
    CameraSetWindow window;
    scene.open(window);
    // Changes the stored picture behind the open window. Without this step the scenario would
    // still hold the starting value, and the test would pass even if OK wrote nothing.
    EpisodeInfoManager::getInstance()->setSourceBackgroundPic(scene.sceneId, scene.channelId, scene.sourceId,
                                                             QStringLiteral("/elsewhere.png"));
    window.slotOkClicked();
    QCOMPARE(scene.storedLook().backgroundPic, background);
}

// The main camera, a local device or a network camera, is previewed and
// kept with OK, with its rotation.
void TestCameraSetWindow::mainCameraRotationStored_data()
{
    // The source type travels as an int, which QFETCH can carry without registering a further
    // type.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("device");
    QTest::newRow("local camera") << int(SourceType::LocalCamera) << "synthetic:camset-main";
    // The address is on the local machine, so no outside network is needed. The test asks only
    // that the preview has a source, not that a picture arrives.
    QTest::newRow("network camera") << int(SourceType::NetworkCamera) << "http://127.0.0.1:9/camset-main.ts";
}

void TestCameraSetWindow::mainCameraRotationStored()
{
    QFETCH(int, kind);
    QFETCH(QString, device);
    CameraScene scene;
    scene.setMainCamera(device, CameraSettings(), kind);
    // Only a local camera has to be plugged in to be usable; a network camera is never on the
    // device list.
    if (kind == SourceType::LocalCamera)
        scene.devices.announce(device);
    QSignalSpy reset(BridgeConnector::getInstance(), &BridgeConnector::signalResetMainCameraFilterSettings);
    CameraSetWindow window;
    window.setMainCameraInfo(scene.engineScene);
    QVERIFY(previewOf(window)->hasSource());
    QCOMPARE(CameraSetWindowTestAccess::cameraId(window), device);
    // Each click adds a quarter turn, so three clicks from 0 store 270, kept as text in the
    // settings.
    for (int click = 0; click < 3; ++click)
        window.slot_btnRotateClicked();
    window.slotOkClicked();
    const ChannelData stored = scene.storedMainCamera();
    QCOMPARE(stored.settings.rotate, QStringLiteral("270"));
    QVERIFY(stored.visible);
    QCOMPARE(stored.sources.first().description, device);
    QCOMPARE(reset.count(), 1);
}

void TestCameraSetWindow::mainCameraWithoutSourceSavesNothing()
{
    CameraScene scene;
    // An empty device leaves the main camera without a source. OK must then neither create one in
    // the scenario nor announce changed filters.
    scene.setMainCamera(QString());
    QSignalSpy reset(BridgeConnector::getInstance(), &BridgeConnector::signalResetMainCameraFilterSettings);
    CameraSetWindow window;
    window.setMainCameraInfo(scene.engineScene);
    window.slotOkClicked();
    QVERIFY(scene.storedMainCamera().sources.isEmpty());
    QCOMPARE(reset.count(), 0);
}

void TestCameraSetWindow::usageEventWithoutProperties()
{
    CameraSetWindow window;
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    // An event is sent even when its code adds no property: 22 arrives with an empty map, while 21
    // carries cam_rotate. The window has been given no scene, so tracking must work without one.
    window.trackCameraSetting(22);
    window.trackCameraSetting(21);
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.at(0).at(0).toString(), QStringLiteral("CameraSetting"));
    QVERIFY(events.at(0).at(1).value<EVENTPARAMS>().isEmpty());
    QCOMPARE(events.at(1).at(1).value<EVENTPARAMS>().value(QStringLiteral("cam_rotate")), QVariant(true));
}

void TestCameraSetWindow::cameraListEndsWithNone()
{
    CameraScene scene;
    const QStringList three{QStringLiteral("synthetic:camset-a"), QStringLiteral("synthetic:camset-b"),
                            QStringLiteral("synthetic:camset-c")};
    // The middle device is chosen so that index 1 shows a real match. A list that merely fell back
    // to its first entry would show 0.
    scene.setMainCamera(three.at(1));
    scene.devices.announce(three);
    CameraSetWindow window;
    window.setMainCameraInfo(scene.engineScene);
    CustomShadowCombox *combo = camerasOf(window);
    // Three devices and the closing entry for no camera, whose data is an empty id.
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->itemData(3).toString(), QString());
    QVERIFY(previewOf(window)->hasSource());
    combo->setCurrentIndex(3);
    // The slot is called directly, so the test doesn't rely on the combo box signalling a change
    // made by code.
    window.slotComboxVolueChanged(3);
    QCOMPARE(CameraSetWindowTestAccess::cameraId(window), QString());
    QVERIFY(!previewOf(window)->hasSource());
    window.close();
}

void TestCameraSetWindow::firstPluggedCameraTaken()
{
    CameraScene scene;
    // The stored camera is never announced, so the window starts with no camera in use.
    scene.setMainCamera(QStringLiteral("synthetic:camset-gone"));
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy switched(hub, &BridgeConnector::signalSwitchMainCameraState);
    QSignalSpy visible(hub, &BridgeConnector::signalMainCameraRestoreVisibleState);
    CameraSetWindow window;
    window.setMainCameraInfo(scene.engineScene);
    window.show();
    QCOMPARE(CameraSetWindowTestAccess::cameraId(window), QString());

    scene.devices.announce(QStringLiteral("synthetic:camset-first"));
    // Plugging in doesn't switch within the call; the switch follows later from the event loop.
    // That is why this count is still 0 and the next check waits.
    QCOMPARE(switched.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(switched.count(), 1, kWindowGuardMs);
    QCOMPARE(switched.first().at(0).toBool(), true);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(CameraSetWindowTestAccess::cameraId(window), QStringLiteral("synthetic:camset-first"));
    // The new camera also replaces the missing one in the scenario, not just in the window.
    QCOMPARE(scene.storedMainCamera().sources.first().description, QStringLiteral("synthetic:camset-first"));

    // A camera is taken over only while none is in use, so a second one leaves both the choice and
    // the list position alone.
    scene.devices.announce(QStringLiteral("synthetic:camset-second"));
    QCOMPARE(CameraSetWindowTestAccess::cameraId(window), QStringLiteral("synthetic:camset-first"));
    QCOMPARE(camerasOf(window)->currentIndex(), 0);
    window.close();
}

// The chosen camera unplugged: the first remaining one while the window is
// shown, none (announced) while it is hidden.
void TestCameraSetWindow::unpluggedCameraReplaced_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shown") << true << "synthetic:camset-left";
    QTest::newRow("hidden") << false << "";
}

void TestCameraSetWindow::unpluggedCameraReplaced()
{
    QFETCH(bool, shown);
    QFETCH(QString, expected);
    const QString left = QStringLiteral("synthetic:camset-left");
    const QString chosen = QStringLiteral("synthetic:camset-chosen");
    CameraScene scene;
    scene.setMainCamera(QString());
    // The order matters: left takes index 0 and chosen index 1, so the first remaining camera
    // after the unplugging is left.
    scene.devices.announce({left, chosen});
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Both spies already exist while the camera is being chosen. The single source signal expected
    // below therefore means that choosing through the slot sends none and the unplugging sends
    // one.
    QSignalSpy source(hub, &BridgeConnector::signalUpdateMainCameraSource);
    QSignalSpy visibility(hub, &BridgeConnector::signalUpdateMainCameraVisibleConfig);
    CameraSetWindow window;
    window.setMainCameraInfo(scene.engineScene);
    window.slot_CurLocalCameraChanged();
    camerasOf(window)->setCurrentIndex(1);
    window.slotComboxVolueChanged(1);
    // Confirms the starting point; otherwise the withdrawal below might hit a camera that isn't in
    // use.
    QCOMPARE(CameraSetWindowTestAccess::cameraId(window), chosen);
    if (shown)
        window.show();

    scene.devices.withdraw(chosen);
    // Checked without waiting, so the replacement has to happen within withdraw(), unlike the
    // delayed switch when a first camera is plugged in.
    QCOMPARE(CameraSetWindowTestAccess::cameraId(window), expected);
    QCOMPARE(previewOf(window)->hasSource(), shown);
    QCOMPARE(source.count(), 1);
    QCOMPARE(source.first().at(0).toString(), expected);
    // A hidden window ends up with no camera and announces the visibility once. A shown one has a
    // replacement, so the visibility isn't touched.
    QCOMPARE(visibility.count(), shown ? 0 : 1);
    window.close();
}

// A local camera unplugged while the main camera is a network camera leaves
// the main camera, its preview and the scenario as they were.
void TestCameraSetWindow::unpluggingKeepsTheNetworkMainCamera()
{
    const QString address = QStringLiteral("http://127.0.0.1:9/camset-main.ts");
    const QString local = QStringLiteral("synthetic:camset-local");
    CameraScene scene;
    scene.setMainCamera(address, CameraSettings(), SourceType::NetworkCamera);
    // The second device is the one a mistaken replacement would pick. The network address is on no
    // device list, so being absent from the list must not be taken for being unplugged.
    scene.devices.announce({local, QStringLiteral("synthetic:camset-other")});
    QSignalSpy source(BridgeConnector::getInstance(), &BridgeConnector::signalUpdateMainCameraSource);
    CameraSetWindow window;
    window.setMainCameraInfo(scene.engineScene);
    QCOMPARE(CameraSetWindowTestAccess::cameraId(window), address);
    scene.devices.withdraw(local);
    QCOMPARE(CameraSetWindowTestAccess::cameraId(window), address);
    QVERIFY(previewOf(window)->hasSource());
    QCOMPARE(source.count(), 0);
    const ChannelData stored = scene.storedMainCamera();
    QCOMPARE(stored.sources.first().description, address);
    QVERIFY(stored.visible);
}

// Small green-screen steps apply once after the last; a jump applies at once
// and drops the step that waits.
void TestCameraSetWindow::greenScreenMovesCoalesced()
{
    CameraSettings look;
    look.similarity = 50;
    look.backgroundPic = QStringLiteral("transparent");
    look.bOpenGreenScreen = true;
    CameraScene scene(look);
    CameraSetWindow window;
    scene.open(window);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    // Five steps of 1, from 50 to 55. The loop never returns to the event loop, so a delayed step
    // can't run in between, and no event is expected right after it.
    for (int value = 51; value <= 55; ++value)
        window.slot_slideValueChangedByType(CameraSetSliderSimilarity, value);
    QCOMPARE(eventsWith(events, "cam_green_similarity"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(eventsWith(events, "cam_green_similarity"), 1, kWindowGuardMs);
    // The filter value is awaited separately from the event, so the two needn't arrive together.
    // It must be the last value, 55, and none of those passed on the way.
    QTRY_COMPARE_WITH_TIMEOUT(previewFilter(window, VIRTUAL_BACKGROUND_FILTER)[FilterKey::kSimilarity], 55.0,
                              kWindowGuardMs);

    // 58 is 3 away from 55 and waits. 75 is 17 away from 58 and counts as a jump: it applies at
    // once, and its event is there without waiting.
    window.slot_slideValueChangedByType(CameraSetSliderSimilarity, 58);
    window.slot_slideValueChangedByType(CameraSetSliderSimilarity, 75);
    QCOMPARE(eventsWith(events, "cam_green_similarity"), 2);
    QTRY_COMPARE_WITH_TIMEOUT(previewFilter(window, VIRTUAL_BACKGROUND_FILTER)[FilterKey::kSimilarity], 75.0,
                              kWindowGuardMs);
    // Gives the dropped 58 time to show up. If it were still pending, it would add a third event
    // and pull the similarity back from 75.
    QTest::qWait(300);
    QCOMPARE(eventsWith(events, "cam_green_similarity"), 2);
    QCOMPARE(previewFilter(window, VIRTUAL_BACKGROUND_FILTER)[FilterKey::kSimilarity], 75.0);
    window.close();
}

void TestCameraSetWindow::transparencyAndRotation()
{
    CameraScene scene;
    CameraSetWindow window;
    scene.open(window);
    window.slot_slideValueChangedByType(CameraSetSliderTransparency, 100);
    // The scale is reversed: transparency 100 means alpha 0.0 and transparency 0 means 1.0. These
    // values are read right after the slot, so they must be applied without the delay of the
    // green-screen sliders.
    QCOMPARE(previewFilter(window, BASIC_IMAGE_FILTER)[FilterKey::kAlphaStrength], 0.0);
    window.slot_slideValueChangedByType(CameraSetSliderTransparency, 0);
    QCOMPARE(previewFilter(window, BASIC_IMAGE_FILTER)[FilterKey::kAlphaStrength], 1.0);
    // The fourth quarter turn has to wrap to 0.0 and not go on to 360. QCOMPARE allows no
    // tolerance around zero, so the value must be exact.
    const QList<double> turns{90.0, 180.0, 270.0, 0.0};
    for (double turn : turns) {
        window.slot_btnRotateClicked();
        QCOMPARE(previewFilter(window, BASIC_IMAGE_FILTER)[FilterKey::kRotationZ], turn);
    }
    window.close();
}

void TestCameraSetWindow::roundShapeClickedAgain()
{
    CameraSettings look;
    look.isCircle = true;
    CameraScene scene(look);
    CameraSetWindow window;
    scene.open(window);
    // Shows that opening already applied the round shape, so the click below chooses what is set.
    QCOMPARE(previewFilter(window, BASIC_IMAGE_FILTER)[FilterKey::kIsRoundCamera], 1.0);
    // Attached after opening, so only the click can be counted. A click that changes nothing must
    // not be reported as a change of shape.
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    window.slot_btnShapeClicked();
    QCOMPARE(eventsWith(events, "cam_shape"), 0);
    window.close();
}

// The moc include has to follow the class, because its Q_OBJECT declaration is in this source file
// and not in a header.
OCUVI_TEST_CLASS(TestCameraSetWindow)
#include "tst_camerasetwindow.moc"
