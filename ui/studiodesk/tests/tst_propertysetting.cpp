// The camera channel's properties page over the older store: opening
// silently with stored values, sliders, typed values, snapping, the wheel,
// shape, turns and mirror, choosing backgrounds, uploads and deletions of
// the user's pictures, a list written by another program, and a channel
// the store does not hold.
#include "OlderStoreTestAccess.h"
#include "CameraPictureFolders.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "studiodesk/cameraset/CameraSetBackgroundStore.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/PropertySettingWidget.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/recordmanager/VideoOperationWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using Row = PropertySettingWidget::Row;

// One store serves the whole process, so a scene left behind by one test would still be there for
// the next.
ScenarioInfoManager *propertyStore()
{
    return ScenarioInfoManager::getInstance();
}

// A scene of the older store with one camera channel while it lives.
class CameraChannelScene
{
public:
    // Whatever channels a new scene starts with are removed first, so that the camera channel is
    // number 0, the index that look(), store() and openPage() rely on.
    CameraChannelScene()
    {
        index = propertyStore()->addScene(QStringLiteral("Properties"), false);
        propertyStore()->deleteAllChannels(index);
        propertyStore()->addCameraChannel(index);
    }
    // Tests declare the scene before the page, so the page is destroyed first and never outlives
    // the scene it edits.
    ~CameraChannelScene() { propertyStore()->deleteScene(index); }
    // Reads the store anew at each call, so a comparison sees what the page has written by then,
    // and not what a test put in earlier.
    PropertySettings look() const
    {
        ChannelInfo channel;
        propertyStore()->getChannelInfo(index, 0, channel);
        return channel.propertySettings;
    }
    // Assigns straight into the store's own list. Call it before opening the page that should show
    // the values.
    void store(const PropertySettings &look)
    {
        OlderStoreTestAccess::sceneInfoList(*propertyStore())[index].channels[0].propertySettings = look;
    }

    int index = -1;
};

// Every announcement the page can make.
struct PropertyHubSpies
{
    // Counting starts here: build it before the page to catch announcements made while opening, or
    // after the preparations to leave those out.
    PropertyHubSpies()
    {
        BridgeConnector *hub = BridgeConnector::getInstance();
        using B = BridgeConnector;
        // These six signals share one signature, so one loop can hold pointers to them all. The
        // others differ in their arguments and need a line each.
        for (auto signal : {&B::signalAlphaChanged, &B::signalZoomChanged, &B::signalSaturationChanged,
                            &B::signalContrastChanged, &B::signalBrightnessChanged, &B::signalRotate})
            spies.emplace_back(std::make_unique<QSignalSpy>(hub, signal));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalMirror));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalChannelRadiusChanged));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalBlurBackground));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalTransparentBackground));
        spies.emplace_back(std::make_unique<QSignalSpy>(hub, &B::signalVirtualBackImageChanged));
    }
    int total() const
    {
        int count = 0;
        for (const auto &spy : spies)
            count += spy->count();
        return count;
    }
    // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved, which
    // a growing vector would need.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// The array must keep the order of PropertySettingWidget::Row, with the radius at 0 and the
// transparency at 1. The row is not checked, so it has to be from 0 to 5.
QString storedValue(const PropertySettings &look, int row)
{
    const QString values[] = {look.radius, look.alpha, look.zoom, look.saturation, look.contrast, look.brightness};
    return values[row];
}

// Returns before the background pictures have come. Callers wait for isLoaded() before they touch
// tiles or compare values.
std::unique_ptr<PropertySettingWidget> openPage(int scene, int channel = 0)
{
    auto page = std::make_unique<PropertySettingWidget>(scene, channel);
    page->resize(300, 700);
    page->show();
    return page;
}

void pressTile(CustomImageNodeWidget *tile)
{
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(tile->width() / 2, tile->height() / 2));
}

} // namespace

// Each test builds its own scene and page, but the store and the signal hub are shared by the
// whole process. The helper objects undo a test's changes when they go out of scope, which also
// happens when a failed check returns early.
class TestPropertySetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensSilently_data();
    void opensSilently();
    void slidersAnnounceThenStore_data();
    void slidersAnnounceThenStore();
    void typedValues_data();
    void typedValues();
    void dragsSnapAndWheelIsIgnored();
    void shapeTurnsAndMirror();
    void choosingBackgrounds();
    void uploads_data();
    void uploads();
    void deletions_data();
    void deletions();
    void foreignList();
    void unreadableListKeptAside_data();
    void unreadableListKeptAside();
    void channelTheStoreLacks();
};

