#include "studiodesk/cameraset/CameraPreview.h"

#include "AnnouncedCameras.h"
#include "CameraPreviewTestAccess.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "capture/CFileBase.h"
#include "vyoimage/OpenglImageManager.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A source that hands nothing to the engine and notes what the preview showed
// each time the poll asks it for a frame.
class NotingSource : public CFileBase
{
public:
    // The callback may be empty, and calling an empty std::function throws, which is why
    // sendSingleImage checks it first.
    explicit NotingSource(std::function<void()> onSend) : m_onSend(std::move(onSend)) {}
    bool startCapture() override { ++started; return true; }
    bool stopCapture() override { ++stopped; return true; }
    bool sendSingleImage() override
    {
        if (m_onSend)
            m_onSend();
        return true;
    }
    // The two counters show whether the preview started and stopped a source, and whether it did
    // so exactly once.
    int started = 0;
    int stopped = 0;

private:
    std::function<void()> m_onSend;
};

// A preview whose cameras and phone mirrors are noting sources.
class DoublePreview : public CameraPreview
{
public:
    // Shares ownership with the preview, so a test can still read the counters after the preview
    // has let go of the source.
    std::shared_ptr<NotingSource> lastSource;
    std::function<void()> onSend;

protected:
    std::shared_ptr<CFileBase> createCameraSource(const QString &, int, int, int) override { return make(); }
    std::shared_ptr<CFileBase> createMirrorSource(bool) override { return make(); }

private:
    // The source looks up onSend at each call and does not copy it, so a test may set it after the
    // source was made. The source refers back to this preview and must not be asked for frames
    // once the preview is gone.
    std::shared_ptr<CFileBase> make()
    {
        lastSource = std::make_shared<NotingSource>([this]() {
            if (onSend)
                onSend();
        });
        return lastSource;
    }
};

// An engine scene of the test's own.
struct EngineScene
{
    EngineScene() : id(OpenglImageManager::instance()->genSceneFilters()) {}
    // Releasing in the destructor also frees the scene when a failed check leaves the test early.
    ~EngineScene() { OpenglImageManager::instance()->releaseScene(id); }
    const int id;
};

// Asks the engine, not the preview, so a test sees what really reached the channel. If values is
// given, it is overwritten even when the filter was not found.
bool hasFilter(const CameraPreview &preview, ImageFilterType kind, std::map<std::string, double> *values = nullptr)
{
    std::map<std::string, double> parameters;
    const bool found =
        OpenglImageManager::instance()->getChannelFilterParas(preview.sceneId(), preview.channelId(), kind, parameters);
    if (values)
        *values = parameters;
    return found;
}

// The engine publishes a blue picture for the preview's channel.
bool publishPicture(const CameraPreview &preview)
{
    QImage frame(64, 36, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    OpenglImageManager *engine = OpenglImageManager::instance();
    engine->sendChannelFrame(preview.sceneId(), preview.channelId(), frame, false, true, false);
    QImage published;
    // The engine publishes with some delay, so the picture is asked for again until it can be
    // read; false means it did not arrive within 10 seconds. The preview must already have a
    // channel.
    return QTest::qWaitFor([&]() { return engine->getChannelFrame(preview.sceneId(), preview.channelId(), published); },
                           10000);
}

// Red cannot be mistaken for the blue picture the engine publishes, so one pixel tells whether the
// preview still shows the placeholder.
QImage redPlaceholder()
{
    QImage placeholder(10, 10, QImage::Format_RGB32);
    placeholder.fill(Qt::red);
    return placeholder;
}

const int kGuardMs = 10000;

} // namespace

class TestCameraPreview : public QObject
{
    Q_OBJECT

private slots:
    void skipWindow_data();
    void skipWindow();
    void channelPerScene();
    void failedChannelNotKept();
    void emptyDeviceKeepsSource();
    void mirroringStartStopsRunningSource();
    void circleItem();
    void mirroredPictureLetterboxed();
    void basicValuesAtRest();
    void beautyLevels();
    void debouncedBackground();
    void immediateCancelsPending();
    void missingCameraHoldsStickerAndAvatar();
    void avatarBehindBlurIsTransparent();
};

// The first good pictures after a start are dropped: five, or twenty after a
// change of shape while a phone screen is mirrored.
void TestCameraPreview::skipWindow_data()
{
    QTest::addColumn<bool>("mirroredShapeChange");
    QTest::addColumn<int>("dropped");
    QTest::newRow("start") << false << 5;
    QTest::newRow("mirrored shape change") << true << 20;
}

