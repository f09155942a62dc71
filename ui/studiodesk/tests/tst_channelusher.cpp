// The add-source guide of a new area: which presses belong to it and its
// pop-ups, the camera lists following the pointer, every source road into a
// new area first in the scene (stored fields, hub signals and their order,
// notices, whether the guide stays), other areas' ids, the file key, a
// refused area, and the studio's windows learnt by the share watcher.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/MoreOperationWindow.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/channelmanager/NewChannelUsherWidget.h"
#include "studiodesk/channelmanager/SourceOptionWidget2.h"
#include "SourceOptionWidget2TestAccess.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "msgTransManager.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/share/AirPlaySetWidget.h"
#include "studiodesk/share/WebCamListWidget.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"
#include "studiodesk/share/shareSourceDataManager.h"
#include "vyocommonlib/totalcommon.h"

#include "ContentPanelFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace ContentPanelFixture;

namespace {

// One of the usher's source options, by the name it gives it.
SourceOptionWidget2 *usherOption(const QWidget *guide, const char *name)
{
    return guide->findChild<SourceOptionWidget2 *>(QString::fromLatin1(name));
}

using UsherAct = std::function<void(NewChannelUsherWidget *, const QTemporaryDir &)>;

QString makeUsherFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.resize(size);
    return file.fileName();
}

void usherPickFile(NewChannelUsherWidget *guide, const QString &path)
{
    guide->setFileChooser([path](QWidget *, const QString &, const QString &) { return path; });
    QTest::mouseClick(usherOption(guide, "localFileOption"), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
}

shareScreenInfo usherShareOfKind(int kind)
{
    shareScreenInfo info;
    info.type = kind;
    info.name = QStringLiteral("Screen 1");
    info.target.title = kind == 8 ? QStringLiteral("Editor") : QStringLiteral("Screen 1");
    info.target.hwnd = 0x80000001ULL;
    return info;
}

// What the notice showed and over which window; the box is ended at once.
struct UsherNotice
{
    QString text;
    QWidget *parent = nullptr;
};

void endNextUsherNotice(UsherNotice *seen)
{
    QTimer::singleShot(0, [seen] {
        auto *dialog = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->text().startsWith("The maximum"))
                seen->text = label->text();
        }
        seen->parent = dialog->parentWidget();
        QCOMPARE(dialog->size(), QSize(420, 210));
        dialog->reject();
    });
}

} // namespace

Q_DECLARE_METATYPE(UsherAct)

class TestChannelUsher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void looksAndOptions();
    void pressBelongsToGuide_data();
    void pressBelongsToGuide();
    void hubRequestsAndButtonClose();
    void hubRequestDuringFileDialogOnlyHides();
    void hubRequestDuringCancelledDialogClosesAfterIt();
    void hoverOpensAndKeepsLists();
    void ipListOpensUpwardsNearTheBottom();
    void sourceBecomesNewArea_data();
    void sourceBecomesNewArea();
    void otherAreasIdsAreIgnored();
    void fileKeyFollowsPathAndSize();
    void refusedAreaKeepsGuideOpen();
    void ownWindowsLearntOncePerGuide();

private:
    NewChannelUsherWidget *openGuide(const QString &sceneId = kScene);

    std::unique_ptr<ScenarioFixture> m_fixture;
    std::unique_ptr<QWidget> m_mainWindow;
    std::unique_ptr<QTemporaryDir> m_files;
    QPointer<NewChannelUsherWidget> m_guide;
    QStringList m_hubOrder;
    QList<QMetaObject::Connection> m_hubConnections;
};