void TestPropertySetting::initTestCase()
{
    // When initTestCase() fails, QtTest runs none of the test functions, so no test can write into
    // a settings store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestPropertySetting::opensSilently_data()
{
    QTest::addColumn<QStringList>("stored");   // radius, alpha, zoom, saturation, contrast, brightness
    QTest::addColumn<bool>("circle");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("worked example") << QStringList{"12", "70", "0", "-20", "0", "5"} << true
                                    << QList<int>{12, 70, 0, -20, 0, 5};
    // Radius 400 is cut to 360, 99 and -70 to the two-way limits 50 and -50, and -3 to 0. Text
    // that is not a number, or is empty, shows as 0.
    QTest::newRow("out of range and not numbers") << QStringList{"400", "x", "-3", "99", "", "-70"} << false
                                                  << QList<int>{360, 0, 0, 50, 0, -50};
}

// Nothing is announced or stored, neither when built nor when the pictures come.
void TestPropertySetting::opensSilently()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, circle);
    QFETCH(QList<int>, shown);
    CameraChannelScene scene;
    PropertySettings look;
    look.radius = stored.at(0);
    look.alpha = stored.at(1);
    look.zoom = stored.at(2);
    look.saturation = stored.at(3);
    look.contrast = stored.at(4);
    look.brightness = stored.at(5);
    look.isCircle = circle;
    // Clip and mirror are both the reverse of what a new channel holds, so the checks on the
    // switches below fail if the page shows defaults instead of the stored look.
    look.isClip = false;
    look.isMirror = true;
    scene.store(look);
    // Built before the page, so anything announced from the page's constructor is counted too.
    PropertyHubSpies hub;
    auto page = openPage(scene.index);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    for (int row = 0; row < PropertySettingWidget::RowCount; ++row) {
        QCOMPARE(page->slider(Row(row))->value(), shown.at(row));
        QCOMPARE(page->valueEdit(Row(row))->text(), QString::number(shown.at(row)));
        // The store must keep its text as it was: a radius of "400" is shown as 360 but is not
        // rewritten as "360".
        QCOMPARE(storedValue(scene.look(), row), stored.at(row));
    }
    QCOMPARE(page->findChild<QCheckBox *>(QStringLiteral("circleSwitch"))->isChecked(), circle);
    // A circle leaves no corner to round, so the slider and the field of the radius are both
    // disabled while the switch is on.
    QCOMPARE(page->slider(Row::Radius)->isEnabled(), !circle);
    QCOMPARE(page->valueEdit(Row::Radius)->isEnabled(), !circle);
    QVERIFY(!page->findChild<QCheckBox *>(QStringLiteral("clipSwitch"))->isChecked());
    QVERIFY(page->findChild<VideoOperationWidget *>(QStringLiteral("operationBar"))->findChild<QPushButton *>(QStringLiteral("mirror"))->isChecked());
    // No background is stored here, so the tile for none, at position 0, must be the chosen one.
    QVERIFY(page->backgroundTiles().at(0)->isSelected());
    QCOMPARE(hub.total(), 0);
}

void TestPropertySetting::slidersAnnounceThenStore_data()
{
    // None of the values is 0, where a new channel's sliders stand. A slider set to the value it
    // already has reports no change, and nothing would be announced.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::newRow("transparency") << int(Row::Transparency) << 35;
    QTest::newRow("zoom") << int(Row::Zoom) << 100;
    QTest::newRow("saturation") << int(Row::Saturation) << -40;
    QTest::newRow("contrast") << int(Row::Contrast) << 50;
    QTest::newRow("brightness") << int(Row::Brightness) << -7;
    QTest::newRow("radius") << int(Row::Radius) << 200;
}

// The announcement comes first: the store still holds the old value then.
void TestPropertySetting::slidersAnnounceThenStore()
{
    QFETCH(int, row);
    QFETCH(int, value);
    CameraChannelScene scene;
    auto page = openPage(scene.index);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    using B = BridgeConnector;
    BridgeConnector *hub = BridgeConnector::getInstance();
    QStringList storedWhenAnnounced;
    QList<int> announced;
    // Runs inside the emission, since both ends live in one thread, so it reads the store as it is
    // at the moment of the announcement. A failed check leaves just this lambda, but the test is
    // still marked as failed.
    auto hear = [&](int s, int c, int v) {
        QCOMPARE(s, scene.index);
        QCOMPARE(c, 0);
        announced << v;
        storedWhenAnnounced << storedValue(scene.look(), row);
    };
    // Indexed by row. The first place is null because the radius signal has other arguments and is
    // connected in its own branch below.
    void (B::*const valueSignals[])(int, int, int) = {nullptr, &B::signalAlphaChanged, &B::signalZoomChanged,
                                                      &B::signalSaturationChanged, &B::signalContrastChanged,
                                                      &B::signalBrightnessChanged};
    QMetaObject::Connection wire;
    if (row == Row::Radius)
        wire = connect(hub, &B::signalChannelRadiusChanged, this,
                       [&](int s, int c, bool circle, bool clip, int v) {
                           QVERIFY(!circle);
                           QVERIFY(clip);
                           hear(s, c, v);
                       });
    else
        wire = connect(hub, valueSignals[row], this, hear);
    page->slider(Row(row))->setValue(value);
    // The lambdas refer to local variables, and the hub outlives this function. Left connected, a
    // later announcement would reach variables that are gone.
    disconnect(wire);
    // The whole list is compared, so a second announcement of the same value fails as well.
    QCOMPARE(announced, QList<int>{value});
    QCOMPARE(page->valueEdit(Row(row))->text(), QString::number(value));
    QCOMPARE(storedValue(scene.look(), row), QString::number(value));
    // The radius alone is stored before it is announced, with its shape.
    QCOMPARE(storedWhenAnnounced.first(), row == Row::Radius ? QString::number(value) : QStringLiteral("0"));
}