void TestCameraPreview::skipWindow()
{
    QFETCH(bool, mirroredShapeChange);
    QFETCH(int, dropped);
    EngineScene scene;
    DoublePreview preview;
    preview.startCameraPreview(scene.id, QString(), 15, 1280, 720);
    QVERIFY(preview.channelId() >= 0);
    // The picture must be ready before polling begins, so that the first tick already finds a good
    // one and the dropped pictures are counted from the start.
    QVERIFY(publishPicture(preview));
    preview.showImage(redPlaceholder());

    QList<bool> shownAtSend;
    preview.onSend = [&]() { shownAtSend << (CameraPreviewTestAccess::shownImage(preview).pixelColor(0, 0) != QColor(Qt::red)); };
    if (mirroredShapeChange)
        preview.setMirrorSource(true);
    preview.startMirrorPreview(scene.id, true);
    if (mirroredShapeChange) {
        // The shape changes after the start, which is what asks for the longer window of twenty;
        // the mirror flag was set before the start.
        _filter6_param round;
        round.isRoundCamera = 1;
        preview.adjustChannelBasicParam(&round);
    }
    // Entry dropped + 1 is read below, so the list needs dropped + 2 entries: seven for the window
    // of five.
    QTRY_VERIFY_WITH_TIMEOUT(shownAtSend.size() > dropped + 1, kGuardMs);
    preview.stopPreview();
    // What the poll found before its own tick: picture k shows at send k + 1.
    for (int send = 0; send <= dropped; ++send)
        QVERIFY2(!shownAtSend.at(send), qPrintable(QStringLiteral("shown before send %1").arg(send + 1)));
    QVERIFY(shownAtSend.at(dropped + 1));
}

void TestCameraPreview::channelPerScene()
{
    EngineScene first;
    EngineScene second;
    DoublePreview preview;
    preview.startCameraPreview(first.id, QString(), 15, 1280, 720);
    const int firstChannel = preview.channelId();
    QVERIFY(firstChannel >= 0);
    preview.startMirrorPreview(first.id, false);
    // Changing from camera to phone within one scene keeps the channel, so filters set on it stay
    // in use.
    QCOMPARE(preview.channelId(), firstChannel);
    preview.startCameraPreview(second.id, QString(), 15, 1280, 720);
    QVERIFY(preview.channelId() >= 0);
    // The scene is compared and not the channel numbers, as nothing here says that two scenes must
    // use different numbers.
    QCOMPARE(preview.sceneId(), second.id);
    preview.startCameraPreview(first.id, QString(), 15, 1280, 720);
    // Coming back to the first scene must find its earlier channel again, which shows that
    // channels are remembered for each scene.
    QCOMPARE(preview.channelId(), firstChannel);
    preview.stopPreview();
}

// A scene the engine does not hold gives no channel; the next start asks again.
void TestCameraPreview::failedChannelNotKept()
{
    MessageCapture messages;
    DoublePreview preview;
    const int unknownScene = 900000;
    preview.startCameraPreview(unknownScene, QString(), 15, 1280, 720);
    QCOMPARE(preview.channelId(), -1);
    preview.startCameraPreview(unknownScene, QString(), 15, 1280, 720);
    // Two messages mean that the engine was asked twice. A remembered -1 would have given just one
    // and would have blocked the scene for good.
    QCOMPARE(messages.count(QStringLiteral("made no preview channel")), 2);
}

void TestCameraPreview::emptyDeviceKeepsSource()
{
    EngineScene scene;
    DoublePreview preview;
    preview.startCameraPreview(scene.id, QStringLiteral("synthetic:kept"), 15, 1280, 720);
    // Held here so that the counters can be read after the preview has dropped the source.
    const std::shared_ptr<NotingSource> running = preview.lastSource;
    int sends = 0;
    preview.onSend = [&sends]() { ++sends; };
    preview.startCameraPreview(scene.id, QString(), 15, 1280, 720);
    // The same object means that an empty device name neither replaced the running source nor
    // created a second one.
    QCOMPARE(preview.lastSource, running);
    QCOMPARE(running->stopped, 0);
    // Two further requests show that polling goes on after the second start.
    QTRY_VERIFY_WITH_TIMEOUT(sends >= 2, kGuardMs);
    preview.stopPreview();
    QCOMPARE(running->stopped, 1);
    QVERIFY(!preview.hasSource());
}

void TestCameraPreview::mirroringStartStopsRunningSource()
{
    EngineScene scene;
    DoublePreview preview;
    preview.startCameraPreview(scene.id, QStringLiteral("synthetic:running"), 15, 1280, 720);
    const std::shared_ptr<NotingSource> camera = preview.lastSource;
    preview.startMirrorPreview(scene.id, false);
    // The camera must be stopped exactly once when the phone takes over; lastSource now points to
    // the phone's source.
    QCOMPARE(camera->stopped, 1);
    QCOMPARE(preview.lastSource->started, 1);
    preview.stopPreview();
}