void TestChannelUsher::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestChannelUsher::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
    m_fixture->writeScenario(scenario({channel("a"), channel("bg", {}, {}, 0)}, 0));
    m_fixture->open();
    m_files = std::make_unique<QTemporaryDir>();
    m_mainWindow = std::make_unique<QWidget>();
    m_mainWindow->setGeometry(100, 100, 900, 600);
    SettingsDataManager::Instance()->setMainWndPtr(reinterpret_cast<quintptr>(m_mainWindow.get()));
    BridgeConnector *hub = BridgeConnector::getInstance();
    m_hubConnections << connect(hub, &BridgeConnector::signalAddChannelById, this,
                                [this](QString, QString) { m_hubOrder << "area"; })
                     << connect(hub, &BridgeConnector::signalAddLocalFileToNewlyChannel, this,
                                [this](QString, QString, int, QString, QString, QString, QString, bool) {
                                    m_hubOrder << "file";
                                })
                     << connect(hub, &BridgeConnector::signalAddCloudFileToNewlyChannel, this,
                                [this](QString, QString, int, QString, QString, QString, QString) {
                                    m_hubOrder << "cloud";
                                })
                     << connect(hub, &BridgeConnector::signalNewIPCamera, this,
                                [this](QString, QString, bool) { m_hubOrder << "new ip camera"; });
}

void TestChannelUsher::cleanup()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_hubConnections))
        disconnect(connection);
    m_hubConnections.clear();
    m_hubOrder.clear();
    delete m_guide;
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    WebCamSourceManager::getInstance()->hideWebCamListWindow();
    WebCamSourceManager::getInstance()->removeWebCam("cam-1");
    if (QWidget *cloud = CloudDiskSington::getInstance()->cloudDiskWindow())
        cloud->hide();
    CloudDiskSington::getInstance()->setTargetChannel(QString(), QString());
    for (quint64 handle : shareAppHWndManager::getInstance()->getSharedWindows())
        shareAppHWndManager::getInstance()->removeSharedWindow(handle);
    SettingsDataManager::Instance()->setMainWndPtr(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_mainWindow.reset();
    m_fixture.reset();
    m_files.reset();
}

NewChannelUsherWidget *TestChannelUsher::openGuide(const QString &sceneId)
{
    m_guide = new NewChannelUsherWidget(sceneId, nullptr, &m_fixture->store());
    m_guide->move(300, 200);
    m_guide->show();
    return m_guide;
}