void TestPropertySetting::typedValues_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressReturn");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("announced");
    QTest::newRow("brightness 4, Return") << int(Row::Brightness) << "4" << true << 4 << 1;
    // After "-5" another 5 would make -55, below the limit of -50, so that key is refused and -5
    // stays.
    QTest::newRow("contrast -55 types -5") << int(Row::Contrast) << "-55" << true << -5 << 1;
    QTest::newRow("lone minus restored") << int(Row::Saturation) << "-" << false << 0 << 0;
    QTest::newRow("empty two-way restored") << int(Row::Brightness) << "" << false << 0 << 0;
    // The last digit would make 101, above 100, so the field keeps 10.
    QTest::newRow("zoom 101 types 10") << int(Row::Zoom) << "101" << false << 10 << 1;
    // A digit after a leading 0 is refused. The remaining 0 is the slider's value already, so
    // committing it announces nothing.
    QTest::newRow("transparency 05 types 0") << int(Row::Transparency) << "05" << true << 0 << 0;
    // The range starts at 0, so the minus is refused and the 1 is taken alone.
    QTest::newRow("transparency -1 types 1") << int(Row::Transparency) << "-1" << true << 1 << 1;
    QTest::newRow("empty radius restored") << int(Row::Radius) << "" << false << 0 << 0;
    // 361 is one above the largest radius, 360, so the last digit is refused and 36 is committed.
    QTest::newRow("radius 361 types 36") << int(Row::Radius) << "361" << true << 36 << 1;
}

// Return and the focus loss that follows commit once (no window manager
// here: the loss is sent); what the field
// refuses never reaches it; an empty or unfinished one shows the slider again.
void TestPropertySetting::typedValues()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, pressReturn);
    QFETCH(int, value);
    QFETCH(int, announced);
    CameraChannelScene scene;
    auto page = openPage(scene.index);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    QLineEdit *edit = page->valueEdit(Row(row));
    // The field is emptied first, or the typed text would join the 0 it shows. The keys go in one
    // at a time, so the field judges each character as it would for a user.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    // The spies are made after the typing, so they count what the commit announces.
    QSignalSpy alpha(BridgeConnector::getInstance(), &BridgeConnector::signalAlphaChanged);
    QSignalSpy zoom(BridgeConnector::getInstance(), &BridgeConnector::signalZoomChanged);
    QSignalSpy saturation(BridgeConnector::getInstance(), &BridgeConnector::signalSaturationChanged);
    QSignalSpy contrast(BridgeConnector::getInstance(), &BridgeConnector::signalContrastChanged);
    QSignalSpy brightness(BridgeConnector::getInstance(), &BridgeConnector::signalBrightnessChanged);
    QSignalSpy radius(BridgeConnector::getInstance(), &BridgeConnector::signalChannelRadiusChanged);
    if (pressReturn)
        QTest::keyClick(edit, Qt::Key_Return);
    // Return and leaving the field both commit. Sending the focus loss after Return shows that the
    // second commit does not repeat the first announcement.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &leaving);
    QCOMPARE(page->slider(Row(row))->value(), value);
    QCOMPARE(edit->text(), QString::number(value));
    // The counts of all six signals are added, so a value announced through another row's signal
    // would show up as well.
    QCOMPARE(alpha.count() + zoom.count() + saturation.count() + contrast.count() + brightness.count()
                 + radius.count(),
             announced);
}

