// The camera source dialog: loading a stored look silently, the shape and
// mirror pairs, the effect rows and their boxes, the green-screen throttle,
// the background and sticker tiles with their first views, uploads and
// deletions, and closing on deactivation.
#include "CameraPictureFolders.h"
#include "SceneAreaTestAccess.h"
#include "CameraSceneFixture.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/NewCameraSettingDialog.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "vyocommonlib/widgets/HorizontalSlider.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The dynamic sticker tiles of the camera dialog and whether a green-screen
// move waits for its rest.
class CameraDialogTestAccess
{
public:
    // Hands back the live grid by reference, so a count read after a click on "More" shows the new
    // tiles. The reference goes with its dialog: opening a second dialog through open() ends it.
    static const CameraSetTileGrid &stickerTiles(const NewCameraSettingDialog &dialog) { return dialog.m_stickerTiles; }
    static bool isSliderPending(const NewCameraSettingDialog &dialog) { return dialog.m_bSliderPending; }
};

namespace {

using Kind = CameraSliderKind;

// Every per-source look the dialog can announce.
struct HubSpies
{
    // Attaches to the shared hub, so signals sent before construction are not counted. A test that
    // wants to prove silence during loading has to build this before the dialog.
    HubSpies()
    {
        BridgeConnector *hub = BridgeConnector::getInstance();
        using B = BridgeConnector;
        // A braced list in a range-for needs one common element type, so this loop takes just the
        // signals whose signatures are the same. Those with other argument lists are attached one
        // by one below.
        for (auto signal : {&B::signalBeautyEnglishChangedByID, &B::signalGridingValueChangedByID,
                            &B::signalWhitenValueChangedByID, &B::signalThinFaceValueChangedByID,
                            &B::signalAlphaChangedByID, &B::signalZoomChangedByID, &B::signalSaturationChangedByID,
                            &B::signalContrastChangedByID, &B::signalBrightnessChangedByID})
            spies.emplace_back(std::make_unique<QSignalSpy>(hub, signal));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalCameraCircleByID));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalMirrorByID));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalDynamicStickerChangedByID));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalVirtualBackImageChangedByID));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalBlurBackgroundByID));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalTransparentBackgroundByID));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalCameraGreenScreenByID));
    }
    // Sums the calls over the spies. A test either compares the sum with 0 or 1, or takes it
    // before and after a step to show that the step announced nothing.
    int total() const
    {
        int count = 0;
        for (const auto &spy : spies)
            count += spy->count();
        return count;
    }
    // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// Picks the usage events named "CameraSetting" and returns their parameter maps in the order they
// were sent. Argument 0 of the track signal is the event name, argument 1 the map; events with
// another name are passed over.
QList<EVENTPARAMS> cameraEvents(const QSignalSpy &events)
{
    QList<EVENTPARAMS> found;
    for (const QList<QVariant> &event : events) {
        if (event.at(0).toString() == QLatin1String("CameraSetting"))
            found << event.at(1).value<EVENTPARAMS>();
    }
    return found;
}

// The stored field of a row, as the scenario keeps it.
int storedValue(const CameraSettings &look, Kind kind)
{
    // Saturation, contrast and zoom are stored as text, and text that is no number reads as 0
    // here. A kind without a case gives -1000, which lies outside the values the rows expect, so a
    // comparison with it fails instead of passing by chance.
    switch (kind) {
    case Kind::Beauty: return look.beauty;
    case Kind::Saturation: return look.saturation.toInt();
    case Kind::Contrast: return look.contrast.toInt();
    case Kind::Zoom: return look.zoom.toInt();
    case Kind::Similarity: return look.similarity;
    default: return -1000;
    }
}

// The background tests pass 4 for the start, because tiles 0 to 3 are fixed choices and the
// pictures begin at tile 4. A start at or past the end gives an empty list.
QStringList tilePaths(const CameraSetTileGrid &tiles, int from)
{
    QStringList paths;
    for (int i = from; i < tiles.count(); ++i)
        paths << tiles.at(i)->imagePath();
    return paths;
}

// Aims at the middle of the tile, so the click does not depend on the tile's size.
void clickTile(CustomImageNodeWidget *tile)
{
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(tile->width() / 2, tile->height() / 2));
}

} // namespace

class TestCameraSourceDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs this after each data row, also after a failed one, so no dialog lives on to
    // react to the next row's hub signals.
    void cleanup();
    void loadsStoredLookSilently_data();
    void loadsStoredLookSilently();
    void shapeAndMirrorPairs_data();
    void shapeAndMirrorPairs();
    void touchUpRowsByLanguage_data();
    void touchUpRowsByLanguage();
    void valueBoxes_data();
    void valueBoxes();
    void centredRowsSnapToZero_data();
    void centredRowsSnapToZero();
    void greenScreenThrottle();
    void backgroundFirstView_data();
    void backgroundFirstView();
    void backgroundChoices();
    void greenScreenSwitch_data();
    void greenScreenSwitch();
    void storedBackgroundAndStickerBeyondFirstView();
    void uploadLimits_data();
    void uploadLimits();
    void deletionsKeepEveryPictureOnce_data();
    void deletionsKeepEveryPictureOnce();
    void stickers();
    void closesOnDeactivationExceptWhileUploading();
    void panelMoveReportedOncePerDrag();
    void changesReachTheCanvas();

private:
    // Gives a dialog for the scene's one camera source and keeps it in m_dialog, which stays
    // responsible for deleting it.
    NewCameraSettingDialog *open(const CameraScene &scene, bool greenScreenShown = false);

    // Turns null by itself when the dialog is destroyed elsewhere, be it by a test's own delete or
    // by the dialog after closing. Deleting the null pointer in cleanup() and open() then does
    // nothing, so there is no double delete.
    QPointer<NewCameraSettingDialog> m_dialog;
};

void TestCameraSourceDialog::initTestCase()
{
    // A failure in initTestCase makes QtTest skip the test functions, so nothing is written unless
    // the settings store is a separate one.
    QVERIFY(settingsStoreIsIsolated());
}

void TestCameraSourceDialog::cleanup()
{
    delete m_dialog.data();
}