void TestChannelUsher::looksAndOptions()
{
    NewChannelUsherWidget *guide = openGuide();
    QVERIFY(QTest::qWaitForWindowExposed(guide));
    QCOMPARE(guide->size(), QSize(282, 426));
    QVERIFY(guide->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(guide->windowFlags().testFlag(Qt::Tool));
    QVERIFY(QUuid(guide->channelId()).toString() == guide->channelId());
    bool titled = false;
    for (QLabel *label : guide->findChildren<QLabel *>())
        titled = titled || label->text() == "Add source";
    QVERIFY(titled);
    const QList<SourceOptionWidget2 *> options = {usherOption(guide, "localFileOption"), usherOption(guide, "shareOption"),
                                                  usherOption(guide, "mirrorOption"),    usherOption(guide, "cloudOption"),
                                                  usherOption(guide, "cameraOption"),    usherOption(guide, "ipCameraOption"),
                                                  usherOption(guide, "mediaOption")};
    int lastTop = -1;
    for (SourceOptionWidget2 *option : options) {
        QVERIFY(option->y() > lastTop);
        lastTop = option->y();
        QCOMPARE(SourceOptionWidget2TestAccess::showsArrow(*option), option == usherOption(guide, "cameraOption") || option == usherOption(guide, "ipCameraOption"));
    }
}

// Which pop-up is open, and where the press lands.
void TestChannelUsher::pressBelongsToGuide_data()
{
    QTest::addColumn<QString>("popup");
    QTest::addColumn<bool>("popupForThisArea");
    QTest::addColumn<bool>("pressInsidePopup");
    QTest::addColumn<bool>("claimed");
    QTest::newRow("share window, press far away") << "share" << true << false << true;
    QTest::newRow("mirroring window, press far away") << "mirror" << true << false << true;
    QTest::newRow("camera list of this area, inside") << "camera" << true << true << true;
    QTest::newRow("camera list of this area, outside") << "camera" << true << false << false;
    QTest::newRow("camera list of another area, inside") << "camera" << false << true << false;
    QTest::newRow("cloud disk of this area, inside") << "cloud" << true << true << true;
    QTest::newRow("cloud disk of another area, inside") << "cloud" << false << true << false;
    QTest::newRow("IP list of this area, inside") << "ip" << true << true << true;
    QTest::newRow("IP list of another area, inside") << "ip" << false << true << false;
    QTest::newRow("nothing open, inside the guide") << "guide" << true << true << true;
    QTest::newRow("nothing open, outside") << "guide" << true << false << false;
}

void TestChannelUsher::pressBelongsToGuide()
{
    QFETCH(QString, popup);
    QFETCH(bool, popupForThisArea);
    QFETCH(bool, pressInsidePopup);
    QFETCH(bool, claimed);
    NewChannelUsherWidget *guide = openGuide();
    const QString area = popupForThisArea ? guide->channelId() : QStringLiteral("{other}");
    const QPoint far(1500, 900);
    QWidget *shown = guide;
    if (popup == "share") {
        QMetaObject::invokeMethod(guide, "slotClickShare");
        shown = guide->shareWindow();
    } else if (popup == "mirror") {
        QMetaObject::invokeMethod(guide, "slotClickAirPlay");
        shown = guide->mirrorWindow();
    } else if (popup == "camera") {
        VideoSourceManager::getInstance()->showLocalCameraWindow(kScene, area, QPoint(700, 300), false);
        shown = VideoSourceManager::getInstance()->localCameraWindow();
    } else if (popup == "cloud") {
        CloudDiskSington::getInstance()->createCloudDiskWindow();
        CloudDiskSington::getInstance()->setTargetChannel(kScene, area);
        CloudDiskSington::getInstance()->showCloudDiskWindow(false);
        shown = CloudDiskSington::getInstance()->cloudDiskWindow();
        shown->setGeometry(700, 300, 200, 150);
    } else if (popup == "ip") {
        WebCamSourceManager::getInstance()->showWebCamListWindow(kScene, area, QPoint(700, 300));
        shown = WebCamSourceManager::getInstance()->webCamListWindow();
    }
    QVERIFY(shown && shown->isVisible());
    const QPoint press = pressInsidePopup ? shown->geometry().center() : far;
    QCOMPARE(guide->handlePopupEvent(press), claimed);
}

void TestChannelUsher::hubRequestsAndButtonClose()
{
    NewChannelUsherWidget *guide = openGuide();
    VideoSourceManager::getInstance()->showLocalCameraWindow(kScene, guide->channelId(), QPoint(700, 300), false);
    emit BridgeConnector::getInstance()->signalHidePopupDialog();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_guide.isNull());
    QVERIFY(!VideoSourceManager::getInstance()->localCameraWindow());

    guide = openGuide();
    QMetaObject::invokeMethod(guide, "slotClickShare");
    QPointer<shareDesktopOrAppWidget> share = guide->shareWindow();
    emit BridgeConnector::getInstance()->signalHidePopupDlgWhenStartRecordByHotkey();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_guide.isNull());
    QVERIFY(share.isNull());

    // The close button closes the guide alone; the IP list goes with its destructor.
    guide = openGuide();
    WebCamSourceManager::getInstance()->showWebCamListWindow(kScene, guide->channelId(), QPoint(700, 300));
    QTest::mouseClick(guide->findChild<QPushButton *>(QStringLiteral("guideCloseButton")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_guide.isNull());
    QVERIFY(!WebCamSourceManager::getInstance()->webCamListWindow()->isVisible());
}

