// The earlier interface's source windows over the older store: the camera
// source window (kinds, refusals as tips, saving web cameras, what it
// reports) and the audio and video settings window (speeds, volume, names,
// captions).
#include "studiodesk/BridgeConnector.h"
#include "MessageCapture.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "VyoSettings.h"
#include "VyoSyntheticCamera.h"
#include "studiodesk/channelmanager/OperateCameraSourceWindow.h"
#include "studiodesk/filetransfermanager/AVSettingWindow.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "vyocommonlib/widgets/customcombox.h"

#include "AnnouncedCameras.h"
#include "OlderSceneFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace {

// Saved web cameras while the holder lives: "Door" (cam-a) and "Yard"
// (cam-b), then fillers up to count; every saved camera goes at the end.
class SavedWebCameras
{
public:
    explicit SavedWebCameras(int count = 2)
    {
        SettingsDataManager *settings = SettingsDataManager::Instance();
        settings->addWebcamItem({QStringLiteral("cam-a"), QStringLiteral("Door"), QStringLiteral("rtsp://10.0.0.1/a")});
        settings->addWebcamItem({QStringLiteral("cam-b"), QStringLiteral("Yard"), QStringLiteral("rtsp://10.0.0.2/b")});
        for (int i = 2; i < count; ++i)
            settings->addWebcamItem({QStringLiteral("cam-%1").arg(i), QStringLiteral("Filler %1").arg(i),
                                     QStringLiteral("rtsp://10.0.1.%1/f").arg(i)});
    }
    ~SavedWebCameras()
    {
        for (const WebCamItemDataInfo &camera : SettingsDataManager::Instance()->getWebcamList())
            SettingsDataManager::Instance()->deleteWebcamItem(camera.id);
    }
    static WebCamItemDataInfo named(const QString &name)
    {
        for (const WebCamItemDataInfo &camera : SettingsDataManager::Instance()->getWebcamList()) {
            if (camera.name == name)
                return camera;
        }
        return {};
    }
};

SourceInfo cameraSource(int type, const QString &key, const QString &name, const QString &id)
{
    SourceInfo source;
    source.type = type;
    source.fullName = key;
    source.name = name;
    source.sourceId = id;
    return source;
}

// Channel 0 shows: 0 the local "Desk" (cam-1), 1 the web "Door" (cam-a),
// 2 the local "Old" whose device is gone, 3 a picture.
void fillCameraArea(int scene)
{
    olderStore()->addSource(scene, 0, cameraSource(SourceType::LocalCamera, QStringLiteral("synthetic:cam-1"),
                                                   QStringLiteral("Desk"), QStringLiteral("src-desk")));
    olderStore()->addSource(scene, 0, cameraSource(SourceType::NetworkCamera, QStringLiteral("cam-a"),
                                                   QStringLiteral("Door"), QStringLiteral("src-door")));
    olderStore()->addSource(scene, 0, cameraSource(SourceType::LocalCamera, QStringLiteral("synthetic:gone"),
                                                   QStringLiteral("Old"), QStringLiteral("src-old")));
    olderStore()->addSource(scene, 0, cameraSource(SourceType::Picture, QStringLiteral("/tmp/p.png"),
                                                   QStringLiteral("Picture"), QStringLiteral("src-pic")));
}

template <typename T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

QString shownTip()
{
    QCustomToolTip *tip = QCustomToolTip::instance();
    if (!tip->isVisible())
        return QString();
    QLabel *label = tip->findChild<QLabel *>();
    return label ? label->text() : QString();
}

QString described(const QSignalSpy &added, const QSignalSpy &updated)
{
    QStringList parts;
    for (const QList<QVariant> &call : added)
        parts << QStringLiteral("add %1 %2 %3").arg(call.at(0).toInt()).arg(call.at(1).toString(),
                                                                           call.at(2).toString());
    for (const QList<QVariant> &call : updated)
        parts << QStringLiteral("update %1 %2 %3 %4 %5")
                     .arg(call.at(0).toInt())
                     .arg(call.at(1).toInt())
                     .arg(call.at(2).toString(), call.at(3).toString())
                     .arg(call.at(4).toInt());
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char(';'));
}