NewCameraSettingDialog *TestCameraSourceDialog::open(const CameraScene &scene, bool greenScreenShown)
{
    // The earlier dialog goes before the new one exists, so two dialogs never answer the same hub
    // signals. Tile references taken from the earlier one must not be used after this.
    delete m_dialog.data();
    m_dialog = new NewCameraSettingDialog(scene.sceneId, scene.channelId, scene.sourceId, greenScreenShown);
    return m_dialog;
}

void TestCameraSourceDialog::loadsStoredLookSilently_data()
{
    // The column "circle" stands for more than the shape: it is also the expected state of the
    // mirror button, the green-screen box and the blur tile, since the stored look switches them
    // on together.
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("circle");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<QString>("saturationBox");
    QTest::addColumn<int>("similarity");
    QTest::newRow("circle, mirror and values") << true << int(SourceType::LocalCamera) << true << -20 << "-20" << 620;
    // The box keeps the stored text "x" while the slider, which needs a number, stands at 0.
    QTest::newRow("a stored text that is no number") << true << int(SourceType::LocalCamera) << true << 0 << "x"
                                                     << 620;
    // With ids that name no source, and likewise for a source that is no camera, nothing is
    // loaded: the boxes stay empty and the similarity slider rests at 1, not at the stored 620.
    QTest::newRow("unknown ids") << false << int(SourceType::LocalCamera) << false << 0 << "" << 1;
    QTest::newRow("not a camera") << true << int(SourceType::Picture) << false << 0 << "" << 1;
}

void TestCameraSourceDialog::loadsStoredLookSilently()
{
    QFETCH(bool, known);
    QFETCH(int, type);
    QFETCH(bool, circle);
    QFETCH(int, saturation);
    QFETCH(QString, saturationBox);
    QFETCH(int, similarity);
    // The stored look is the same for the rows apart from the saturation text. Rows that expect an
    // unloaded dialog therefore prove that these values were there and were not taken.
    CameraSettings look;
    look.isCircle = true;
    look.isMirror = true;
    look.saturation = QString(QTest::currentDataTag()).contains(QLatin1String("no number")) ? QStringLiteral("x")
                                                                                             : QStringLiteral("-20");
    look.similarity = 620;
    look.bOpenGreenScreen = true;
    look.backgroundPic = QStringLiteral("blur");
    CameraScene scene(look);
    int index = -1;
    EpisodeInfoManager::getInstance()->verifySceneId(scene.sceneId, index);
    // The source type has to be changed in the scenario before the dialog is built, because the
    // dialog is judged by what it shows right after construction.
    EpisodeInfoManager::getInstance()->scenarioData()->scenes[index].channels[0].sources[0].type = type;
    // Both spies are set up before the dialog is constructed; set up later, they would miss
    // anything sent while it loads and the checks for silence would prove nothing.
    HubSpies hub;
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    // open() takes its ids from the scene, so the row with unknown ids builds its dialog directly.
    // m_dialog still holds it, which leaves the deletion to cleanup().
    if (!known)
        m_dialog = new NewCameraSettingDialog(scene.sceneId, QStringLiteral("x"), QStringLiteral("y"), false);
    NewCameraSettingDialog *dialog = known ? open(scene) : m_dialog.data();
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("circle"))->isChecked(), circle);
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("rect"))->isChecked(), !circle);
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("mirror"))->isChecked(), circle);
    QCOMPARE(dialog->slider(Kind::Saturation)->value(), saturation);
    QCOMPARE(dialog->valueBox(Kind::Saturation)->text(), saturationBox);
    QCOMPARE(dialog->slider(Kind::Similarity)->value(), similarity);
    QCOMPARE(dialog->findChild<QCheckBox *>(QStringLiteral("greenscreenCheckBox"))->isChecked(), circle);
    QCOMPARE(dialog->backgroundTiles().at(CameraDialogBackgroundTiles::kBlurTile)->isSelected(), circle);
    QCOMPARE(hub.total(), 0);
    QVERIFY(cameraEvents(events).isEmpty());
    // Loading must not write the look back: the text "x" has to stay "x" and not become the 0 that
    // the slider shows.
    QCOMPARE(scene.storedLook().saturation, look.saturation);
}

void TestCameraSourceDialog::shapeAndMirrorPairs_data()
{
    // "checked" names the button that is on for a default look, "other" its partner. "reported" is
    // a QVariant because the shape is reported as text and the mirror as a bool.
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("reported");
    QTest::newRow("circle") << "rect" << "circle" << "cam_shape" << QVariant(QStringLiteral("circle"));
    QTest::newRow("mirror") << "noloopplayback" << "mirror" << "cam_mirror" << QVariant(true);
}

void TestCameraSourceDialog::shapeAndMirrorPairs()
{
    QFETCH(QString, checked);
    QFETCH(QString, other);
    QFETCH(QString, key);
    QFETCH(QVariant, reported);
    CameraScene scene;
    NewCameraSettingDialog *dialog = open(scene);
    QSignalSpy circle(BridgeConnector::getInstance(), &BridgeConnector::signalCameraCircleByID);
    QSignalSpy mirror(BridgeConnector::getInstance(), &BridgeConnector::signalMirrorByID);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    auto *already = dialog->findChild<QPushButton *>(checked);
    auto *next = dialog->findChild<QPushButton *>(other);
    // Clicking the button that is already on must neither switch it off nor announce anything, as
    // one of the two always has to be on.
    already->click();
    QVERIFY(already->isChecked());
    QCOMPARE(circle.count() + mirror.count(), 0);
    next->click();
    QVERIFY(next->isChecked());
    QVERIFY(!already->isChecked());
    // The row's key picks the spy that should have fired. As the two counts add up to 1, the other
    // signal is shown to have stayed silent once sent.at(0) exists.
    QSignalSpy &sent = key == QLatin1String("cam_shape") ? circle : mirror;
    QCOMPARE(circle.count() + mirror.count(), 1);
    // In these per-source signals argument 2 is the source id and argument 3 the new value.
    QCOMPARE(sent.at(0).at(2).toString(), scene.sourceId);
    QCOMPARE(sent.at(0).at(3).toBool(), true);
    const CameraSettings stored = scene.storedLook();
    QVERIFY(key == QLatin1String("cam_shape") ? stored.isCircle : stored.isMirror);
    const QList<EVENTPARAMS> reports = cameraEvents(events);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.at(0).value(key), reported);
}