// Closing under the running dialog would delete it: the guide hides, and
// the chosen file still makes the area.
void TestChannelUsher::hubRequestDuringFileDialogOnlyHides()
{
    NewChannelUsherWidget *guide = openGuide();
    const QString path = makeUsherFile(*m_files, "slide.png", 2048);
    bool hiddenMeanwhile = false;
    bool claimedMeanwhile = false;
    guide->setFileChooser([&](QWidget *, const QString &, const QString &) {
        claimedMeanwhile = guide->handlePopupEvent(QPoint(1500, 900));
        emit BridgeConnector::getInstance()->signalHidePopupDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hiddenMeanwhile = m_guide && !m_guide->isVisible();
        return path;
    });
    QMetaObject::invokeMethod(guide, "slotClickLocalFile");
    QVERIFY(claimedMeanwhile);
    QVERIFY(hiddenMeanwhile);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_guide.isNull());
    QCOMPARE(m_hubOrder, QStringList({"area", "file"}));
}

// Cancelled after the request, the hidden guide closes: a later request must
// not find it with this scene's ids.
void TestChannelUsher::hubRequestDuringCancelledDialogClosesAfterIt()
{
    NewChannelUsherWidget *guide = openGuide();
    guide->setFileChooser([](QWidget *, const QString &, const QString &) {
        emit BridgeConnector::getInstance()->signalHidePopupDialog();
        return QString();
    });
    QMetaObject::invokeMethod(guide, "slotClickLocalFile");
    QVERIFY(m_guide && !m_guide->isVisible());
    QTRY_VERIFY(m_guide.isNull());
    QVERIFY(m_hubOrder.isEmpty());
}

void TestChannelUsher::hoverOpensAndKeepsLists()
{
    NewChannelUsherWidget *guide = openGuide();
    QVERIFY(QTest::qWaitForWindowExposed(guide));
    SourceOptionWidget2 *camera = usherOption(guide, "cameraOption");
    VideoSourceManager *cameras = VideoSourceManager::getInstance();

    QCursor::setPos(camera->mapToGlobal(QPoint(40, 26)));
    QTRY_VERIFY(cameras->localCameraWindow() && cameras->localCameraWindow()->isVisible());
    MoreOperationWindow *list = cameras->localCameraWindow();
    QVERIFY(cameras->isLocalCameraWindowShownFor(kScene, guide->channelId()));
    QCOMPARE(list->pos(), camera->globalAnchorPos() - QPoint(4, 4));

    // Onto the list: it stays, the option stays marked.
    QCursor::setPos(list->geometry().center());
    QTRY_VERIFY(!camera->underMouse());
    QVERIFY(list->isVisible());
    QVERIFY(camera->isHovered());

    // Hovering Camera again while its list shows only raises it.
    const QPoint placed = list->pos();
    QMetaObject::invokeMethod(guide, "slotShowCameraList", Q_ARG(QPoint, QPoint(10, 10)));
    QCOMPARE(list->pos(), placed);

    // Off the list somewhere else: it closes and the mark goes.
    QCursor::setPos(QPoint(5, 5));
    QTRY_VERIFY(!cameras->localCameraWindow());
    QVERIFY(!camera->isHovered());

    // Camera, then "Local files": the open list closes.
    QCursor::setPos(camera->mapToGlobal(QPoint(40, 26)));
    QTRY_VERIFY(cameras->localCameraWindow() && cameras->localCameraWindow()->isVisible());
    QCursor::setPos(usherOption(guide, "localFileOption")->mapToGlobal(QPoint(40, 26)));
    QTRY_VERIFY(!cameras->localCameraWindow());
    QVERIFY(!camera->isHovered());

    // IP Camera hides the camera list and the reverse.
    QCursor::setPos(usherOption(guide, "ipCameraOption")->mapToGlobal(QPoint(40, 26)));
    QWidget *ipList = WebCamSourceManager::getInstance()->webCamListWindow();
    QTRY_VERIFY(ipList->isVisible());
    QVERIFY(WebCamSourceManager::getInstance()->containsPointFor(kScene, guide->channelId(),
                                                                 ipList->geometry().center()));
    QCursor::setPos(usherOption(guide, "localFileOption")->mapToGlobal(QPoint(40, 26)));
    QTRY_VERIFY(!ipList->isVisible());
    QCursor::setPos(QPoint(5, 5));
}