void TestCameraPreview::circleItem()
{
    DoublePreview preview;
    preview.setFixedSize(560, 314);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.setCircleShape(true);
    // The circle uses a square as high as the widget, centred: (560 - 314) / 2 = 123.
    QCOMPARE(preview.itemRect(), QRect(123, 0, 314, 314));
    preview.setCircleShape(false);
    QCOMPARE(preview.itemRect(), QRect(0, 0, 560, 314));

    preview.setFixedSize(300, 314);
    preview.setCircleShape(true);
    // A width of 300 has no room for a square of 314, so the item fills the whole widget.
    QCOMPARE(preview.itemRect(), QRect(0, 0, 300, 314));
}

// A portrait phone screen is shown whole on a transparent canvas, unless
// mirrored pictures are clipped to their channel.
void TestCameraPreview::mirroredPictureLetterboxed()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The setting belongs to the whole process, so the old value is kept and put back for later
    // tests.
    const bool clip = settings->isCurAirplayClip();
    settings->setIsCurAirplayClip(false);
    DoublePreview preview;
    preview.setFixedSize(560, 314);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.setMirrorSource(true);
    QImage portrait(1080, 1920, QImage::Format_RGB32);
    portrait.fill(Qt::green);
    preview.showImage(portrait);
    const QImage shown = CameraPreviewTestAccess::shownImage(preview);
    // The picture is scaled to the height of 314: 314 x 1080 / 1920 is 176 whole pixels. (560 -
    // 176) / 2 = 192 stay free on the left, so columns 192 to 367 are green and their neighbours
    // 191 and 368 are transparent.
    QCOMPARE(shown.size(), QSize(560, 314));
    QCOMPARE(shown.pixelColor(191, 150).alpha(), 0);
    QCOMPARE(shown.pixelColor(192, 150), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(367, 150), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(368, 150).alpha(), 0);

    settings->setIsCurAirplayClip(true);
    preview.showImage(portrait);
    settings->setIsCurAirplayClip(clip);
    // With clipping on, the picture is passed on in its own size and without a canvas.
    QCOMPARE(CameraPreviewTestAccess::shownImage(preview).size(), QSize(1080, 1920));
}

void TestCameraPreview::basicValuesAtRest()
{
    EngineScene scene;
    DoublePreview preview;
    preview.startCameraPreview(scene.id, QString(), 15, 1280, 720);
    _filter6_param rest;
    preview.adjustChannelBasicParam(&rest);
    // Values at rest do not create a filter where there was none.
    QVERIFY(!hasFilter(preview, BASIC_IMAGE_FILTER));
    _filter6_param mirrored;
    mirrored.isMirrored = 1;
    preview.adjustChannelBasicParam(&mirrored);
    QVERIFY(hasFilter(preview, BASIC_IMAGE_FILTER));
    std::map<std::string, double> values;
    // Once the filter exists, values at rest are written into it and do not remove it; otherwise
    // the picture would stay mirrored.
    preview.adjustChannelBasicParam(&rest);
    QVERIFY(hasFilter(preview, BASIC_IMAGE_FILTER, &values));
    QCOMPARE(values[FilterKey::kIsMirrored], 0.0);

    DoublePreview phone;
    phone.startCameraPreview(scene.id, QString(), 15, 1280, 720);
    phone.stopPreview();
    // A mirrored phone gets the filter even at rest. The values are set after stopPreview, so the
    // channel has to outlive the stop.
    phone.setMirrorSource(true);
    phone.adjustChannelBasicParam(&rest);
    QVERIFY(hasFilter(phone, BASIC_IMAGE_FILTER));
    phone.stopPreview();
}

void TestCameraPreview::beautyLevels()
{
    EngineScene scene;
    DoublePreview preview;
    preview.startCameraPreview(scene.id, QString(), 15, 1280, 720);
    std::map<std::string, double> values;
    // Level 1 creates the filter with exactly that strength, and level 0 takes it away again. The
    // face level arrives unscaled as well: 40 gives 40.0.
    preview.adjustChannelSmooth(1);
    QVERIFY(hasFilter(preview, SKIN_SMOOTHING_FILTER, &values));
    QCOMPARE(values[FilterKey::kSmoothStrength], 1.0);
    preview.adjustChannelSmooth(0);
    QVERIFY(!hasFilter(preview, SKIN_SMOOTHING_FILTER));
    preview.adjustChannelThinFace(40);
    QVERIFY(hasFilter(preview, SLIM_FACE_FILTER, &values));
    QCOMPARE(values[FilterKey::kSlimFaceStrength], 40.0);
    preview.stopPreview();
}