// Drags near the middle of a two-way slider land on 0; the wheel moves no slider.
void TestPropertySetting::dragsSnapAndWheelIsIgnored()
{
    CameraChannelScene scene;
    auto page = openPage(scene.index);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    QSignalSpy brightness(BridgeConnector::getInstance(), &BridgeConnector::signalBrightnessChanged);
    QSlider *slider = page->slider(Row::Brightness);
    // Pressing the slider, moving its position and letting go imitates a drag, which setValue()
    // alone would not. The first stop at 20 makes sure there is a change to undo when 4 snaps to
    // 0.
    slider->setSliderDown(true);
    slider->setSliderPosition(20);
    slider->setSliderPosition(4);
    slider->setSliderDown(false);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(brightness.last().at(2).toInt(), 0);
    QCOMPARE(scene.look().brightness, QStringLiteral("0"));
    slider->setSliderDown(true);
    // -6 is far enough from the middle to be kept, so the snapping must end somewhere between 4
    // and 6.
    slider->setSliderPosition(-6);
    slider->setSliderDown(false);
    QCOMPARE(slider->value(), -6);

    // Made after the drags, so that only the wheel events below can raise the total.
    PropertyHubSpies hub;
    for (int row = 0; row < PropertySettingWidget::RowCount; ++row) {
        QSlider *target = page->slider(Row(row));
        const int before = target->value();
        const QPoint centre = target->rect().center();
        // An angle of 120 is one notch forward, which normally raises a slider. Sliders standing
        // at their minimum of 0 could therefore move too, and the comparison means something for
        // them.
        QWheelEvent wheel(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        QCOMPARE(target->value(), before);
    }
    QCOMPARE(hub.total(), 0);
}

void TestPropertySetting::shapeTurnsAndMirror()
{
    CameraChannelScene scene;
    auto page = openPage(scene.index);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    // Set before the spy exists, so it is not counted. The shape signals below must still carry
    // this 30, although the circle switch disables the radius.
    page->slider(Row::Radius)->setValue(30);
    QSignalSpy shape(BridgeConnector::getInstance(), &BridgeConnector::signalChannelRadiusChanged);
    page->findChild<QCheckBox *>(QStringLiteral("circleSwitch"))->click();
    QCOMPARE(shape.count(), 1);
    // The arguments are scene, channel, circle, clip and radius. The signal carries the whole
    // shape, so one switch must not lose the state of the other.
    QCOMPARE(shape.last(), (QVariantList{scene.index, 0, true, true, 30}));
    QVERIFY(!page->slider(Row::Radius)->isEnabled());
    QVERIFY(!page->valueEdit(Row::Radius)->isEnabled());
    QVERIFY(scene.look().isCircle);
    page->findChild<QCheckBox *>(QStringLiteral("clipSwitch"))->click();
    QCOMPARE(shape.last(), (QVariantList{scene.index, 0, true, false, 30}));
    QVERIFY(!scene.look().isClip);

    QSignalSpy turns(BridgeConnector::getInstance(), &BridgeConnector::signalRotate);
    QSignalSpy mirror(BridgeConnector::getInstance(), &BridgeConnector::signalMirror);
    QPushButton *anticlock = page->findChild<VideoOperationWidget *>(QStringLiteral("operationBar"))->findChild<QPushButton *>(QStringLiteral("anticlock"));
    anticlock->click();
    QCOMPARE(turns.last(), (QVariantList{scene.index, 0, -90}));
    // The signal carries the turn as a number, while the stored look keeps it as text.
    QCOMPARE(scene.look().rotate, QStringLiteral("-90"));
    page->findChild<VideoOperationWidget *>(QStringLiteral("operationBar"))->findChild<QPushButton *>(QStringLiteral("mirror"))->click();
    QCOMPARE(mirror.last(), (QVariantList{scene.index, 0, true}));
    QVERIFY(scene.look().isMirror);
}

// A stored picture is found ignoring case; choosing the chosen one again sends nothing.
void TestPropertySetting::choosingBackgrounds()
{
    PictureFolders folders;
    const QStringList pictures = folders.userPictures(2);
    folders.builtins(1);
    CameraChannelScene scene;
    PropertySettings look;
    // In capitals the path no longer equals the listed one, so the tile is found only if the
    // comparison ignores case.
    look.backgroundPic = pictures.at(1).toUpper();
    scene.store(look);
    auto page = openPage(scene.index);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    const CameraSetTileGrid &tiles = page->backgroundTiles();
    // Four fixed tiles come first: none, upload, blur and transparent. The user's pictures start
    // at 4 and the shipped ones follow, so tile 5 is the second user picture and tile 6 the
    // shipped one.
    QCOMPARE(tiles.count(), 4 + 2 + 1);
    QVERIFY(tiles.at(5)->isSelected());
    QVERIFY(!tiles.at(0)->isSelected());

    PropertyHubSpies hub;
    QSignalSpy blur(BridgeConnector::getInstance(), &BridgeConnector::signalBlurBackground);
    QSignalSpy transparent(BridgeConnector::getInstance(), &BridgeConnector::signalTransparentBackground);
    QSignalSpy picture(BridgeConnector::getInstance(), &BridgeConnector::signalVirtualBackImageChanged);
    pressTile(tiles.at(5));
    QCOMPARE(hub.total(), 0);
    pressTile(tiles.at(2));
    QCOMPARE(blur.count(), 1);
    QCOMPARE(scene.look().backgroundPic, QStringLiteral("blur"));
    QVERIFY(!tiles.at(5)->isSelected());
    pressTile(tiles.at(3));
    QCOMPARE(transparent.count(), 1);
    QCOMPARE(scene.look().backgroundPic, QStringLiteral("transparent"));
    pressTile(tiles.at(6));
    QCOMPARE(picture.last(), (QVariantList{scene.index, 0, folders.app + QStringLiteral("/virtualbackground/vb0.png")}));
    QCOMPARE(scene.look().backgroundPic, folders.app + QStringLiteral("/virtualbackground/vb0.png"));
    pressTile(tiles.at(0));
    // Choosing none has no signal of its own: the picture signal goes out with an empty path, and
    // the store is emptied as well.
    QCOMPARE(picture.last(), (QVariantList{scene.index, 0, QString()}));
    QCOMPARE(scene.look().backgroundPic, QString());
    QVERIFY(tiles.at(0)->isSelected());
    // Blur, transparent, the shipped picture and none give one announcement each, so no choice was
    // announced twice or through a second signal.
    QCOMPARE(hub.total(), 4);

    // A stored picture that is no longer listed shows as none, but opening the page must not erase
    // its path from the store.
    look.backgroundPic = folders.user + QStringLiteral("/no-longer-listed.png");
    scene.store(look);
    auto second = openPage(scene.index);
    QTRY_VERIFY_WITH_TIMEOUT(second->isLoaded(), 10000);
    QVERIFY(second->backgroundTiles().at(0)->isSelected());
    QCOMPARE(scene.look().backgroundPic, look.backgroundPic);
}

void TestPropertySetting::uploads_data()
{
    QTest::addColumn<int>("users");
    QTest::addColumn<QStringList>("files");   // "<size>" for a PNG of that size, "text.png", "png.jpg"
    QTest::addColumn<int>("copied");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<bool>("uploadEnabled");
    const QString limit = QString::number(CameraSetBackgroundStore::kMaxUserPictureBytes);
    const QString over = QString::number(CameraSetBackgroundStore::kMaxUserPictureBytes + 1);
    // A user may have 20 pictures. With 18 there, two of the three files fit, the third brings one
    // notice, and the upload tile is then disabled.
    QTest::newRow("18 and three") << 18 << QStringList{"900", "900", "900"} << 2 << QStringList{"maximum limit"}
                                  << false;
    // A file of exactly the limit is copied; one byte more is refused with a notice, and the
    // refusal does not stop the rest of the run.
    QTest::newRow("at the limit and one more") << 0 << QStringList{limit, over} << 1 << QStringList{"larger than 5M"}
                                               << true;
    QTest::newRow("not a picture") << 3 << QStringList{"text.png"} << 0 << QStringList{"not a picture"} << true;
    // The content decides the type: PNG data under a .jpg name is accepted, and its copy gets a
    // .png name.
    QTest::newRow("named by what it is") << 0 << QStringList{"png.jpg"} << 1 << QStringList{} << true;
    QTest::newRow("cancelled") << 2 << QStringList{} << 0 << QStringList{} << true;
}

// The file dialog flag goes up and down around every run; new pictures come
// first, newest first, and the list is rewritten.
void TestPropertySetting::uploads()
{
    QFETCH(int, users);
    QFETCH(QStringList, files);
    QFETCH(int, copied);
    QFETCH(QStringList, notices);
    QFETCH(bool, uploadEnabled);
    PictureFolders folders;
    const QStringList listed = folders.userPictures(users);
    QTemporaryDir sources;
    QStringList chosen;
    for (int i = 0; i < files.size(); ++i) {
        // The number in front keeps names apart when the same size is asked for several times, as
        // with the three files of "900".
        const QString path = sources.filePath(QStringLiteral("pick%1-").arg(i) + files.at(i));
        if (files.at(i) == QLatin1String("text.png")) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("no picture here\n");
        } else if (files.at(i) == QLatin1String("png.jpg")) {
            QVERIFY(!sizedPicture(path, 2000).isEmpty());
        } else {
            // Sized files get .png added to their name, so they join the chosen list here and skip
            // the plain path appended below.
            QVERIFY(!sizedPicture(path + QStringLiteral(".png"), files.at(i).toLongLong()).isEmpty());
            chosen << path + QStringLiteral(".png");
            continue;
        }
        chosen << path;
    }
    CameraChannelScene scene;
    auto page = openPage(scene.index);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    QStringList shown;
    // Notices are collected instead of shown, and the chooser answers at once. A real dialog would
    // wait for a user and hold up the test.
    page->setNoticeHook([&](QWidget *, const QString &notice) { shown << notice; });
    page->setFilesChooser([chosen](QWidget *) { return chosen; });
    QSignalSpy flag(page.get(), &PropertySettingWidget::signalFocusOnFileDialog);
    pressTile(page->backgroundTiles().at(1));
    // The count is already 2 when the click returns, so the whole upload runs inside the click and
    // nothing below has to wait for it.
    QCOMPARE(flag.count(), 2);
    QCOMPARE(flag.at(0).at(0).toBool(), true);
    QCOMPARE(flag.at(1).at(0).toBool(), false);
    QCOMPARE(shown.size(), notices.size());
    for (int i = 0; i < notices.size(); ++i)
        QVERIFY2(shown.at(i).contains(notices.at(i)), qPrintable(shown.at(i)));

    // Sorted by name, the copies come in the order they were made, which the reversed index below
    // relies on.
    const QStringList made = QDir(folders.user).entryList({QStringLiteral("userImage2*-*")}, QDir::Files, QDir::Name);
    for (const QString &name : made)
        folders.files.take(folders.user + QLatin1Char('/') + name);
    QCOMPARE(made.size(), copied);
    if (files == QStringList{"png.jpg"})
        QVERIFY(made.first().endsWith(QLatin1String("0.png")));
    QSettings list(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
    // After a cancelled dialog the list must still hold the count it had before. There are no
    // copies or new entries to compare, so the test ends here.
    if (files.isEmpty()) {
        QCOMPARE(list.value(QStringLiteral("userbackground/usercount")).toInt(), users);
        return;
    }
    QCOMPARE(list.value(QStringLiteral("userbackground/usercount")).toString(), QString::number(users + copied));
    const CameraSetTileGrid &tiles = page->backgroundTiles();
    // The last chosen file that was copied is first, the older pictures follow.
    for (int i = 0; i < copied; ++i) {
        // With two copies, tile 4 must show made.at(1), the newer one, and tile 5 made.at(0). The
        // saved list has to have the same order.
        const QString expected = folders.user + QLatin1Char('/') + made.at(copied - 1 - i);
        QCOMPARE(tiles.at(4 + i)->imagePath(), expected);
        QCOMPARE(list.value(QStringLiteral("userbackground/image%1").arg(i)).toString(), expected);
    }
    if (users > 0)
        QCOMPARE(tiles.at(4 + copied)->imagePath(), listed.first());
    QCOMPARE(tiles.at(1)->isEnabled(), uploadEnabled);
    // Uploading only adds tiles; it does not choose a picture for the channel.
    QCOMPARE(scene.look().backgroundPic, QString());
}

void TestPropertySetting::deletions_data()
{
    QTest::addColumn<int>("users");
    QTest::addColumn<int>("chosen");    // tile position chosen first
    QTest::addColumn<int>("deleted");   // tile position deleted
    QTest::addColumn<bool>("toNone");
    QTest::addColumn<bool>("fromMenu");   // "Delete" of the more-operations pop-up
    QTest::newRow("the chosen picture") << 3 << 5 << 5 << true << false;
    QTest::newRow("the chosen picture, from its menu") << 3 << 5 << 5 << true << true;
    QTest::newRow("another picture") << 3 << 5 << 4 << false << false;
    QTest::newRow("the only picture") << 1 << 2 << 4 << false << false;
    // With 20 pictures the upload tile starts disabled, so this row also shows that a deletion
    // enables it again.
    QTest::newRow("one of twenty") << 20 << 0 << 10 << false << false;
    // The single user picture is tile 4, which makes tile 5 a shipped one. Asking to delete it
    // must change nothing.
    QTest::newRow("a shipped picture") << 1 << 0 << 5 << false << false;
}

// The copy goes with its tile; the tiles behind move up; the list follows.
void TestPropertySetting::deletions()
{
    QFETCH(int, users);
    QFETCH(int, chosen);
    QFETCH(int, deleted);
    QFETCH(bool, toNone);
    QFETCH(bool, fromMenu);
    PictureFolders folders;
    const QStringList pictures = folders.userPictures(users);
    folders.builtins(1);
    CameraChannelScene scene;
    auto page = openPage(scene.index);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    const CameraSetTileGrid &tiles = page->backgroundTiles();
    QCOMPARE(tiles.at(1)->isEnabled(), users < 20);
    // Tile 0 is chosen already when a page opens on a new channel, so a 0 here needs no click.
    if (chosen > 0)
        pressTile(tiles.at(chosen));
    const QString background = scene.look().backgroundPic;
    // Made after the click that chooses a tile, so it counts only what the deletion announces.
    QSignalSpy picture(BridgeConnector::getInstance(), &BridgeConnector::signalVirtualBackImageChanged);
    const int before = tiles.count();
    // User pictures take positions 4 to 3 + users. For three of them that is 4 to 6; for one,
    // position 5 is already outside.
    const bool userTile = deleted >= 4 && deleted < 4 + users;
    if (fromMenu) {
        // The tile's signal is sent by hand, with its position, as if its menu button had been
        // pressed. The page then opens the pop-up, which is looked up among its children and
        // awaited before the click.
        emit tiles.at(deleted)->signalShowMore(deleted, QPoint());
        auto *menu = page->findChild<MoreOperationWindow *>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu->operation(SingleOperationWidget::ScriptDelete), Qt::LeftButton);
    } else {
        emit tiles.at(deleted)->signalDeleteItem(deleted);
    }
    if (!userTile) {
        QCOMPARE(tiles.count(), before);
        return;
    }
    QCOMPARE(tiles.count(), before - 1);
    QVERIFY(!QFile::exists(pictures.at(deleted - 4)));
    QStringList remaining = pictures;
    // Tile positions are 4 ahead of picture positions: deleting tile 5 removes picture 1, and
    // picture 2 must then show on tile 5.
    remaining.removeAt(deleted - 4);
    for (int i = 0; i < remaining.size(); ++i)
        QCOMPARE(tiles.at(4 + i)->imagePath(), remaining.at(i));
    QSettings list(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
    QCOMPARE(list.value(QStringLiteral("userbackground/usercount")).toString(), QString::number(users - 1));
    // Read before beginGroup(), because childGroups() and childKeys() answer for the current
    // group. With three users the keys left are image0, image1 and usercount, which makes three.
    QCOMPARE(list.childGroups(), QStringList{"userbackground"});
    list.beginGroup(QStringLiteral("userbackground"));
    QCOMPARE(list.childKeys().size(), users);   // the images and the count
    QVERIFY(tiles.at(1)->isEnabled());
    // Deleting the chosen picture falls back to none, announced once with an empty path. Deleting
    // another one leaves both the announcements and the stored choice alone.
    if (toNone) {
        QCOMPARE(picture.count(), 1);
        QCOMPARE(picture.last().at(2).toString(), QString());
        QCOMPARE(scene.look().backgroundPic, QString());
        QVERIFY(tiles.at(0)->isSelected());
    } else {
        QCOMPARE(picture.count(), 0);
        QCOMPARE(scene.look().backgroundPic, background);
    }
}

// Another program's list: a count far too large, entries empty, elsewhere,
// missing, not pictures, or leading out through a link. Only the user's own
// pictures are shown, nothing else is deleted, and the next write drops the rest.
void TestPropertySetting::foreignList()
{
    PictureFolders folders;
    const QStringList inside = folders.userPictures(2);
    QTemporaryDir elsewhere;
    // A real picture, so its place outside the user's folder is the one reason to refuse it.
    // notes.png is the reverse case: the right place and name, but not a picture.
    const QString outside = folders.picture(elsewhere.filePath(QStringLiteral("outside.png")));
    const QString text = folders.user + QStringLiteral("/notes.png");
    QFile notes(text);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    folders.files.take(text);
    const QString link = folders.user + QStringLiteral("/link.png");
    QVERIFY(QFile::link(outside, link));
    folders.files.take(link);
    {
        // The inner block ends the life of this QSettings, which writes the file, before the store
        // reads it.
        QSettings list(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
        list.setValue(QStringLiteral("userbackground/image0"), inside.at(0));
        list.setValue(QStringLiteral("userbackground/image1"), QString());
        list.setValue(QStringLiteral("userbackground/image2"), outside);
        list.setValue(QStringLiteral("userbackground/image3"), folders.user + QStringLiteral("/gone.png"));
        list.setValue(QStringLiteral("userbackground/image4"), text);
        list.setValue(QStringLiteral("userbackground/image5"), link);
        list.setValue(QStringLiteral("userbackground/image6"), inside.at(1));
        // Repeats the picture of image6 far behind a gap in the numbers. The expected list holds
        // that picture once.
        list.setValue(QStringLiteral("userbackground/image25"), inside.at(1));
        // The largest 32-bit int. A reader that trusted the count would go on asking for entries
        // long after the real ones had ended.
        list.setValue(QStringLiteral("userbackground/usercount"), QStringLiteral("2147483647"));
    }
    CameraSetBackgroundStore store;
    // The store is given the parent of the user's folder, not the folder itself.
    store.openUserFolder(QFileInfo(folders.user).path(), QCoreApplication::applicationDirPath());
    store.loadUserBackgrounds();
    QCOMPARE(store.userBackgrounds(), inside);
    QCOMPARE(store.userBackgroundCount(), 2);
    store.saveUserBackgrounds();
    {
        QSettings written(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
        written.beginGroup(QStringLiteral("userbackground"));
        // Saving numbers the entries afresh: what was image6 becomes image1, and the refused
        // entries and the false count are gone.
        QCOMPARE(written.childKeys(), (QStringList{"image0", "image1", "usercount"}));
        QCOMPARE(written.value(QStringLiteral("image1")).toString(), inside.at(1));
        QCOMPARE(written.value(QStringLiteral("usercount")).toString(), QStringLiteral("2"));
    }
    // The higher position goes first, since removing 0 would move the other picture down to 0.
    store.removeUserBackground(1);
    store.removeUserBackground(0);
    store.saveUserBackgrounds();
    // For the link, exists() looks at its target, so this also fails if the picture outside was
    // deleted through it.
    for (const QString &kept : {outside, text, link})
        QVERIFY2(QFileInfo(kept).exists(), qPrintable(kept));
    QSettings list(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
    list.beginGroup(QStringLiteral("userbackground"));
    QCOMPARE(list.childKeys(), QStringList{"usercount"});
    QCOMPARE(list.value(QStringLiteral("usercount")).toString(), QStringLiteral("0"));
}

void TestPropertySetting::unreadableListKeptAside_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("too long to be ours") << false;
    QTest::newRow("a link elsewhere") << true;
}

// Such a list is moved aside, neither replaced nor followed, before a new one is written.
void TestPropertySetting::unreadableListKeptAside()
{
    QFETCH(bool, link);
    PictureFolders folders;
    const QString path = folders.user + QStringLiteral("/background.ini");
    // No pictures are made in this test, so the folder is created here before a list can be placed
    // in it.
    QDir().mkpath(folders.user);
    QTemporaryDir elsewhere;
    const QString target = link ? elsewhere.filePath(QStringLiteral("other.ini")) : path;
    {
        QFile list(target);
        QVERIFY(list.open(QIODevice::WriteOnly));
        // One byte above the limit is enough to refuse a plain file. The linked file has just 100
        // bytes, so its length cannot be the reason it is refused.
        QVERIFY(list.resize(link ? 100 : CameraSetBackgroundStore::kMaxListBytes + 1));
    }
    if (link)
        QVERIFY(QFile::link(target, path));
    CameraSetBackgroundStore store;
    store.openUserFolder(QFileInfo(folders.user).path(), QCoreApplication::applicationDirPath());
    store.loadUserBackgrounds();
    QVERIFY(store.userBackgrounds().isEmpty());
    const QStringList aside =
        QDir(folders.user).entryList({QStringLiteral("background.ini.broken-*")}, QDir::System | QDir::Files);
    QCOMPARE(aside.size(), 1);
    const QString kept = folders.user + QLatin1Char('/') + aside.first();
    folders.files.take(kept);
    // The size is taken through a link, so in the link row this 100 is that of the file elsewhere:
    // the link itself was moved and its target left as it was.
    QCOMPARE(QFileInfo(kept).size(), link ? 100 : CameraSetBackgroundStore::kMaxListBytes + 1);
    store.saveUserBackgrounds();
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(QFileInfo(path).size() < 1000);
    // In the link row the other file must still have its 100 bytes, so the save did not write
    // through the link. In the other row target and path are the same file, and the comparison
    // holds by itself.
    QCOMPARE(QFileInfo(target).size(), link ? 100 : QFileInfo(path).size());
}

// Defaults shown, nothing to edit, nothing stored or announced.
void TestPropertySetting::channelTheStoreLacks()
{
    CameraChannelScene scene;
    PropertyHubSpies hub;
    // The scene has channel 0 alone, so channel 3 is missing from a scene that exists, while the
    // second pair names a scene that does not.
    for (const QPair<int, int> &indexes : {qMakePair(scene.index, 3), qMakePair(scene.index + 50, 0)}) {
        auto page = openPage(indexes.first, indexes.second);
        QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
        for (int row = 0; row < PropertySettingWidget::RowCount; ++row)
            QCOMPARE(page->slider(Row(row))->value(), 0);
        QVERIFY(page->findChild<QCheckBox *>(QStringLiteral("clipSwitch"))->isChecked());
        QVERIFY(!page->slider(Row::Zoom)->isEnabled());
        // A press on the blur tile must have no effect here. The checks after the loop look for an
        // announcement, and for a change to the real channel 0.
        pressTile(page->backgroundTiles().at(2));
    }
    QCOMPARE(hub.total(), 0);
    QCOMPARE(scene.look().backgroundPic, QString());
}

OCUVI_TEST_CLASS(TestPropertySetting)
#include "tst_propertysetting.moc"