void TestChannelUsher::ipListOpensUpwardsNearTheBottom()
{
    NewChannelUsherWidget *guide = openGuide();
    QWidget *list = WebCamSourceManager::getInstance()->webCamListWindow();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint low(600, available.bottom() - 20);
    QMetaObject::invokeMethod(guide, "slotShowIPCameraList", Q_ARG(QPoint, low));
    QVERIFY(list->isVisible());
    QCOMPARE(list->geometry().left(), low.x() - 7);
    QCOMPARE(list->geometry().bottom() + 1, low.y() + 52 + 4);
    WebCamSourceManager::getInstance()->hideWebCamListWindow();

    const QPoint high(600, available.top() + 50);
    QMetaObject::invokeMethod(guide, "slotShowIPCameraList", Q_ARG(QPoint, high));
    QCOMPARE(list->pos(), QPoint(high.x() - 7, high.y() - 4));
}

void TestChannelUsher::sourceBecomesNewArea_data()
{
    QTest::addColumn<UsherAct>("act");
    QTest::addColumn<QStringList>("hubOrder");
    QTest::addColumn<int>("sourceType");   // -1: an area without a source; -2: no area
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("noticeOverMainWindow");
    QTest::addColumn<bool>("guideCloses");

    const QStringList none;
    const QStringList area{"area"};
    const QStringList areaThenFile{"area", "file"};
    QTest::newRow("local PNG")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &d) {
               usherPickFile(g, makeUsherFile(d, "slide.png", 2048));
           })
        << areaThenFile << -1 << QString() << QString() << false << true;
    QTest::newRow("local 25 MB PNG")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &d) {
               usherPickFile(g, makeUsherFile(d, "big.png", 25 * 1048576));
           })
        << none << -2 << QString() << "The maximum image size is 20MB." << true << false;
    QTest::newRow("local 600 MB PPTX")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &d) {
               usherPickFile(g, makeUsherFile(d, "deck.pptx", 600 * 1048576LL));
           })
        << none << -2 << QString() << "The maximum file size is 500MB." << false << false;
    QTest::newRow("local missing file")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &d) { usherPickFile(g, d.filePath("no.png")); })
        << none << -2 << QString() << QString() << false << false;
    QTest::newRow("local unknown suffix")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &d) {
               usherPickFile(g, makeUsherFile(d, "notes.xyz", 10));
           })
        << none << -2 << QString() << QString() << false << false;
    QTest::newRow("media library WebP")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &d) {
               g->slotMediaLibFileSelected(makeUsherFile(d, "Wave.WEBP", 10));
           })
        << areaThenFile << -1 << QString() << QString() << false << true;
    QTest::newRow("media library notes.x")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &d) {
               g->slotMediaLibFileSelected(d.filePath("notes.x"));
           })
        << areaThenFile << -1 << QString() << QString() << false << true;
    QTest::newRow("cloud pick")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &) {
               emit CloudDiskSington::getInstance()->signalCloudFileSelected(kScene, g->channelId(), 11, "Plan",
                                                                             "d", "pdf", "https://drive/x");
           })
        << QStringList{"area", "cloud"} << -1 << QString() << QString() << false << true;
    QTest::newRow("cloud pick with an empty id")
        << UsherAct([](NewChannelUsherWidget *, const QTemporaryDir &) {
               emit CloudDiskSington::getInstance()->signalCloudFileSelected(kScene, QString(), 11, "Plan", "d",
                                                                             "pdf", "https://drive/x");
           })
        << none << -2 << QString() << QString() << false << false;
    QTest::newRow("camera")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &) {
               emit VideoSourceManager::getInstance()->signalSelectLocalCamera(kScene, g->channelId(), "Front",
                                                                                "/dev/video7");
           })
        << area << int(SourceType::LocalCamera) << "Front" << QString() << false << true;
    QTest::newRow("camera without a device name")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &) {
               emit VideoSourceManager::getInstance()->signalSelectLocalCamera(kScene, g->channelId(), "Front",
                                                                                QVariant());
           })
        << none << -2 << QString() << QString() << false << false;
    QTest::newRow("saved IP camera")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &) {
               WebCamSourceManager::getInstance()->addWebCam({"cam-1", "Door", "rtsp://u:secret@10.0.0.9/s"});
               emit WebCamSourceManager::getInstance()->signalSelectWebCam(kScene, g->channelId(), "cam-1");
           })
        << area << int(SourceType::NetworkCamera) << "Door" << QString() << false << true;
    QTest::newRow("IP camera not saved")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &) {
               emit WebCamSourceManager::getInstance()->signalSelectWebCam(kScene, g->channelId(), "cam-404");
           })
        << none << -2 << QString() << QString() << false << true;
    QTest::newRow("new IP camera")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &) {
               emit WebCamSourceManager::getInstance()->signalNewIPCamera(kScene, g->channelId());
           })
        << QStringList{"new ip camera"} << -2 << QString() << QString() << false << true;
    for (int kind : {7, 8, 9}) {
        QTest::newRow(qPrintable(QStringLiteral("share kind %1").arg(kind)))
            << UsherAct([kind](NewChannelUsherWidget *g, const QTemporaryDir &) {
                   QMetaObject::invokeMethod(g, "slotClickShare");
                   emit g->shareWindow()->signal_AddShareSoure(kScene, g->channelId(), usherShareOfKind(kind));
               })
            << (kind == 9 ? none : area) << (kind == 9 ? -2 : kind)
            << (kind == 8 ? "Editor" : kind == 7 ? "Screen 1" : "") << QString() << false << (kind != 9);
    }
    QTest::newRow("companion mirror into an AirPlay area")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &) {
               mirrorDataManager::getInstance()->addAirPlayMirrorChannel(kScene, g->channelId());
               QMetaObject::invokeMethod(g, "slotClickAirPlay");
               emit g->mirrorWindow()->signal_StartMirror(kScene, g->channelId(), mirrorDataManager::MirrorTypeLumetra);
           })
        << area << int(SourceType::AndroidMirror) << "Mirror1" << QString() << false << true;
    QTest::newRow("AirPlay mirror into a companion area")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &) {
               mirrorDataManager::getInstance()->addAndroidMirrorChannel(kScene, g->channelId());
               QMetaObject::invokeMethod(g, "slotClickShare");
               emit g->shareWindow()->signal_StartMirror(kScene, g->channelId(), mirrorDataManager::MirrorTypeAirPlay);
           })
        << area << int(SourceType::AirPlayMirror) << "Mirror1" << QString() << false << true;
    QTest::newRow("AirPlay mirror")
        << UsherAct([](NewChannelUsherWidget *g, const QTemporaryDir &) {
               emit BridgeConnector::getInstance()->signalConfirmedRepaceAppleMirror(kScene, g->channelId());
           })
        << area << int(SourceType::AirPlayMirror) << "Mirror" << QString() << false << true;
}