void focusOut(QWidget *widget)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(widget, &out);
}

void chooseWebCamera(QWidget *window, int index)
{
    auto *box = child<customcombox>(window, "webCameraBox");
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

class TestOlderSourceWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cameraConfirms_data();
    void cameraConfirms();
    void cameraTypeEntries_data();
    void cameraTypeEntries();
    void cameraOpensOnItsSource_data();
    void cameraOpensOnItsSource();
    void cameraNames();
    void cameraAddressesStayPrivate();
    void mediaSpeeds_data();
    void mediaSpeeds();
    void mediaVolume();
    void mediaVolumeValidator_data();
    void mediaVolumeValidator();
    void mediaNamesAndCaptions_data();
    void mediaNamesAndCaptions();
};

void TestOlderSourceWindows::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestOlderSourceWindows::cameraConfirms_data()
{
    QTest::addColumn<int>("source");   // -1 adds
    QTest::addColumn<int>("type");     // -1 keeps the page it opened on
    QTest::addColumn<int>("choice");   // -1 keeps the box's entry
    QTest::addColumn<QString>("name"); // null keeps the field
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("yardUrl"); // cam-b's saved address afterwards
    QTest::addColumn<QString>("trigger"); // the hub's URL change, or "-"
    QTest::addColumn<QString>("alsoShown"); // one more camera key the area shows
    const QString none;
    const QString yard = QStringLiteral("rtsp://10.0.0.2/b");
    const QString dash = QStringLiteral("-");
    QTest::newRow("local add") << -1 << 0 << 2 << none << none << "" << "add 1 Camera 2 synthetic:cam-2" << yard << dash << "";
    QTest::newRow("local add, shown already") << -1 << 0 << 1 << none << none << "camera can not be duplicate" << ""
                                              << yard << dash << "";
    QTest::newRow("local add, none") << -1 << 0 << 0 << none << none << "The camera cannot be empty" << "" << yard
                                     << dash << "";
    QTest::newRow("local add, blank name") << -1 << 0 << 2 << "   " << none << "The camera name cannot be empty" << ""
                                           << yard << dash << "";
    QTest::newRow("local edit, no change") << 0 << -1 << -1 << none << none << "" << "none" << yard << dash << "";
    QTest::newRow("local edit, rename") << 0 << -1 << -1 << " Desk 2 " << none << ""
                                        << "update 0 1 Desk 2 synthetic:cam-1 0" << yard << dash << "";
    QTest::newRow("local edit, other device") << 0 << -1 << 2 << none << none << ""
                                              << "update 0 1 Camera 2 synthetic:cam-2 2" << yard << dash << "";
    QTest::newRow("local edit, device gone") << 2 << -1 << -1 << none << none << "The camera cannot be empty" << ""
                                             << yard << dash << "";
    QTest::newRow("local edit, web source's camera") << 1 << 0 << 1 << none << none << "camera can not be duplicate"
                                                     << "" << yard << dash << "";
    QTest::newRow("web add") << -1 << 1 << 2 << none << none << "" << "add 2 Yard cam-b" << yard << dash << "";
    QTest::newRow("web add, shown already") << -1 << 1 << 1 << none << none << "camera can not be duplicate" << ""
                                            << yard << dash << "";
    QTest::newRow("web add, shown in another case") << -1 << 1 << 2 << none << none << "camera can not be duplicate"
                                                    << "" << yard << dash << "CAM-B";
    QTest::newRow("web add, none") << -1 << 1 << 0 << none << none << "The camera can not be none" << "" << yard
                                   << dash << "";
    QTest::newRow("web add, blank URL") << -1 << 1 << 2 << none << "  " << "The URL cannot be empty" << "" << yard
                                        << dash << "";
    QTest::newRow("web add, another's URL in another case")
        << -1 << 1 << 2 << none << " RTSP://10.0.0.1/A " << "The URL cannot be repeated" << "" << yard << dash << "";
    QTest::newRow("web add, own URL in another case") << -1 << 1 << 2 << none << " rtsp://10.0.0.2/B " << ""
                                                      << "add 2 Yard cam-b" << "rtsp://10.0.0.2/B" << "" << "";
    QTest::newRow("web edit, no change") << 1 << -1 << -1 << none << none << "" << "none" << yard << dash << "";
    QTest::newRow("web edit, other camera") << 1 << -1 << 2 << none << none << "" << "update 1 2 Yard cam-b 2" << yard
                                            << dash << "";
    QTest::newRow("web edit, URL changed") << 1 << -1 << 2 << none << "rtsp://10.0.0.3/b" << ""
                                           << "update 1 2 Yard cam-b 1" << "rtsp://10.0.0.3/b" << "src-door" << "";
    QTest::newRow("new web camera add") << -1 << 2 << -1 << " Gate " << " rtsp://10.0.0.9/g " << ""
                                        << "add 2 Gate <new>" << yard << dash << "";
    QTest::newRow("new web camera in an edit") << 0 << 2 << -1 << "Gate" << "rtsp://10.0.0.9/g" << ""
                                               << "update 0 2 Gate <new> 2" << yard << dash << "";
    QTest::newRow("new web camera, repeated URL") << -1 << 2 << -1 << "Gate" << "RTSP://10.0.0.2/B"
                                                  << "The URL cannot be repeated" << "" << yard << dash << "";
    QTest::newRow("new web camera, blank name") << -1 << 2 << -1 << " " << "rtsp://10.0.0.9/g"
                                                << "The camera name cannot be empty" << "" << yard << dash << "";
    QTest::newRow("new web camera, blank URL") << -1 << 2 << -1 << "Gate" << "" << "The URL cannot be empty" << ""
                                               << yard << dash << "";
}