void TestCameraSourceDialog::touchUpRowsByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("threeRows");
    QTest::newRow("zh") << "zh" << true;
    QTest::newRow("zh-tw") << "zh-tw" << true;
    // Of the Chinese settings just zh and zh-tw bring the three separate rows; zh-hk gets the
    // single beauty row, as en does.
    QTest::newRow("zh-hk") << "zh-hk" << false;
    QTest::newRow("en") << "en" << false;
}

void TestCameraSourceDialog::touchUpRowsByLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, threeRows);
    // The language has to be in force before the dialog is opened, since the rows are checked
    // straight after construction.
    WindowSettings settings(language, false);
    CameraScene scene;
    NewCameraSettingDialog *dialog = open(scene);
    // slider() gives null for a row that was not built. The two checks together say that a dialog
    // has either the one beauty row or the three separate ones, not a mix.
    QCOMPARE(dialog->slider(Kind::Beauty) == nullptr, threeRows);
    for (Kind kind : {Kind::Smooth, Kind::Whitening, Kind::FaceSlimming})
        QCOMPARE(dialog->slider(kind) != nullptr, threeRows);
}

// A box commits on Return and on leaving it; an emptied box gets the
// slider's value back, a lone "-" gives 0, an equal value is silent.
void TestCameraSourceDialog::valueBoxes_data()
{
    // "start" is stored in the four fields under test, "typed" replaces the box's text, and
    // "shown" is what the box must read after it was left.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<int>("emitted");   // -1000: nothing
    QTest::addColumn<QString>("shown");
    QTest::newRow("beauty, new value by Return") << int(Kind::Beauty) << 10 << "42" << true << 42 << "42";
    QTest::newRow("beauty, new value by leaving") << int(Kind::Beauty) << 10 << "42" << false << 42 << "42";
    QTest::newRow("beauty, equal value") << int(Kind::Beauty) << 10 << "10" << false << -1000 << "10";
    QTest::newRow("beauty, emptied") << int(Kind::Beauty) << 10 << "" << false << -1000 << "10";
    QTest::newRow("beauty, out of range") << int(Kind::Beauty) << 10 << "101" << true << -1000 << "10";
    QTest::newRow("saturation, lone minus") << int(Kind::Saturation) << 20 << "-" << false << 0 << "0";
    QTest::newRow("saturation, -37") << int(Kind::Saturation) << 20 << "-37" << true << -37 << "-37";
    QTest::newRow("zoom, by Return") << int(Kind::Zoom) << 0 << "100" << true << 100 << "100";
    // From 400 to 1000 is a jump of 600, far beyond the ten within which a green-screen move
    // waits, so the signal can be counted without waiting.
    QTest::newRow("similarity, 1000 at once") << int(Kind::Similarity) << 400 << "1000" << true << 1000 << "1000";
    // Zero lies below what the similarity row takes: nothing is sent or stored and the box goes
    // back to the slider's 400.
    QTest::newRow("similarity, 0 refused") << int(Kind::Similarity) << 400 << "0" << true << -1000 << "400";
}

void TestCameraSourceDialog::valueBoxes()
{
    QFETCH(int, kind);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(int, emitted);
    QFETCH(QString, shown);
    // The beauty rows need a language with the single beauty row; under zh slider and box for that
    // kind would not exist.
    WindowSettings settings(QStringLiteral("en"), false);
    CameraSettings look;
    look.beauty = start;
    look.saturation = QString::number(start);
    look.zoom = QString::number(start);
    look.similarity = start;
    CameraScene scene(look);
    NewCameraSettingDialog *dialog = open(scene);
    const bool green = CameraDialogSliderTable::isGreenScreen(Kind(kind));
    // Green-screen rows share one signal with a longer argument list, so hubSignal() is not asked
    // for them and the pointer stays null. It is dereferenced further down just for the other
    // kinds.
    std::unique_ptr<QSignalSpy> announced(green ? nullptr
                                                : new QSignalSpy(BridgeConnector::getInstance(), CameraDialogSliderTable::hubSignal(Kind(kind))));
    QSignalSpy keyed(BridgeConnector::getInstance(), &BridgeConnector::signalCameraGreenScreenByID);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    QLineEdit *box = dialog->valueBox(Kind(kind));
    // Selecting and deleting empties the box first, so the typed text replaces the old value
    // instead of joining it. With an empty "typed" the box simply stays empty.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
    if (byReturn)
        QTest::keyClick(box, Qt::Key_Return);
    // The focus event is sent straight to the box, so no active window is needed. It also follows
    // Return, which makes the expected count of 1 prove that Return and leaving together commit a
    // value once, not twice.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &leaving);
    QSignalSpy &spy = green ? keyed : *announced;
    QCOMPARE(spy.count(), emitted == -1000 ? 0 : 1);
    if (emitted != -1000) {
        // The value sits at argument 5 in the green-screen signal, where the similarity is
        // carried, and at argument 3 in the signals of the other rows.
        QCOMPARE(spy.at(0).at(green ? 5 : 3).toInt(), emitted);
        QCOMPARE(storedValue(scene.storedLook(), Kind(kind)), emitted);
        QCOMPARE(cameraEvents(events).size(), 1);
    }
    // Checked for refused input too: after "101" the beauty box must read 10 again, and after a
    // lone "-" the saturation box reads 0.
    QCOMPARE(box->text(), shown);
}

void TestCameraSourceDialog::centredRowsSnapToZero_data()
{
    // "announced" lists the values in the order they are sent. A snap shows as two entries: the
    // dragged value first, then the 0 that replaces it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("draggedTo");
    QTest::addColumn<QList<int>>("announced");
    QTest::newRow("saturation to 3") << int(Kind::Saturation) << 3 << QList<int>{3, 0};
    // The snap works on both sides of the centre: -5 is still drawn to 0, while 6 in the next row
    // is left as it is.
    QTest::newRow("saturation to -5") << int(Kind::Saturation) << -5 << QList<int>{-5, 0};
    QTest::newRow("contrast to 6") << int(Kind::Contrast) << 6 << QList<int>{6};
}