void TestChannelUsher::sourceBecomesNewArea()
{
    QFETCH(UsherAct, act);
    QFETCH(QStringList, hubOrder);
    QFETCH(int, sourceType);
    QFETCH(QString, sourceName);
    QFETCH(QString, notice);
    QFETCH(bool, noticeOverMainWindow);
    QFETCH(bool, guideCloses);
    NewChannelUsherWidget *guide = openGuide();
    const QString channelId = guide->channelId();
    QSignalSpy files(BridgeConnector::getInstance(), &BridgeConnector::signalAddLocalFileToNewlyChannel);
    UsherNotice seen;
    if (!notice.isEmpty())
        endNextUsherNotice(&seen);

    act(guide, *m_files);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(m_hubOrder, hubOrder);
    QCOMPARE(seen.text, notice);
    if (!notice.isEmpty())
        QCOMPARE(seen.parent, noticeOverMainWindow ? m_mainWindow.get() : static_cast<QWidget *>(guide));
    QCOMPARE(m_guide.isNull(), guideCloses);
    if (!guideCloses)
        QVERIFY(m_guide->isVisible());

    const QStringList ids = channelIds(m_fixture->store());
    QCOMPARE(ids.first() == channelId, sourceType != -2);
    if (sourceType != -2) {
        ChannelData stored;
        QVERIFY(m_fixture->store().getChannelData(kScene, channelId, stored));
        QCOMPARE(stored.name, QString("Area"));
        QCOMPARE(stored.type, 3);
        QVERIFY(stored.visible);
        QCOMPARE(stored.sources.size(), sourceType == -1 ? 0 : 1);
        if (sourceType >= 0) {
            QCOMPARE(stored.sources.first().type, sourceType);
            QCOMPARE(stored.sources.first().name, sourceName);
            QCOMPARE(stored.sourceSel, stored.sources.first().sourceId);
            QVERIFY(!stored.sources.first().description.contains("secret"));
        }
    }
    if (sourceType == int(SourceType::SharedWindow))
        QCOMPARE(shareAppHWndManager::getInstance()->getSharedWindows(), QList<quint64>({0x80000001ULL}));
    if (sourceType == int(SourceType::AndroidMirror))
        QVERIFY(mirrorDataManager::getInstance()->hasAndroidMirrorChannel(kScene, channelId));
    if (sourceType == int(SourceType::AirPlayMirror))
        QVERIFY(mirrorDataManager::getInstance()->hasAirPlayMirrorChannel(kScene, channelId));
    mirrorDataManager::getInstance()->removeAirPlayMirrorChannel(kScene, channelId);
    mirrorDataManager::getInstance()->removeAndroidMirrorChannel(kScene, channelId);

    if (files.isEmpty())
        return;
    // The kind the new area's container gets, and whether it came from the library.
    const QList<QVariant> handed = files.first();
    const QString name = handed.at(5).toString();
    const int expectedKind = name == "slide" ? 5 : name == "Wave" ? 15 : 0;
    QCOMPARE(handed.at(2).toInt(), expectedKind);
    QCOMPARE(handed.at(7).toBool(), name != "slide");
    QCOMPARE(handed.at(4).toString(), UsingFileInfoManager::fileKey(handed.at(3).toString(),
                                                                     QFileInfo(handed.at(3).toString()).size()));
}