// A refusal shows its tip, reports and saves nothing and keeps the window
// open; an accepted confirm reports once and closes.
void TestOlderSourceWindows::cameraConfirms()
{
    QFETCH(int, source);
    QFETCH(int, type);
    QFETCH(int, choice);
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(QString, tip);
    QFETCH(QString, reported);
    QFETCH(QString, yardUrl);
    QFETCH(QString, trigger);
    QFETCH(QString, alsoShown);
    AnnouncedCameras cameras({QStringLiteral("synthetic:cam-1"), QStringLiteral("synthetic:cam-2")});
    SavedWebCameras saved;
    OlderScene scene(1);
    QVERIFY(scene.index >= 0);
    fillCameraArea(scene.index);
    if (!alsoShown.isEmpty())
        olderStore()->addSource(scene.index, 0, cameraSource(SourceType::NetworkCamera, alsoShown, alsoShown, alsoShown));
    auto *window = source < 0 ? new OperateCameraSourceWindow(scene.index, 0)
                              : new OperateCameraSourceWindow(OperateCameraSourceWindow::EditCamera, scene.index, 0,
                                                              source);
    WindowGuard guard{window};
    window->show();
    QSignalSpy added(window, &OperateCameraSourceWindow::signalAddCamera);
    QSignalSpy updated(window, &OperateCameraSourceWindow::signalUpdateCamera);
    QSignalSpy urlChanged(BridgeConnector::getInstance(), &BridgeConnector::signalWebCameraUrlChanged);
    if (type >= 0)
        child<customcombox>(window, "typeBox")->setCurrentIndex(type);
    const int shownType = child<customcombox>(window, "typeBox")->currentIndex();
    if (choice >= 0 && shownType == 0)
        child<customcombox>(window, "deviceBox")->setCurrentIndex(choice);
    else if (choice >= 0)
        chooseWebCamera(window, choice);
    QLineEdit *nameField = child<QLineEdit>(window, shownType == 2 ? "newCameraNameEdit" : "cameraNameEdit");
    QLineEdit *urlField = child<QLineEdit>(window, shownType == 2 ? "newCameraUrlEdit" : "websiteEdit");
    if (!name.isNull())
        nameField->setText(name);
    if (!url.isNull())
        urlField->setText(url);
    const int savedBefore = SettingsDataManager::Instance()->getWebcamList().size();
    QCustomToolTip::hideText();
    child<QPushButton>(window, "okButton")->click();

    QCOMPARE(shownTip(), tip);
    if (!tip.isEmpty()) {
        QVERIFY(window->isVisible());
        QCOMPARE(added.count() + updated.count(), 0);
        QCOMPARE(SettingsDataManager::Instance()->getWebcamList().size(), savedBefore);
        return;
    }
    const WebCamItemDataInfo gate = SavedWebCameras::named(QStringLiteral("Gate"));
    if (reported.contains(QLatin1String("<new>"))) {
        QCOMPARE(gate.id.size(), 38);
        QCOMPARE(gate.url, QStringLiteral("rtsp://10.0.0.9/g"));
        reported.replace(QLatin1String("<new>"), gate.id);
    } else {
        QVERIFY(gate.id.isEmpty());
    }
    QCOMPARE(described(added, updated), reported);
    QCOMPARE(SavedWebCameras::named(QStringLiteral("Yard")).url, yardUrl);
    QCOMPARE(urlChanged.count(), trigger == QLatin1String("-") ? 0 : 1);
    if (trigger != QLatin1String("-"))
        QCOMPARE(urlChanged.at(0), (QList<QVariant>{trigger, QStringLiteral("cam-b")}));
    QTRY_VERIFY(guard.window.isNull());
}