// The slider sends valueChanged, then sliderMoved, at each drag step.
void TestCameraSourceDialog::centredRowsSnapToZero()
{
    QFETCH(int, kind);
    QFETCH(int, draggedTo);
    QFETCH(QList<int>, announced);
    CameraSettings look;
    // Both rows start at 20, so each dragged value is a real change and the slider does send
    // valueChanged.
    look.saturation = QStringLiteral("20");
    look.contrast = QStringLiteral("20");
    CameraScene scene(look);
    NewCameraSettingDialog *dialog = open(scene);
    QSignalSpy spy(BridgeConnector::getInstance(), CameraDialogSliderTable::hubSignal(Kind(kind)));
    HorizontalSlider *slider = dialog->slider(Kind(kind));
    // The value change announces the dragged number, and the sliderMoved emitted by hand
    // afterwards is what triggers the snap. For 3 this gives the calls 3 and 0; for 6 just the
    // call 6.
    slider->setValue(draggedTo);
    emit slider->sliderMoved(draggedTo);
    QList<int> values;
    for (const QList<QVariant> &call : qAsConst(spy))
        values << call.at(3).toInt();
    QCOMPARE(values, announced);
    // The scenario must end with the last announced value, so a snapped row is stored as 0 and not
    // as the 3 or -5 passed on the way.
    QCOMPARE(storedValue(scene.storedLook(), Kind(kind)), announced.last());
}

void TestCameraSourceDialog::greenScreenThrottle()
{
    CameraScene scene;
    NewCameraSettingDialog *dialog = open(scene);
    QSignalSpy keyed(BridgeConnector::getInstance(), &BridgeConnector::signalCameraGreenScreenByID);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    HorizontalSlider *similarity = dialog->slider(Kind::Similarity);
    HorizontalSlider *smoothness = dialog->slider(Kind::Smoothness);
    // The distances below are counted from this default of 400: 405 is five away and has to wait.
    QCOMPARE(similarity->value(), 400);

    // Within ten: waits for the rest, then commits, reporting the new value.
    similarity->setValue(405);
    QCOMPARE(keyed.count(), 0);
    QVERIFY(CameraDialogTestAccess::isSliderPending(*dialog));
    // The polling check runs the event loop, which the delayed commit needs in order to arrive.
    // The guard time matters just when the commit fails to come.
    QTRY_COMPARE_WITH_TIMEOUT(keyed.count(), 1, TestSuite::guardMs(10000));
    QCOMPARE(keyed.at(0).at(5).toInt(), 405);
    QCOMPARE(scene.storedLook().similarity, 405);
    // The usage event carries a plain true under the row's key; the number itself travels in the
    // hub signal.
    QCOMPARE(cameraEvents(events).last().value(QStringLiteral("cam_green_similarity")), QVariant(true));

    // A jump commits at once.
    similarity->setValue(420);
    // From the committed 405 to 420 is a move of 15, more than ten, so the signal is there as soon
    // as setValue returns and nothing is left waiting.
    QCOMPARE(keyed.count(), 2);
    QVERIFY(!CameraDialogTestAccess::isSliderPending(*dialog));

    // A small smoothness move overtakes a waiting similarity move.
    similarity->setValue(425);
    // The similarity move from 420 to 425 is still waiting when this one comes. A single waiting
    // move is kept, so this one takes its place.
    smoothness->setValue(85);
    QTRY_COMPARE_WITH_TIMEOUT(keyed.count(), 3, TestSuite::guardMs(10000));
    // The one commit carries the last committed similarity, 420, beside the new smoothness, 85.
    // The 425 that was overtaken reaches neither the hub nor the scenario, though its slider had
    // been set to it.
    QCOMPARE(keyed.at(2).at(5).toInt(), 420);
    QCOMPARE(keyed.at(2).at(6).toInt(), 85);
    QCOMPARE(scene.storedLook().similarity, 420);
    QCOMPARE(scene.storedLook().smoothness, 85);

    // A move still waiting goes with the dialog.
    similarity->setValue(428);
    // 428 lies within ten of both the committed 420 and the slider's 425, so the move waits.
    QVERIFY(CameraDialogTestAccess::isSliderPending(*dialog));
    dialog->close();
    // The explicit delete empties m_dialog as well, so cleanup() has nothing left to delete.
    delete dialog;
    // Gives events still in the queue their turn, so that a late commit would show up in the count
    // below.
    QCoreApplication::processEvents();
    QCOMPARE(keyed.count(), 3);
    QCOMPARE(scene.storedLook().similarity, 420);
}

void TestCameraSourceDialog::backgroundFirstView_data()
{
    // The first view offers two picture tiles after the four fixed ones. The user's pictures take
    // the places first and shipped ones fill what is left: with one user picture that makes one of
    // each, with five no shipped picture shows.
    QTest::addColumn<int>("users");
    QTest::addColumn<int>("builtins");
    QTest::addColumn<int>("firstUsers");
    QTest::addColumn<int>("firstBuiltins");
    QTest::newRow("5 of the user's, 7 shipped") << 5 << 7 << 2 << 0;
    QTest::newRow("1 of the user's") << 1 << 7 << 1 << 1;
    QTest::newRow("none of the user's") << 0 << 7 << 0 << 2;
    QTest::newRow("nothing at all") << 0 << 0 << 0 << 0;
}

void TestCameraSourceDialog::backgroundFirstView()
{
    QFETCH(int, users);
    QFETCH(int, builtins);
    QFETCH(int, firstUsers);
    QFETCH(int, firstBuiltins);
    PictureFolders folders;
    // The folders are filled before the dialog opens, and the returned paths are in the order in
    // which the tiles are expected.
    const QStringList user = folders.userPictures(users);
    folders.builtins(builtins);
    QStringList shipped;
    for (int i = 0; i < builtins; ++i)
        shipped << folders.app + QStringLiteral("/virtualbackground/vb%1.png").arg(i);
    CameraScene scene;
    NewCameraSettingDialog *dialog = open(scene);
    const CameraSetTileGrid &tiles = dialog->backgroundTiles();
    QCOMPARE(tilePaths(tiles, 4), user.mid(0, firstUsers) + shipped.mid(0, firstBuiltins));
    // The "More" row has to exist in each data row, even when there are no pictures at all to add.
    auto *more = dialog->findChild<QWidget *>(QStringLiteral("backgroundMore"));
    QVERIFY(more);
    QTest::mouseClick(more->findChild<QPushButton *>(QStringLiteral("moreButton")), Qt::LeftButton);
    // "More" completes the view with the user's pictures first and the shipped ones behind them.
    // With 5 and 7 that makes 12 picture tiles, 16 tiles in total.
    QCOMPARE(tilePaths(tiles, 4), user + shipped);
    for (int i = 0; i < tiles.count(); ++i) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // Reads the cell from the layout itself, since the index in the grid object says nothing
        // about the place on screen. Tiles fill rows of three: tile 7 belongs in column 1 of row
        // 2.
        tiles.layout()->getItemPosition(tiles.layout()->indexOf(tiles.at(i)), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QPoint(column, row), QPoint(i % 3, i / 3));
    }
    // Polled because the row may be destroyed in a later turn of the event loop and not during the
    // click.
    QTRY_VERIFY(!dialog->findChild<QWidget *>(QStringLiteral("backgroundMore")));
}