void TestChannelUsher::otherAreasIdsAreIgnored()
{
    NewChannelUsherWidget *guide = openGuide();
    const QString mine = guide->channelId();
    WebCamSourceManager::getInstance()->addWebCam({"cam-1", "Door", "rtsp://10.0.0.9/s"});
    QMetaObject::invokeMethod(guide, "slotClickShare");
    QMetaObject::invokeMethod(guide, "slotClickAirPlay");
    for (const QString &scene : {kScene, QStringLiteral("{scene-2}")}) {
        const QString area = scene == kScene ? QStringLiteral("{other}") : mine;
        emit VideoSourceManager::getInstance()->signalSelectLocalCamera(scene, area, "Front", "/dev/video7");
        emit WebCamSourceManager::getInstance()->signalSelectWebCam(scene, area, "cam-1");
        emit WebCamSourceManager::getInstance()->signalNewIPCamera(scene, area);
        emit CloudDiskSington::getInstance()->signalCloudFileSelected(scene, area, 11, "Plan", "d", "pdf", "u");
        emit guide->shareWindow()->signal_AddShareSoure(scene, area, usherShareOfKind(7));
        emit guide->shareWindow()->signal_StartMirror(scene, area, mirrorDataManager::MirrorTypeLumetra);
        emit guide->mirrorWindow()->signal_StartMirror(scene, area, mirrorDataManager::MirrorTypeAirPlay);
        emit BridgeConnector::getInstance()->signalConfirmedRepaceAppleMirror(scene, area);
    }
    // Letter case counts.
    emit VideoSourceManager::getInstance()->signalSelectLocalCamera(kScene, mine.toUpper(), "Front", "/dev/video7");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_guide && m_guide->isVisible());
    QVERIFY(m_guide->shareWindow() && m_guide->mirrorWindow());
    QVERIFY(m_hubOrder.isEmpty());
    QCOMPARE(channelIds(m_fixture->store()), QStringList({"a", "bg"}));
}