void TestOlderSourceWindows::cameraTypeEntries_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("entries");
    QTest::newRow("9 saved") << 9 << 3;
    QTest::newRow("10 saved") << 10 << 2;
    QTest::newRow("11 saved") << 11 << 2;
}

void TestOlderSourceWindows::cameraTypeEntries()
{
    QFETCH(int, saved);
    QFETCH(int, entries);
    SavedWebCameras cameras(saved);
    OperateCameraSourceWindow window(0, 0);
    QCOMPARE(child<customcombox>(&window, "typeBox")->count(), entries);
    child<customcombox>(&window, "typeBox")->setCurrentIndex(1);
    QCOMPARE(child<customcombox>(&window, "webCameraBox")->count(), saved + 1);
}

void TestOlderSourceWindows::cameraOpensOnItsSource_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("shown");
    QTest::newRow("local") << 0 << 0 << "localCameraPage" << 1 << "Desk";
    QTest::newRow("web") << 1 << 1 << "webCameraPage" << 1 << "rtsp://10.0.0.1/a";
    QTest::newRow("device gone") << 2 << 0 << "localCameraPage" << 0 << "";
    QTest::newRow("no camera") << 3 << 0 << "localCameraPage" << -1 << "";
    QTest::newRow("index the store lacks") << 9 << 0 << "localCameraPage" << -1 << "";
}

// An edit opens on its source's kind and camera and emits nothing.
void TestOlderSourceWindows::cameraOpensOnItsSource()
{
    QFETCH(int, source);
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(int, choice);
    QFETCH(QString, shown);
    AnnouncedCameras cameras({QStringLiteral("synthetic:cam-1"), QStringLiteral("synthetic:cam-2")});
    SavedWebCameras saved;
    OlderScene scene(1);
    fillCameraArea(scene.index);
    OperateCameraSourceWindow window(OperateCameraSourceWindow::EditCamera, scene.index, 0, source);
    window.show();
    QCOMPARE(child<customcombox>(&window, "typeBox")->currentIndex(), type);
    QVERIFY(child<QWidget>(&window, page.toLatin1().constData())->isVisible());
    const bool local = type == 0;
    QCOMPARE(child<customcombox>(&window, local ? "deviceBox" : "webCameraBox")->currentIndex(), choice);
    QCOMPARE(child<QLineEdit>(&window, local ? "cameraNameEdit" : "websiteEdit")->text(), shown);
    QCOMPARE(window.findChildren<QLabel *>().first()->text(), QStringLiteral("Edit Camera"));
}

