// Through the engine on the face fixture: a 3D avatar record puts the figure
// in place of the presenter in a scene's merged picture, pausing repeats the
// last picture, removing the kind brings the camera picture back, and two
// avatar channels both draw; each channel's figure follows its own face.
#include "BuildPaths.h"
#include "ImgManager.h"
#include "OpenglImageManagerTestAccess.h"
#include "TestSuite.h"
#include "background/Image3DBgOperator.h"
#include "channel/ChannelAvatar.h"
#include "channel/ChannelBackground.h"
#include "channel/ImageFilters.h"
#include "faces/FaceDetector.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace {

const char *const kAvatarFacePicture = "outside/vyodnnl/tests/data/astronaut-face.png";
const char kAvatarFigure[] = R"({"format": "ocuvi-figure", "version": 1, "name": "T", "skin": "#f1c27d",
  "hair": "#3b2a20", "eyes": "#2b2b2b", "mouth": "#b5485d", "body": "#2a9d8f"})";
const QColor kAvatarRoom(20, 40, 220);

int largestAvatarDifference(const QImage &a, const QImage &b, const QRect &area)
{
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    }
    return largest;
}

bool nearAvatarRoom(const QColor &colour)
{
    return std::abs(colour.red() - kAvatarRoom.red()) < 30 && std::abs(colour.green() - kAvatarRoom.green()) < 30
        && std::abs(colour.blue() - kAvatarRoom.blue()) < 30;
}

// Finds one face with the given coefficients in every picture, or none while
// they are empty; its clock lets every call detect.
class FixedFaceDetector : public FaceDetector
{
public:
    explicit FixedFaceDetector(std::vector<float> coefficients)
        : FaceDetector([now = qint64(0)]() mutable { return now += 1000; })
        , face(std::move(coefficients))
    {
    }

    std::vector<float> face;

protected:
    void detect(const QImage &, FaceDetectResult &result) override
    {
        if (face.empty())
            return;
        result.rects.push_back(cv::Rect(10, 10, 100, 100));
        result.avatarCoefficients.push_back(face);
    }
};