void TestCameraSourceDialog::backgroundChoices()
{
    // With a German setting the reported names still have to be the fixed words blur, transparent
    // and None.
    WindowSettings settings(QStringLiteral("de"), false);
    PictureFolders folders;
    const QStringList user = folders.userPictures(1);
    folders.builtins(1);
    CameraScene scene;
    NewCameraSettingDialog *dialog = open(scene);
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy picture(hub, &BridgeConnector::signalVirtualBackImageChangedByID);
    QSignalSpy blur(hub, &BridgeConnector::signalBlurBackgroundByID);
    QSignalSpy transparent(hub, &BridgeConnector::signalTransparentBackgroundByID);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    const CameraSetTileGrid &tiles = dialog->backgroundTiles();
    // Collects the events anew at each call, so it sees the latest one. It needs at least one
    // camera event to have been sent, as last() on an empty list is not allowed.
    const auto lastBg = [&events] { return cameraEvents(events).last().value(QStringLiteral("cam_bg")).toString(); };

    clickTile(tiles.at(2));
    QCOMPARE(blur.count(), 1);
    QCOMPARE(scene.storedLook().backgroundPic, QStringLiteral("blur"));
    QCOMPARE(lastBg(), QStringLiteral("blur"));
    clickTile(tiles.at(3));
    QCOMPARE(transparent.count(), 1);
    QCOMPARE(scene.storedLook().backgroundPic, QStringLiteral("transparent"));
    QCOMPARE(lastBg(), QStringLiteral("transparent"));
    // Tile 4 holds the one user picture, so the one shipped picture is at tile 5.
    clickTile(tiles.at(5));
    QCOMPARE(picture.last().at(3).toString(), folders.app + QStringLiteral("/virtualbackground/vb0.png"));
    // A shipped picture has two forms: the hub gets its full path, while the scenario keeps a path
    // starting with /defaultimages/ that does not name the application's folder. The usage event
    // carries the bare file name.
    QCOMPARE(scene.storedLook().backgroundPic, QStringLiteral("/defaultimages/virtualbackground/vb0.png"));
    QCOMPARE(lastBg(), QStringLiteral("vb0.png"));
    clickTile(tiles.at(4));
    QCOMPARE(picture.last().at(3).toString(), user.first());
    // A picture of the user's is stored with its full path, the same text that the hub gets.
    QCOMPARE(scene.storedLook().backgroundPic, user.first());
    clickTile(tiles.at(0));
    // Choosing no background is announced through the picture signal with an empty path; the
    // scenario stores an empty text, too.
    QCOMPARE(picture.last().at(3).toString(), QString());
    QCOMPARE(scene.storedLook().backgroundPic, QString());
    QCOMPARE(lastBg(), QStringLiteral("None"));
    // A click on the tile that is already chosen must send nothing, so the count is taken just
    // before it.
    const int sent = picture.count();
    clickTile(tiles.at(0));
    QCOMPARE(picture.count(), sent);
    // After six clicks on five different tiles one mark remains, which shows that each choice took
    // the mark off the one before it.
    int marked = 0;
    for (int i = 0; i < tiles.count(); ++i)
        marked += tiles.at(i)->isSelected() ? 1 : 0;
    QCOMPARE(marked, 1);
}

void TestCameraSourceDialog::greenScreenSwitch_data()
{
    // "key" is the background named in the green-screen signal, "storedAfter" the one the scenario
    // holds after switching on and again after switching off.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("storedAfter");
    // Keying needs something behind the camera, so an empty background turns into "transparent"; a
    // chosen one such as blur is kept.
    QTest::newRow("over no background") << "" << "transparent" << "transparent";
    QTest::newRow("over blur") << "blur" << "blur" << "blur";
}

void TestCameraSourceDialog::greenScreenSwitch()
{
    QFETCH(QString, stored);
    QFETCH(QString, key);
    QFETCH(QString, storedAfter);
    CameraSettings look;
    look.backgroundPic = stored;
    CameraScene scene(look);
    NewCameraSettingDialog *dialog = open(scene);
    HubSpies hub;
    QSignalSpy keyed(BridgeConnector::getInstance(), &BridgeConnector::signalCameraGreenScreenByID);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("greenscreenCheckBox"));
    box->click();
    // The total counts the green-screen signal as well, so 1 here means that the change to
    // "transparent" is not announced separately: it travels inside that signal.
    QCOMPARE(hub.total(), 1);
    QCOMPARE(keyed.count(), 1);
    QCOMPARE(keyed.at(0).at(3).toBool(), true);
    QCOMPARE(keyed.at(0).at(4).toString(), key);
    QCOMPARE(scene.storedLook().backgroundPic, storedAfter);
    QVERIFY(scene.storedLook().bOpenGreenScreen);
    // The dialog itself is not shown in this test, so isVisible() would be false in any case;
    // isVisibleTo() asks whether the panel would appear along with the dialog.
    QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("greenScreenPanel"))->isVisibleTo(dialog));
    QList<EVENTPARAMS> reports = cameraEvents(events);
    QCOMPARE(reports.size(), 1);
    // The map holds the switch alone. A background that was changed along with it is not reported
    // as a choice of the user's.
    QCOMPARE(reports.at(0).keys(), QStringList{QStringLiteral("cam_greenscreen")});
    box->click();
    QCOMPARE(keyed.count(), 2);
    QCOMPARE(keyed.at(1).at(3).toBool(), false);
    QCOMPARE(keyed.at(1).at(4).toString(), key);
    // Switching off does not restore the empty background: "transparent" stays stored.
    QCOMPARE(scene.storedLook().backgroundPic, storedAfter);
    QVERIFY(!scene.storedLook().bOpenGreenScreen);
}