// The pattern limits typing only; an emptied name comes back on leaving.
void TestOlderSourceWindows::cameraNames()
{
    VyoSyntheticCamera::announce("synthetic:cam-h", QStringLiteral("Cam (HD)"));
    OlderScene scene(1);
    auto *window = new OperateCameraSourceWindow(scene.index, 0);
    WindowGuard guard{window};
    QLineEdit *field = child<QLineEdit>(window, "cameraNameEdit");
    QTest::keyClicks(field, QString(48, QLatin1Char('a')) + QStringLiteral("b"));
    QCOMPARE(field->text(), QString(48, QLatin1Char('a')));
    field->clear();
    const QChar ideograph(0x4E2D);
    QTest::keyClicks(field, QStringLiteral("Cam (2) "));
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(ideograph));
    QApplication::sendEvent(field, &typed);
    QCOMPARE(field->text(), QStringLiteral("Cam 2 ") + ideograph);

    auto *devices = child<customcombox>(window, "deviceBox");
    devices->setCurrentIndex(devices->findText(QStringLiteral("Cam (HD)")));
    QCOMPARE(field->text(), QStringLiteral("Cam (HD)"));
    for (int leaving = 0; leaving < 2; ++leaving) {
        field->clear();
        focusOut(field);
        QCOMPARE(field->text(), QStringLiteral("Cam (HD)"));
    }

    QSignalSpy added(window, &OperateCameraSourceWindow::signalAddCamera);
    QSignalSpy updated(window, &OperateCameraSourceWindow::signalUpdateCamera);
    child<QPushButton>(window, "okButton")->click();
    VyoSyntheticCamera::withdraw("synthetic:cam-h");
    QCOMPARE(described(added, updated), QStringLiteral("add 1 Cam (HD) synthetic:cam-h"));
}

// A saved address with user and password is shown in its own field only:
// never logged, never in a tip, and the settings file holds it without them.
void TestOlderSourceWindows::cameraAddressesStayPrivate()
{
    const QString secret = QStringLiteral("rtsp://admin:s3cret@10.0.0.7/live");
    SettingsDataManager::Instance()->setWebCamAddressKeeping(WebCamSourceManager::settingsAddressKeeping());
    SavedWebCameras saved;
    OlderScene scene(1);
    fillCameraArea(scene.index);
    MessageCapture log;
    auto *window = new OperateCameraSourceWindow(OperateCameraSourceWindow::EditCamera, scene.index, 0, 1);
    WindowGuard guard{window};
    window->show();
    QSignalSpy updated(window, &OperateCameraSourceWindow::signalUpdateCamera);
    child<QLineEdit>(window, "websiteEdit")->setText(QStringLiteral("RTSP://10.0.0.2/B"));
    child<QPushButton>(window, "okButton")->click();
    QCOMPARE(shownTip(), QStringLiteral("The URL cannot be repeated"));
    child<QLineEdit>(window, "websiteEdit")->setText(secret);
    child<QPushButton>(window, "okButton")->click();
    QCOMPARE(updated.count(), 1);
    QCOMPARE(SavedWebCameras::named(QStringLiteral("Door")).url, secret);
    QVERIFY(SettingsDataManager::Instance()->saveAllSettingConfigs());
    QFile file(VyoSettings::instance()->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("10.0.0.7/live"));
    QVERIFY(!stored.contains("s3cret"));
    SettingsDataManager::Instance()->setWebCamAddressKeeping({});
    QVERIFY(!log.joined().contains(QLatin1String("s3cret")));
    QVERIFY(!log.joined().contains(QLatin1String("admin")));
    QVERIFY(log.count(QStringLiteral("cam-a")) >= 1);
}

void TestOlderSourceWindows::mediaSpeeds_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("picked");   // -1 picks nothing
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");
    QTest::newRow("listed") << 0 << "1.2" << -1 << "1.2x" << "1.2";
    QTest::newRow("unlisted kept") << 0 << "1.7" << -1 << "" << "1.7";
    QTest::newRow("unlisted, another picked") << 0 << "1.7" << 3 << "1.5x" << "1.5";
    QTest::newRow("empty") << 0 << "" << -1 << "0.5x" << "0.5";
    QTest::newRow("no such source") << 5 << "1.2" << -1 << "0.5x" << "0.5";
}