void TestChannelUsher::fileKeyFollowsPathAndSize()
{
    const QString path = makeUsherFile(*m_files, "clip.mp4", 1000);
    QSignalSpy files(BridgeConnector::getInstance(), &BridgeConnector::signalAddLocalFileToNewlyChannel);
    usherPickFile(openGuide(), path);
    usherPickFile(openGuide(), path);
    QFile(path).resize(1001);
    usherPickFile(openGuide(), path);
    QCOMPARE(files.size(), 3);
    QCOMPARE(files.at(0).at(4).toString(), totalcommon::generateMd5(path + "-1000"));
    QCOMPARE(files.at(1).at(4).toString(), files.at(0).at(4).toString());
    QCOMPARE(files.at(2).at(4).toString(), totalcommon::generateMd5(path + "-1001"));
    QCOMPARE(files.at(0).at(2).toInt(), 7);
    QCOMPARE(files.at(0).at(5).toString(), QString("clip"));
    QCOMPARE(files.at(0).at(6).toString(), QString("mp4"));
}

void TestChannelUsher::refusedAreaKeepsGuideOpen()
{
    NewChannelUsherWidget *guide = openGuide("{no-such-scene}");
    MessageCapture log;
    usherPickFile(guide, makeUsherFile(*m_files, "slide.png", 2048));
    emit VideoSourceManager::getInstance()->signalSelectLocalCamera("{no-such-scene}", guide->channelId(), "Front",
                                                                     "/dev/video7");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(log.count("add channel to ini failed"), 2);
    QVERIFY(m_guide && m_guide->isVisible());
    QVERIFY(m_hubOrder.isEmpty());
    QTest::mouseClick(guide->findChild<QPushButton *>(QStringLiteral("guideCloseButton")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_guide.isNull());
}

void TestChannelUsher::ownWindowsLearntOncePerGuide()
{
    shareSourceDataManager *watcher = shareSourceDataManager::getInstance();
    auto knows = [watcher](quint64 window) {
        const std::vector<quint64> ids = watcher->getWindowIds();
        return std::find(ids.begin(), ids.end(), window) != ids.end();
    };
    QWidget popup(nullptr, Qt::Popup);
    msgTransManager::getInstance()->addWinIdBeforeExec(quint64(popup.winId()));
    NewChannelUsherWidget *guide = openGuide();
    QMetaObject::invokeMethod(guide, "slotClickShare");
    emit guide->shareWindow()->signal_AddShareSoure(kScene, guide->channelId(), usherShareOfKind(9));
    QVERIFY(knows(quint64(popup.winId())));
    QVERIFY(knows(quint64(m_mainWindow->winId())));

    // Learnt once per guide: a window made later waits for the next guide.
    QWidget later(nullptr, Qt::Popup);
    msgTransManager::getInstance()->addWinIdBeforeExec(quint64(later.winId()));
    QMetaObject::invokeMethod(guide, "slotClickShare");
    emit guide->shareWindow()->signal_AddShareSoure(kScene, guide->channelId(), usherShareOfKind(9));
    QVERIFY(!knows(quint64(later.winId())));
    delete guide;

    guide = openGuide();
    QMetaObject::invokeMethod(guide, "slotClickShare");
    emit guide->shareWindow()->signal_AddShareSoure(kScene, guide->channelId(), usherShareOfKind(7));
    QVERIFY(knows(quint64(later.winId())));
}

OCUVI_TEST_CLASS(TestChannelUsher)
#include "tst_channelusher.moc"