// A stored picture or sticker without a tile yet is marked after "More";
// one that no list holds marks nothing beyond "no background".
void TestCameraSourceDialog::storedBackgroundAndStickerBeyondFirstView()
{
    PictureFolders folders;
    // Five shipped pictures put vb4.png last, beyond the two shown at first, and seven stickers do
    // the same for s7.png, as the first sticker view holds five besides the "none" tile.
    folders.builtins(5);
    folders.stickers({QStringLiteral("s1.png"), QStringLiteral("s2.png"), QStringLiteral("s3.png"),
                      QStringLiteral("s4.png"), QStringLiteral("s5.png"), QStringLiteral("s6.png"),
                      QStringLiteral("s7.png")});
    CameraSettings look;
    look.backgroundPic = QStringLiteral("/defaultimages/virtualbackground/vb4.png");
    look.dynamicStickerSel = QStringLiteral("/defaultimages/stickers/dynamicstickers/s7.png");
    look.bOpenGreenScreen = true;
    CameraScene scene(look);
    HubSpies hub;
    NewCameraSettingDialog *dialog = open(scene);
    const CameraSetTileGrid &tiles = dialog->backgroundTiles();
    // Not even the "no background" tile may be marked here: the stored picture is in the list and
    // merely has no tile yet.
    for (int i = 0; i < tiles.count(); ++i)
        QVERIFY(!tiles.at(i)->isSelected());
    for (int i = 0; i < CameraDialogTestAccess::stickerTiles(*dialog).count(); ++i)
        QVERIFY(!CameraDialogTestAccess::stickerTiles(*dialog).at(i)->isSelected());
    // The green screen keys onto the stored picture before its tile exists.
    dialog->slider(Kind::Similarity)->setValue(900);
    // The spy comes after the move to 900, so it sees just the next one. From 900 to 100 is far
    // more than ten, which makes the commit immediate and last() valid.
    QSignalSpy keyed(BridgeConnector::getInstance(), &BridgeConnector::signalCameraGreenScreenByID);
    dialog->slider(Kind::Similarity)->setValue(100);
    // The stored /defaultimages/ form has to be turned into the full path for the hub, without
    // help from a tile.
    QCOMPARE(keyed.last().at(4).toString(), folders.app + QStringLiteral("/virtualbackground/vb4.png"));
    // Taken before "More" is clicked, because marking a stored choice on a new tile must not
    // announce it again.
    const int announced = hub.total();
    for (const char *name : {"backgroundMore", "stickerMore"})
        QTest::mouseClick(dialog->findChild<QWidget *>(QLatin1String(name))->findChild<QPushButton *>(), Qt::LeftButton);
    // Five pictures after the four fixed tiles make nine tiles, so the last one is vb4.png.
    QCOMPARE(tiles.at(tiles.count() - 1)->isSelected(), true);
    const CameraSetTileGrid &stickers = CameraDialogTestAccess::stickerTiles(*dialog);
    QCOMPARE(stickers.at(stickers.count() - 1)->isSelected(), true);
    QCOMPARE(hub.total(), announced);

    look.backgroundPic = QStringLiteral("/nowhere/gone.png");
    CameraScene gone(look);
    // This opens a new dialog and deletes the first one, so the tile and sticker references above
    // are dead from here on.
    NewCameraSettingDialog *second = open(gone);
    QVERIFY(second->backgroundTiles().at(0)->isSelected());
    // The dialog shows "no background" for a path it cannot find but leaves the stored path alone;
    // merely opening it must not lose the setting.
    QCOMPARE(gone.storedLook().backgroundPic, QStringLiteral("/nowhere/gone.png"));
}

void TestCameraSourceDialog::uploadLimits_data()
{
    QTest::addColumn<int>("users");
    QTest::addColumn<QList<qint64>>("sizes");
    // "copied" counts the files that end up in the user's folder. "uploadEnabled" is the state of
    // the upload tile after the upload, not before it.
    QTest::addColumn<int>("copied");
    QTest::addColumn<int>("limitNotices");
    QTest::addColumn<int>("sizeNotices");
    QTest::addColumn<bool>("uploadEnabled");
    const qint64 limit = CameraSetBackgroundStore::kMaxUserPictureBytes;
    QTest::newRow("twenty already") << 20 << QList<qint64>{1000} << 0 << 1 << 0 << false;
    // The first two files fill the list up to twenty and the third one brings a single limit
    // notice. The upload tile is off afterwards.
    QTest::newRow("18 and three files") << 18 << QList<qint64>{1000, 1000, 1000} << 2 << 1 << 0 << false;
    // The limit itself is still accepted and one byte more is refused. The third size has a low
    // 32-bit part of just 1, so a size cut down to 32 bits would pass as one byte; it has to be
    // refused as well, which gives two size notices.
    QTest::newRow("5 MiB, one more, 4 GiB and one")
        << 0 << QList<qint64>{limit, limit + 1, (qint64(4) << 30) + 1} << 1 << 0 << 2 << true;
}