// Deferred backgrounds in a burst apply once, with the last values; the key
// values travel in the second record.
void TestCameraPreview::debouncedBackground()
{
    EngineScene scene;
    DoublePreview preview;
    preview.startCameraPreview(scene.id, QString(), 15, 1280, 720);
    MessageCapture messages;
    // The last argument, false, asks for the change to be deferred. The ten calls run from 101,
    // 201, 301 to 110, 210, 310, and the last set must be the one that counts.
    for (int i = 1; i <= 10; ++i)
        preview.adjustChannelVirtualBack(QStringLiteral("blur"), true, 100 + i, 200 + i, 300 + i, false);
    // Nothing may have been applied yet; the single message comes later from the event loop.
    QCOMPARE(messages.count(QStringLiteral("setVirtualBackImg")), 0);
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(QStringLiteral("setVirtualBackImg")), 1, kGuardMs);
    std::map<std::string, double> values;
    QVERIFY(hasFilter(preview, VIRTUAL_BACKGROUND_FILTER, &values));
    QCOMPARE(values[FilterKey::kSimilarity], 110.0);
    QCOMPARE(values[FilterKey::kSmoothness], 210.0);
    QCOMPARE(values[FilterKey::kSpill], 310.0);
    preview.stopPreview();
}

void TestCameraPreview::immediateCancelsPending()
{
    EngineScene scene;
    DoublePreview preview;
    preview.startCameraPreview(scene.id, QString(), 15, 1280, 720);
    MessageCapture messages;
    preview.adjustChannelVirtualBack(QStringLiteral("older"), false, 1, 2, 3, false);
    // The last argument, true, applies this background at once and must also discard the one still
    // waiting, or "older" would replace it a moment later.
    preview.adjustChannelVirtualBack(QStringLiteral("transparent"), false, 4, 5, 6, true);
    // Leaves time for a change that was wrongly kept to show itself in the messages.
    QTest::qWait(600);
    QCOMPARE(messages.count(QStringLiteral("setVirtualBackImg")), 1);
    QCOMPARE(messages.count(QStringLiteral("older")), 0);
    preview.stopPreview();
}

// A camera that is not plugged in gets no sticker and no avatar, but its
// background.
void TestCameraPreview::missingCameraHoldsStickerAndAvatar()
{
    EngineScene scene;
    DoublePreview preview;
    // This camera has not been announced as present, while the next test announces its camera
    // first.
    preview.startCameraPreview(scene.id, QStringLiteral("synthetic:absent"), 15, 1280, 720);
    QSignalSpy pause(&preview, &CameraPreview::sig_toPauseOtherV3DSet);
    preview.setStickerImg(QStringLiteral("/tmp/sticker/cat"));
    preview.setVirtualAvatarImg(QStringLiteral("/tmp/avatar.model"), QStringLiteral("blur"), QString());
    preview.setVirtualBackImg(QStringLiteral("blur"), false, 1, 2, 3);
    QVERIFY(!hasFilter(preview, STICKER_FILTER));
    QVERIFY(!hasFilter(preview, AVATAR_3D_FILTER));
    // Other previews are to be paused for an avatar that is really set, so a held one must not
    // send the signal.
    QCOMPARE(pause.count(), 0);
    QVERIFY(hasFilter(preview, VIRTUAL_BACKGROUND_FILTER));
    preview.stopPreview();
}

void TestCameraPreview::avatarBehindBlurIsTransparent()
{
    EngineScene scene;
    DoublePreview preview;
    AnnouncedCameras present({QStringLiteral("synthetic:present")});
    preview.startCameraPreview(scene.id, QStringLiteral("synthetic:present"), 15, 1280, 720);
    // The camera was present at the start and is gone when the avatar is set; the avatar is still
    // expected to go through.
    present.withdraw(QStringLiteral("synthetic:present"));
    QSignalSpy pause(&preview, &CameraPreview::sig_toPauseOtherV3DSet);
    // The letter outside ASCII shows whether the path survives the change to a byte string and
    // back in the file system's encoding.
    const QString model = QStringLiteral("/tmp/äva/model.bin");
    preview.setVirtualAvatarImg(model, QStringLiteral("blur"), QStringLiteral("/tmp/loading.png"));
    QCOMPARE(pause.count(), 1);
    const _virtual_avatar_param &sent = CameraPreviewTestAccess::lastAvatarParam(preview);
    // Behind an avatar, "blur" is sent on as "transparent", and both flags have to agree with it.
    QCOMPARE(QString::fromStdString(sent.bgImgPath), QStringLiteral("transparent"));
    QVERIFY(sent.isBgTransparent);
    QVERIFY(!sent.isBgBlured);
    QCOMPARE(QFile::decodeName(QByteArray::fromStdString(sent.modelPath)), model);
    preview.stopPreview();
}

OCUVI_TEST_CLASS(TestCameraPreview)
#include "tst_camerapreview.moc"