void TestOlderSourceWindows::mediaSpeeds()
{
    QFETCH(int, source);
    QFETCH(QString, stored);
    QFETCH(int, picked);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    OlderScene scene(1);
    SourceInfo video;
    video.type = SourceType::Video;
    video.name = QStringLiteral("Clip");
    video.speed = stored;
    video.volumn = 40;
    video.loopPlay = true;
    olderStore()->addSource(scene.index, 0, video);
    auto *window = new AVSettingWindow(scene.index, 0, source);
    WindowGuard guard{window};
    auto *speeds = child<customcombox>(window, "speedCombo");
    QCOMPARE(speeds->count(), 5);
    if (picked >= 0)
        speeds->setCurrentIndex(picked);
    QCOMPARE(speeds->currentText(), shown);
    QSignalSpy changed(window, &AVSettingWindow::signalSourceChanged);
    child<QPushButton>(window, "okButton")->click();
    QCOMPARE(changed.count(), 1);
    const bool loaded = source == 0;
    QCOMPARE(changed.at(0), (QList<QVariant>{source, loaded ? QStringLiteral("Clip") : QString(), sent,
                                             loaded ? 40 : 0, loaded}));
    QTRY_VERIFY(guard.window.isNull());
}

// The slider, the edit and the mute button follow one another.
void TestOlderSourceWindows::mediaVolume()
{
    OlderScene scene(1);
    SourceInfo audio;
    audio.type = SourceType::Audio;
    audio.volumn = 0;
    olderStore()->addSource(scene.index, 0, audio);
    AVSettingWindow window(scene.index, 0, 0);
    auto *mute = child<QPushButton>(&window, "muteButton");
    auto *slider = child<QSlider>(&window, "volumeSlider");
    auto *edit = child<QLineEdit>(&window, "volumeEdit");
    QVERIFY(mute->isChecked());
    QCOMPARE(edit->text(), QStringLiteral("0"));
    slider->setValue(1);
    QVERIFY(!mute->isChecked());
    QCOMPARE(edit->text(), QStringLiteral("1"));

    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("64"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(slider->value(), 64);
    edit->clear();
    focusOut(edit);
    QCOMPARE(edit->text(), QStringLiteral("64"));

    mute->click();
    QCOMPARE(slider->value(), 0);
    QVERIFY(mute->isChecked());
    mute->click();
    QCOMPARE(slider->value(), 64);
    QVERIFY(!mute->isChecked());
}

void TestOlderSourceWindows::mediaVolumeValidator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("0") << "0" << "0";
    QTest::newRow("7") << "7" << "7";
    QTest::newRow("99") << "99" << "99";
    QTest::newRow("100") << "100" << "100";
    QTest::newRow("101") << "101" << "10";
    QTest::newRow("leading zero") << "05" << "0";
    QTest::newRow("minus") << "-1" << "1";
    QTest::newRow("letters") << "4a" << "4";
}

void TestOlderSourceWindows::mediaVolumeValidator()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    AVSettingWindow window(-1, -1, -1);
    auto *edit = child<QLineEdit>(&window, "volumeEdit");
    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
}

void TestOlderSourceWindows::mediaNamesAndCaptions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::newRow("video") << int(SourceType::Video) << "Video" << "Video Name";
    QTest::newRow("audio") << int(SourceType::Audio) << "Audio" << "Audio Name";
    QTest::newRow("other") << int(SourceType::Picture) << "Audio and video settings" << "";
}

// A blank name returns to the last accepted one, which keeps its spaces;
// OK sends it trimmed.
void TestOlderSourceWindows::mediaNamesAndCaptions()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    OlderScene scene(1);
    SourceInfo media;
    media.type = type;
    media.name = QStringLiteral("Intro");
    olderStore()->addSource(scene.index, 0, media);
    auto *window = new AVSettingWindow(scene.index, 0, 0);
    WindowGuard guard{window};
    window->show();
    QCOMPARE(child<QLabel>(window, "titleLabel")->text(), title);
    QCOMPARE(child<QLabel>(window, "nameLabel")->text(), caption);
    auto *name = child<QLineEdit>(window, "nameEdit");
    name->setText(QStringLiteral("  Opening  "));
    QTest::keyClick(name, Qt::Key_Return);
    name->setText(QStringLiteral("   "));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(name->text(), QStringLiteral("  Opening  "));
    name->clear();
    focusOut(name);
    QCOMPARE(name->text(), QStringLiteral("  Opening  "));
    QSignalSpy changed(window, &AVSettingWindow::signalSourceChanged);
    child<QPushButton>(window, "okButton")->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("Opening"));
}

OCUVI_TEST_CLASS(TestOlderSourceWindows)
#include "tst_oldersourcewindows.moc"