void TestCameraSourceDialog::uploadLimits()
{
    QFETCH(int, users);
    QFETCH(QList<qint64>, sizes);
    QFETCH(int, copied);
    QFETCH(int, limitNotices);
    QFETCH(int, sizeNotices);
    QFETCH(bool, uploadEnabled);
    PictureFolders folders;
    folders.userPictures(users);
    QTemporaryDir sources;
    QStringList files;
    for (int i = 0; i < sizes.size(); ++i) {
        // An empty path means the file could not be made, and the test stops there instead of
        // running on with fewer files.
        files << sizedPicture(sources.filePath(QStringLiteral("pick%1.png").arg(i)), sizes.at(i));
        QVERIFY(!files.last().isEmpty());
    }
    CameraScene scene;
    NewCameraSettingDialog *dialog = open(scene);
    // Takes the place of the file dialog and returns the prepared list, so the upload runs without
    // anyone choosing files.
    dialog->setFilesChooser([files](QWidget *) { return files; });
    QSignalSpy picture(BridgeConnector::getInstance(), &BridgeConnector::signalVirtualBackImageChangedByID);
    // Has to exist before the click, because the notices come up while the click is being handled.
    ModalAnswerer answers;
    clickTile(dialog->backgroundTiles().at(CameraDialogBackgroundTiles::kUploadTile));
    QCOMPARE(answers.noticesWith(QStringLiteral("maximum limit")), limitNotices);
    QCOMPARE(answers.noticesWith(QStringLiteral("larger than 5M")), sizeNotices);
    QSettings list(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
    // The count in the list file covers the pictures that were there before as well: 18 and two
    // copies give 20.
    QCOMPARE(list.value(QStringLiteral("userbackground/usercount")).toInt(), users + copied);
    // The pattern fits the names given to uploaded copies and not those of the prepared pictures:
    // in the row that starts with 18, two matches are expected.
    const QStringList made = QDir(folders.user).entryList({QStringLiteral("userImage2*-*")});
    // The copies are handed to the fixture before the comparison below, because a failed QCOMPARE
    // returns from the function at once.
    for (const QString &name : made)
        folders.files.take(folders.user + QLatin1Char('/') + name);
    QCOMPARE(made.size(), copied);
    QCOMPARE(dialog->backgroundTiles().at(CameraDialogBackgroundTiles::kUploadTile)->isEnabled(), uploadEnabled);
    // Uploading adds a tile but does not choose it, so no background change may be announced.
    QCOMPARE(picture.count(), 0);
    // The newest upload goes to tile 4, in front of the older pictures.
    if (copied > 0)
        QVERIFY(dialog->backgroundTiles().at(4)->imagePath().startsWith(folders.user + QStringLiteral("/userImage2")));
}

void TestCameraSourceDialog::deletionsKeepEveryPictureOnce_data()
{
    // "deleted" is a tile index, not a picture number. In "shownAfter" the number -1 stands for
    // the uploaded picture, which has no number in the prepared list.
    QTest::addColumn<int>("deleted");
    QTest::addColumn<bool>("uploadFirst");
    QTest::addColumn<QList<int>>("shownAfter");   // user picture numbers from tile 4 on
    QTest::newRow("first shown") << 4 << false << QList<int>{1, 2};
    QTest::newRow("second shown") << 5 << false << QList<int>{0, 2};
    // The upload takes tile 4 and pushes picture 0 to tile 5. Deleting tile 5 thus removes picture
    // 0, and picture 1 moves up beside the upload.
    QTest::newRow("an upload, then the first shown") << 5 << true << QList<int>{-1, 1};
}

// Five pictures of the user's; a deleted one's file and entry are gone and
// "More" then shows every remaining one exactly once.
void TestCameraSourceDialog::deletionsKeepEveryPictureOnce()
{
    QFETCH(int, deleted);
    QFETCH(bool, uploadFirst);
    QFETCH(QList<int>, shownAfter);
    PictureFolders folders;
    const QStringList user = folders.userPictures(5);
    folders.builtins(2);
    CameraSettings look;
    // Without an upload this is the picture on the tile to be deleted: tile 4 shows picture 0. In
    // the upload row it is picture 1, while tile 5 will hold picture 0, so there the chosen
    // picture is not the deleted one.
    look.backgroundPic = user.at(deleted - 4);
    CameraScene scene(look);
    NewCameraSettingDialog *dialog = open(scene);
    QTemporaryDir sources;
    const QString upload = sizedPicture(sources.filePath(QStringLiteral("new.png")), 1000);
    dialog->setFilesChooser([upload](QWidget *) { return QStringList{upload}; });
    const CameraSetTileGrid &tiles = dialog->backgroundTiles();
    QStringList expected = user;
    if (uploadFirst) {
        clickTile(tiles.at(CameraDialogBackgroundTiles::kUploadTile));
        // The expected order follows the grid: the copy's path is read from tile 4, since its name
        // is made up during the upload.
        expected.prepend(tiles.at(4)->imagePath());
        folders.files.take(expected.first());
    }
    const QString gone = tiles.at(deleted)->imagePath();
    QVERIFY(tiles.at(deleted)->isSelected() || uploadFirst);
    QSignalSpy picture(BridgeConnector::getInstance(), &BridgeConnector::signalVirtualBackImageChangedByID);
    // The tile's own signal is emitted directly, with its index as the argument, so the test does
    // not depend on where the tile draws its delete control.
    emit tiles.at(deleted)->signalDeleteItem(deleted);
    expected.removeOne(gone);
    QVERIFY(!QFile::exists(gone));
    QStringList shown;
    // For -1 the upload is looked up as the first expected path; it still is the first, because
    // the deleted picture stood behind it.
    for (int number : shownAfter)
        shown << (number < 0 ? expected.first() : user.at(number));
    QCOMPARE(tilePaths(tiles, 4).mid(0, shown.size()), shown);
    // The next hidden picture moves up into the gap, so the first view keeps two pictures. Without
    // that "More" would have to know about the hole.
    QCOMPARE(tilePaths(tiles, 4).size(), 2);
    QSettings list(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
    QCOMPARE(list.value(QStringLiteral("userbackground/usercount")).toInt(), expected.size());
    if (!uploadFirst) {
        // The chosen picture went: the source has no background now.
        QCOMPARE(picture.count(), 1);
        QCOMPARE(picture.at(0).at(3).toString(), QString());
        QCOMPARE(scene.storedLook().backgroundPic, QString());
    }
    // "More" has to go on from the shifted position. Comparing the whole list catches a picture
    // that is skipped as well as one that appears twice.
    QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("backgroundMore"))->findChild<QPushButton *>(),
                      Qt::LeftButton);
    expected << folders.app + QStringLiteral("/virtualbackground/vb0.png")
             << folders.app + QStringLiteral("/virtualbackground/vb1.png");
    QCOMPARE(tilePaths(tiles, 4), expected);
}