// Something stands in the room's middle half.
bool showsFigure(const QImage &picture)
{
    const QRect middle(picture.width() / 4, picture.height() / 4, picture.width() / 2, picture.height() / 2);
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            if (!nearAvatarRoom(picture.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

// True once the channel's thread has taken an event sent now, which it does
// only between two frames: the frame it was drawing is done, and every later
// one sees what was set before.
bool channelTookTurn(ImageFilters *channel)
{
    if (!channel)
        return false;
    auto taken = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(channel, [taken] { *taken = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&taken] { return taken->load(); }, TestSuite::guardMs(20000));
}

} // namespace

class TestAvatarChannel : public QObject
{
    Q_OBJECT

private slots:
    void renderSize_data();
    void renderSize();
    void avatarReplacesThePresenterInTheScene();
    void channelsFollowTheirOwnFaces();
};

void TestAvatarChannel::renderSize_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("render");
    QTest::newRow("720p") << QSize(1280, 720) << QSize(1280, 720);
    QTest::newRow("snapped") << QSize(1920, 1078) << QSize(1280, 720);
    QTest::newRow("not snapped") << QSize(1280, 716) << QSize(1280, 716);
    QTest::newRow("portrait") << QSize(720, 1280) << QSize(720, 1280);
    QTest::newRow("square") << QSize(256, 256) << QSize(1280, 1280);
}

void TestAvatarChannel::renderSize()
{
    QFETCH(QSize, source);
    QFETCH(QSize, render);
    QCOMPARE(ChannelAvatar::renderSize(source), render);
}

void TestAvatarChannel::avatarReplacesThePresenterInTheScene()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestAvatarChannel", "avatarReplacesThePresenterInTheScene");
        QVERIFY_CHILD(output);
        return;
    }
    const QImage face =
        QImage(BuildPaths::source(QString::fromUtf8(kAvatarFacePicture))).convertToFormat(QImage::Format_RGBA8888);
    QVERIFY(!face.isNull());
    QTemporaryDir dir;
    QFile figure(dir.filePath("t.figure.json"));
    QVERIFY(figure.open(QIODevice::WriteOnly) && figure.write(kAvatarFigure) > 0);
    figure.close();
    QImage room(320, 180, QImage::Format_RGB32);
    room.fill(kAvatarRoom);
    QVERIFY(room.save(dir.filePath("room.png")));
    QImage other(face.size(), QImage::Format_RGBA8888);
    other.fill(QColor(200, 200, 200));

    OpenglImageManager *engine = OpenglImageManager::instance();
    const QRect whole(0, 0, face.width(), face.height());
    struct Channel
    {
        int scene;
        int channel;
    };
    QList<Channel> channels;
    for (bool share : {false, true}) {
        const int scene = engine->genSceneFilters();
        engine->initImageParam(scene, share, 0, 30, false, false);
        channels.append({scene, engine->genChannelFilters(scene, true)});
    }
    // The merge of this request: the scene merges on its own thread.
    const auto merged = [&](const Channel &at, const QImage &picture) {
        engine->sendChannelFrame(at.scene, at.channel, picture, false, true, false);
        engine->mergeImages(at.scene, {{at.channel, whole, 0.0}}, face.width(), face.height(), Qt::black, QImage(),
                            QImage());
        QImage result;
        engine->waitMergeImg(at.scene, result, TestSuite::guardMs(20000));
        return result.convertToFormat(QImage::Format_RGBA8888);
    };
    const auto isCamera = [&](const Channel &at) {
        const QImage result = merged(at, face);
        return result.size() == face.size() && largestAvatarDifference(result, face, whole) <= 3;
    };
    // The room shows at the corner, where the camera picture has space.
    const auto isAvatar = [&](const Channel &at, const QImage &picture) {
        const QImage result = merged(at, picture);
        return result.size() == face.size() && nearAvatarRoom(result.pixelColor(3, 3))
            && largestAvatarDifference(result, face, QRect(100, 90, 50, 50)) > 30;
    };
    for (const Channel &at : channels)
        QTRY_VERIFY_WITH_TIMEOUT(isCamera(at), TestSuite::guardMs(20000));

    _virtual_avatar_param avatar;
    avatar.modelPath = figure.fileName().toStdString();
    avatar.bgImgPath = dir.filePath("room.png").toStdString();
    for (const Channel &at : channels)
        engine->setChannelFilterParas(at.scene, at.channel, AVATAR_3D_FILTER, AVATAR_3D_PARAS, &avatar);
    for (const Channel &at : channels)
        QTRY_VERIFY_WITH_TIMEOUT(isAvatar(at, face), TestSuite::guardMs(30000));

    // Paused, the channel repeats the last picture it drew, whatever the
    // camera sends: a picture without a face, or the face, which the
    // detector would follow into a slightly different figure. That picture
    // is the frame the channel was drawing when the pause came, on its own
    // thread, after any merge looked: it is taken once the channel is past it.
    const Channel first = channels.first();
    avatar.isPaused = true;
    engine->setChannelFilterParas(first.scene, first.channel, AVATAR_3D_FILTER, AVATAR_3D_PARAS, &avatar);
    QVERIFY(channelTookTurn(OpenglImageManagerTestAccess::channel(*engine, first.scene, first.channel)));
    const QImage kept = merged(first, other);
    QVERIFY(kept.size() == face.size() && nearAvatarRoom(kept.pixelColor(3, 3)) && showsFigure(kept));
    QVERIFY(largestAvatarDifference(kept, face, QRect(100, 90, 50, 50)) > 30);
    for (const QImage &camera : {other, face}) {
        for (int frame = 0; frame < 5; ++frame)
            QCOMPARE(largestAvatarDifference(merged(first, camera), kept, whole), 0);
    }

    engine->removeChannelImageFilter(first.scene, first.channel, AVATAR_3D_FILTER);
    QTRY_VERIFY_WITH_TIMEOUT(isCamera(first), TestSuite::guardMs(20000));
    QVERIFY(isAvatar(channels.last(), face));
    OpenglImageManager::releaseInstance();
}

// Two avatar channels share the one figure library: a face the other channel
// found meanwhile never drives this one's figure, also not while this one's
// presenter is out of the picture.
void TestAvatarChannel::channelsFollowTheirOwnFaces()
{
    QTemporaryDir dir;
    QFile figure(dir.filePath("t.figure.json"));
    QVERIFY(figure.open(QIODevice::WriteOnly) && figure.write(kAvatarFigure) > 0);
    figure.close();
    QImage room(320, 180, QImage::Format_RGB32);
    room.fill(kAvatarRoom);
    QVERIFY(room.save(dir.filePath("room.png")));
    Image3DBgOperator *op = Image3DBgOperator::instance();
    const auto endFigure = qScopeGuard([op] {
        op->init(std::string(), std::string(), std::string(), false, false, false);
        op->deInit();
    });
    op->init(figure.fileName().toStdString(), dir.filePath("room.png").toStdString(), std::string(), false, false,
             false);
    QImage camera(640, 360, QImage::Format_RGBA8888);
    camera.fill(QColor(200, 200, 200));
    ChannelBackground background;
    // The first coefficient opens the mouth.
    FixedFaceDetector openMouth({1.0f});
    FixedFaceDetector closedMouth({0.0f});
    ChannelAvatar first;
    ChannelAvatar second;
    QImage firstFigure = camera;
    QVERIFY(first.apply(firstFigure, &openMouth, background, false, false));
    QImage secondFigure = camera;
    QVERIFY(second.apply(secondFigure, &closedMouth, background, false, false));
    QVERIFY(nearAvatarRoom(firstFigure.pixelColor(3, 3)));
    QVERIFY(firstFigure != secondFigure);

    openMouth.face.clear();
    QImage again = camera;
    QVERIFY(first.apply(again, &openMouth, background, false, false));
    QVERIFY(again == firstFigure);
}

OCUVI_TEST_CLASS(TestAvatarChannel)
#include "tst_avatarchannel.moc"