void TestCameraSourceDialog::stickers()
{
    PictureFolders folders;
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << QStringLiteral("st%1.png").arg(i);
    folders.stickers(names);
    CameraScene scene;
    NewCameraSettingDialog *dialog = open(scene);
    const CameraSetTileGrid &tiles = CameraDialogTestAccess::stickerTiles(*dialog);
    // The "none" tile and five stickers make up the first view, which leaves three of the eight
    // for "More". Sticker st0 is at tile 1, so tile 3 shows st2.
    QCOMPARE(tiles.count(), 6);
    QVERIFY(tiles.at(0)->isSelected());
    QSignalSpy sticker(BridgeConnector::getInstance(), &BridgeConnector::signalDynamicStickerChangedByID);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    const QString folder = folders.app + QStringLiteral("/stickers/dynamicstickers/");
    clickTile(tiles.at(3));
    QCOMPARE(sticker.last().at(3).toString(), folder + QStringLiteral("st2.png"));
    // As with shipped backgrounds, the hub gets the full path and the scenario the form starting
    // with /defaultimages/.
    QCOMPARE(scene.storedLook().dynamicStickerSel, QStringLiteral("/defaultimages/stickers/dynamicstickers/st2.png"));
    QCOMPARE(cameraEvents(events).last().value(QStringLiteral("cam_sticker")).toString(), QStringLiteral("st2.png"));
    clickTile(tiles.at(3));
    // The second click on the chosen sticker sends nothing.
    QCOMPARE(sticker.count(), 1);
    QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("stickerMore"))->findChild<QPushButton *>(),
                      Qt::LeftButton);
    QCOMPARE(tiles.count(), 9);
    // Adding tiles must not lose the mark or move the tiles that were there before.
    QVERIFY(tiles.at(3)->isSelected());
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    tiles.layout()->getItemPosition(tiles.layout()->indexOf(tiles.at(8)), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), QPoint(2, 2));
    clickTile(tiles.at(0));
    QCOMPARE(sticker.last().at(3).toString(), QString());
    QCOMPARE(scene.storedLook().dynamicStickerSel, QString());
    QCOMPARE(cameraEvents(events).last().value(QStringLiteral("cam_sticker")).toString(), QStringLiteral("None"));
}

void TestCameraSourceDialog::closesOnDeactivationExceptWhileUploading()
{
    CameraScene scene;
    NewCameraSettingDialog *dialog = open(scene);
    bool keptWhileChoosing = false;
    // Plays the part of a file dialog that takes the focus: while the choice is running, the
    // dialog gets a deactivation and has to stay open. The empty list stands for a cancelled
    // choice. The flag is captured by reference, which holds because the chooser is called within
    // the click below.
    dialog->setFilesChooser([&keptWhileChoosing](QWidget *window) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window, &deactivate);
        keptWhileChoosing = window->isVisible();
        return QStringList();
    });
    dialog->show();
    // The checks below ask isVisible(), so the dialog must really be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    clickTile(dialog->backgroundTiles().at(CameraDialogBackgroundTiles::kUploadTile));
    QVERIFY(keptWhileChoosing);
    QEvent deactivate(QEvent::WindowDeactivate);
    // The same event that was ignored during the choice closes the dialog now, so the exception
    // has to end with the choice, even a cancelled one.
    QCoreApplication::sendEvent(dialog, &deactivate);
    QVERIFY(!dialog->isVisible());
    // Closing also destroys the dialog. This may happen in a later turn of the event loop, so the
    // pointer is polled.
    QTRY_VERIFY(m_dialog.isNull());
}

void TestCameraSourceDialog::panelMoveReportedOncePerDrag()
{
    CameraScene scene;
    NewCameraSettingDialog *dialog = open(scene);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    const QPoint grip(100, 10);
    QTest::mousePress(dialog, Qt::LeftButton, Qt::NoModifier, grip);
    for (int step = 1; step <= 3; ++step) {
        // The move is built by hand so that it says the left button is held, which is what makes
        // it a drag. The global position is worked out anew at each step, as the dialog may have
        // moved with the one before.
        QMouseEvent move(QEvent::MouseMove, grip + QPoint(10 * step, 5 * step), dialog->mapToGlobal(grip + QPoint(10 * step, 5 * step)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &move);
    }
    QTest::mouseRelease(dialog, Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 15));
    const QList<EVENTPARAMS> reports = cameraEvents(events);
    // Three moves within one press and release give one report, not three.
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.at(0).value(QStringLiteral("cam_panel_move")), QVariant(true));
}

// The dialog over the scene area: what the user changes is applied to the
// camera channel on the shown canvas.
void TestCameraSourceDialog::changesReachTheCanvas()
{
    SceneShowFixture fixture;
    // The announced device has the same name as the source's description below, which ties the
    // source to a camera that is present.
    AnnouncedCameras devices{{QStringLiteral("synthetic:dialog")}};
    ChannelData channel;
    channel.channelId = ScenarioIds::create();
    channel.type = ChannelType::Camera;
    channel.visible = true;
    channel.geometry = QRectF(320, 180, 640, 360);
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = SourceType::LocalCamera;
    source.description = QStringLiteral("synthetic:dialog");
    channel.sources << source;
    // The channel shows the source named here, so it has to match the source the dialog is opened
    // for.
    channel.sourceSel = source.sourceId;
    const QString sceneId = fixture.addScene({channel});
    CSceneShowWidget sceneArea;
    sceneArea.resize(640, 360);
    sceneArea.loadSceneInfoToShowByID(sceneId);
    vyoGraphicsRectItem *item = SceneAreaTestAccess::currentItem(sceneArea)->canvas()->findChannelItemById(channel.channelId);
    QVERIFY(item);
    // Fixes the starting state, so the 1 found later can be put down to the dialog.
    QCOMPARE(item->look().params().record().isRoundCamera, 0);
    // open() expects a CameraScene, so the dialog is built directly. It gets nothing but ids and
    // no pointer to the scene area, so what it changes must find its own way to the canvas.
    m_dialog = new NewCameraSettingDialog(sceneId, channel.channelId, source.sourceId, false);
    m_dialog->findChild<QPushButton *>(QStringLiteral("circle"))->click();
    m_dialog->findChild<QPushButton *>(QStringLiteral("mirror"))->click();
    QLineEdit *alpha = m_dialog->valueBox(Kind::Transparency);
    // With the text selected, the typed digits replace it.
    alpha->selectAll();
    QTest::keyClicks(alpha, QStringLiteral("60"));
    QTest::keyClick(alpha, Qt::Key_Return);
    // Read straight after Return without running the event loop, so the changes have to be on the
    // canvas by the time the input has been handled.
    const _filter6_param applied = item->look().params().record();
    QCOMPARE(applied.isRoundCamera, 1);
    QCOMPARE(applied.isMirrored, 1);
    // The box holds transparency in percent, the canvas opacity from 0 to 1: 60 gives 1 - 0.6 =
    // 0.4. The tolerance allows for floating-point rounding.
    QVERIFY(qAbs(applied.alpha - 0.4) < 1e-6);
}

OCUVI_TEST_CLASS(TestCameraSourceDialog)
#include "tst_camerasourcedialog.moc"
