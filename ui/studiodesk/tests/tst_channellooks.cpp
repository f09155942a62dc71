// A camera channel's look on the canvas: the setters of transitions, beauty
// levels, sticker and background, the stored look put back when a scene is
// opened or a channel switches to the camera, and the canvas side of the
// camera settings window's OK.
#include "ChannelItemTestAccess.h"
#include "AnnouncedCameras.h"
#include "BuildPaths.h"
#include "CameraPictureFolders.h"
#include "CameraPreviewTestAccess.h"
#include "PlacedFiles.h"
#include "ClipServer.h"
#include "studiodesk/VideoSourceManager.h"
#include "capture/CTrans.h"
#include "studiodesk/cameraset/CameraPreview.h"
#include "studiodesk/cameraset/CameraSetLookWriter.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/scenario/ScenarioJsonCodec.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "studiodesk/cameraset/CameraSetSliderWidget.h"
#include "studiodesk/cameraset/CameraSetWindow.h"
#include "CameraSetWindowTestAccess.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/graphicspart/CanvasChannelLook.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "vyoimage/OpenglImageManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Used as the default address of the sources below and announced as a device by OpenedScene, so
// both sides must use the same text.
const char kLookCamera[] = "synthetic:looks";

// Gives each source a new id. Two sources may share one camera address and still be told apart,
// which the test of switching sources relies on.
SourceData cameraSource(const CameraSettings &look, int kind = SourceType::LocalCamera,
                        const QString &address = QLatin1String(kLookCamera))
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = kind;
    source.description = address;
    source.camerasettings = look;
    return source;
}

template <typename Test>
double shareOf(const QImage &picture, const QRect &rect, Test test)
{
    // The rectangle is cut to the picture, and the share is taken of what remains. If half of it
    // lies outside, the other half alone counts. A null picture leaves nothing and gives 0, so a
    // waiting check for a large share simply tries again.
    const QRect inside = rect & picture.rect();
    if (inside.isEmpty())
        return 0;
    int count = 0;
    // QRect's right() and bottom() are the last column and row inside, hence the <= in both loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(picture.pixel(x, y)) ? 1 : 0;
    return double(count) / (double(inside.width()) * inside.height());
}

// A network camera's three-second clip: a white bar sweeping left to right
// over blue, as the synthetic camera's bar sweeps; empty when the ffmpeg tool
// fails. The noise makes it larger than what the player keeps of a stream's
// start, so playing it again asks the server for it again.
QByteArray sweepClip(const QString &folder)
{
    const QString path = folder + QStringLiteral("/sweep.ts");
    QProcess ffmpeg;
    // The bar is 32 of 640 pixels wide and moves 160 pixels a second: about 11 per frame at 15
    // frames a second, and 480 over the three seconds. It then starts over at the left, a jump
    // SweepWatch has to leave out.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-f", "lavfi", "-i", "color=c=0x3c64b4:s=640x360:r=15:d=3", "-f", "lavfi", "-i",
                  "color=c=white:s=32x360:r=15:d=3", "-filter_complex",
                  "[0][1]overlay=x='t*160':y=0,noise=alls=20:allf=t", "-c:v", "mpeg2video", "-q:v", "1", "-f",
                  "mpegts", "-y", path});
    // waitForFinished() is false on a timeout and also when the tool cannot be started, so the
    // exit code is read only after a completed run.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Which way the camera's bright bar moves along one row of the composed
// picture, between two columns: +1 to the right, -1 to the left, 0 until
// five of the last six moves agree. A move longer than half the span is the
// bar starting over and is not counted.
class SweepWatch
{
public:
    // The row and columns are positions in the composed picture, and both end columns belong to
    // the span.
    SweepWatch(int row, int left, int right)
        : m_row(row)
        , m_left(left)
        , m_right(right)
    {
    }

    // Meant to be called again and again with newer pictures, since the object remembers the last
    // column and the moves so far. A new watch is needed to judge a changed picture without the
    // old moves.
    int direction(const QImage &composed)
    {
        const int column = barColumn(composed);
        if (column < 0 || column == m_last) {
            // A picture without the bar leaves the last known column in place, so the next
            // sighting is compared with it. A bar that has not moved adds no move either, and the
            // same picture may be handed in twice.
            m_last = column < 0 ? m_last : column;
            return verdict();
        }
        // The first sighting has nothing to compare with and is just remembered. For a span of 340
        // columns a move has to be shorter than 170: 40 to 51 counts as right, while 330 to 5 is a
        // restart and is dropped.
        if (m_last >= 0 && qAbs(column - m_last) < (m_right - m_left) / 2)
            m_moves.append(column > m_last ? 1 : -1);
        m_last = column;
        return verdict();
    }

private:
    int barColumn(const QImage &composed) const
    {
        // No picture yet, or one too small for the row or the right end, counts as "no bar" so
        // that pixel() is not asked for a place outside.
        if (composed.isNull() || m_row >= composed.height() || m_right >= composed.width())
            return -1;
        int sum = 0;
        int count = 0;
        for (int x = m_left; x <= m_right; ++x) {
            // The clip's blue, 0x3c64b4, has a grey value of 98, far below 215 even with the
            // noise, while the white bar lies above it. The result is the middle of the bright
            // columns: 100 to 131 give 115.
            if (qGray(composed.pixel(x, m_row)) > 215) {
                sum += x;
                ++count;
            }
        }
        return count > 0 ? sum / count : -1;
    }

    int verdict() const
    {
        // Fewer than six moves give no verdict, so one or two accidental steps do not decide.
        if (m_moves.size() < 6)
            return 0;
        int sum = 0;
        for (int i = m_moves.size() - 6; i < m_moves.size(); ++i)
            sum += m_moves.at(i);
        // Five moves right and one left add up to 5 - 1 = 4, the lowest sum that passes. Four
        // against two give 2 and leave the verdict open.
        return sum >= 4 ? 1 : sum <= -4 ? -1 : 0;
    }

    const int m_row;
    const int m_left;
    const int m_right;
    // -1 means that no bar has been seen yet.
    int m_last = -1;
    // Holds 1 or -1 for each counted move since the start; verdict() reads the last six.
    QVector<int> m_moves;
};

// The share of a rectangle's pixels that are the network camera's status
// card (a pale grey), or the sweep clip's blue.
double cardShare(const QImage &picture, const QRect &rect)
{
    // The clip's white bar passes this test as well. It covers 32 of 640 columns, 5 percent, so
    // the callers compare with 0.1 or 0.2 and not with zero.
    return shareOf(picture, rect, [](QRgb p) { return qRed(p) > 225 && qGreen(p) > 225 && qBlue(p) > 225; });
}

double clipBlueShare(const QImage &picture, const QRect &rect)
{
    // The clip's blue is red 60, green 100, blue 180. Blue has to exceed 140 in both comparisons,
    // which leaves 40 for noise and compression. The white bar and the grey card fail because
    // their channels are nearly equal.
    return shareOf(picture, rect, [](QRgb p) { return qBlue(p) > qRed(p) + 80 && qBlue(p) > qGreen(p) + 40; });
}

bool sameColour(QRgb a, QRgb b)
{
    // Each channel may differ by at most 11. It compares two places of one picture, so the
    // expected colour need not be known.
    return qAbs(qRed(a) - qRed(b)) < 12 && qAbs(qGreen(a) - qGreen(b)) < 12 && qAbs(qBlue(a) - qBlue(b)) < 12;
}

// The list must not be empty, because its first source becomes the selected one. Further sources
// are stored but not shown until the channel switches to them.
ChannelData cameraChannel(const QList<SourceData> &sources)
{
    ChannelData channel;
    channel.channelId = ScenarioIds::create();
    channel.type = ChannelType::Camera;
    channel.visible = true;
    channel.geometry = QRectF(320, 180, 640, 360);
    channel.sources = sources;
    channel.sourceSel = sources.first().sourceId;
    return channel;
}

// A stored scene of one camera channel, opened in a scene view as the studio
// opens it.
struct OpenedScene
{
    OpenedScene(SceneShowFixture &fixture, const QList<SourceData> &sources)
        : channel(cameraChannel(sources))
    {
        // The scene goes into the store and is read back, so the view is built from the stored
        // form and not from the values in hand. The view gets its id before it creates the scene,
        // since later signals are matched by id.
        sceneId = fixture.addScene({channel});
        SceneData scene;
        EpisodeInfoManager::getInstance()->getSceneData(sceneId, scene);
        view.resize(640, 360);
        view.setSceneId(sceneId);
        view.createScene_new(scene);
    }

    OcuviGraphics::VyoGraphicsScene *canvas() const { return view.canvas(); }
    // Looked up anew at each use. The scene has one channel, so index 0 is the one; without an
    // item the result is null.
    vyoGraphicsRectItem *item() const { return canvas()->findChannelItemByIndex(0); }
    // The first source is the one selected at opening. After a switch this still names the first
    // one and not the one shown.
    QString sourceId() const { return channel.sources.first().sourceId; }

    // The parameters of a filter kind of the channel; false when it is not set.
    bool filter(ImageFilterType kind, std::map<std::string, double> *values = nullptr) const
    {
        // A map of its own lets a caller ask only whether the filter is set. When a map was
        // passed, it is replaced even if the filter is not set, so values from an earlier question
        // cannot be mistaken for new ones.
        std::map<std::string, double> found;
        const bool set = OpenglImageManager::instance()->getChannelFilterParas(
            canvas()->getSceneFilterID(), item()->getChannelFilterID(), kind, found);
        if (values)
            *values = found;
        return set;
    }

    // Declared before the view on purpose: the camera is announced before the view exists and goes
    // away after the view is destroyed.
    AnnouncedCameras devices{{QLatin1String(kLookCamera)}};
    ChannelData channel;
    QString sceneId;
    CSceneShowItemWidget view;
};

// A ten-second clip of the face fixture on a grey room, as a camera sees a
// presenter; empty when the ffmpeg tool fails.
QString faceClip(const QString &folder)
{
    const QString path = folder + QStringLiteral("/face.ts");
    QProcess ffmpeg;
    // The still picture is repeated at 10 frames a second for 10 seconds. The padding makes the
    // frame 456 by 256 with the picture 100 pixels from the left, so a 256 pixel wide face has
    // grey on both sides and its point (128, 128) in the middle of the frame.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-loop", "1", "-i", BuildPaths::source("outside/vyodnnl/tests/data/astronaut-face.png"),
                  "-vf", "pad=456:256:100:0:color=0x808080,format=yuv420p", "-r", "10", "-t", "10", "-c:v",
                  "mpeg2video", "-q:v", "2", "-f", "mpegts", "-y", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 ? path : QString();
}

// The file camera named while the holder lives, heard by the studio as a
// camera plugged in.
struct NamedFileCamera
{
    explicit NamedFileCamera(const QString &clip)
    {
        // The variable is set before the signal, because whoever looks for cameras on hearing it
        // has to find the name already there. The environment belongs to the whole process, so two
        // such holders must not overlap.
        qputenv("OCUVI_FILE_CAMERA", QFile::encodeName(clip));
        emit CTrans::instance()->updateAll();
    }
    ~NamedFileCamera()
    {
        // Taken away before the signal, in the same order as above, so that the new look round
        // finds no file camera.
        qunsetenv("OCUVI_FILE_CAMERA");
        emit CTrans::instance()->updateAll();
    }
};

bool nearColour(const QImage &picture, const QPoint &at, const QColor &colour, int tolerance)
{
    // A point outside, which is the case for any point of a null picture, is "not near" and lets a
    // waiting check go on until a picture arrives.
    if (!picture.rect().contains(at))
        return false;
    const QColor seen = picture.pixelColor(at);
    // The tolerance itself still passes: with 24 and an expected 128, values from 104 to 152 are
    // accepted.
    return qAbs(seen.red() - colour.red()) <= tolerance && qAbs(seen.green() - colour.green()) <= tolerance
        && qAbs(seen.blue() - colour.blue()) <= tolerance;
}

double valueOf(const std::map<std::string, double> &values, const char *key)
{
    // A missing key gives NaN, which equals no expected number. A default of 0 would let a value
    // that was not set pass for one that is zero.
    const auto found = values.find(key);
    return found == values.end() ? qQNaN() : found->second;
}

} // namespace

// The slots share one fixture, one temporary folder and the interface language. The scenes opened
// in them go into the same store, so they are found by id and not by position.
class TestChannelLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void setters_data();
    void setters();
    void transitions();
    void backgroundRecordFlags_data();
    void backgroundRecordFlags();
    void storedBackgroundResolved();
    void beautyLevelsByLanguage_data();
    void beautyLevelsByLanguage();
    void lookPutBackOnOpening();
    void lookKeptThroughSaveAndFreshLoad_data();
    void lookKeptThroughSaveAndFreshLoad();
    void lookPutBackOnSwitchToTheCamera();
    void resetTakesTheStoredLook();
    void windowOkAndCancel_data();
    void windowOkAndCancel();
    void windowLookReachesTheComposedPicture_data();
    void windowLookReachesTheComposedPicture();
    void awayNetworkCameraCardOnTheCanvasOnly_data();
    void awayNetworkCameraCardOnTheCanvasOnly();
    void chosenBackgroundInPreviewAndComposedPicture_data();
    void chosenBackgroundInPreviewAndComposedPicture();

private:
    SceneShowFixture m_fixture;
    QTemporaryDir m_files;
    QString m_language;
};

void TestChannelLooks::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    // Read before English is set, since the next line replaces it. The tests below expect the one
    // beauty level that English uses for smoothing, whitening and thin face.
    m_language = SettingsDataManager::Instance()->getLanguage();
    QVERIFY(SettingsDataManager::Instance()->setLanguage(QStringLiteral("en")));
}

void TestChannelLooks::cleanupTestCase()
{
    // Puts back what initTestCase() found, for tests that run later in the same process.
    SettingsDataManager::Instance()->setLanguage(m_language);
}

// Each row: one setter call after an optional first one, and what the
// channel's engine filter of that kind then holds.
void TestChannelLooks::setters_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("otherSource");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");   // empty: the kind is not set; "*": set, no value read
    QTest::addColumn<double>("expected");
    QTest::newRow("grinding 30") << "grinding" << 30 << false << int(SKIN_SMOOTHING_FILTER)
                                 << FilterKey::kSmoothStrength << 30.0;
    // The test first sets 30, so this row shows that level 0 takes an existing filter away and not
    // just that none was made.
    QTest::newRow("grinding 0 removes") << "grinding" << 0 << false << int(SKIN_SMOOTHING_FILTER) << "" << 0.0;
    // Negative levels are real values for whitening and must arrive unchanged, neither cut to 0
    // nor treated as "off".
    QTest::newRow("whiten -5") << "whiten" << -5 << false << int(WHITENING_FILTER) << FilterKey::kWhiteningStrength
                               << -5.0;
    QTest::newRow("thin face by id") << "thinfaceById" << 20 << false << int(SLIM_FACE_FILTER)
                                     << FilterKey::kSlimFaceStrength << 20.0;
    // The setters that take ids act on the channel only while it shows the named source. A change
    // meant for another source must not appear on the picture shown now.
    QTest::newRow("lipstick by id, another source") << "lipstickById" << 40 << true << int(RED_LIPS_FILTER) << ""
                                                    << 0.0;
    // The green screen is off here, yet the key values are handed on: 123 goes in and has to be
    // found as the similarity.
    QTest::newRow("key values, green screen off") << "keyedBackground" << 123 << false
                                                  << int(VIRTUAL_BACKGROUND_FILTER) << FilterKey::kSimilarity << 123.0;
    QTest::newRow("keyed background, another source") << "keyedBackground" << 123 << true
                                                      << int(VIRTUAL_BACKGROUND_FILTER) << "" << 0.0;
    QTest::newRow("empty background removes") << "emptyBackground" << 0 << false << int(VIRTUAL_BACKGROUND_FILTER)
                                              << "" << 0.0;
    QTest::newRow("sticker file") << "sticker" << 1 << false << int(STICKER_FILTER) << "*" << 0.0;
    QTest::newRow("sticker file missing") << "sticker" << 0 << false << int(STICKER_FILTER) << "" << 0.0;
}

void TestChannelLooks::setters()
{
    QFETCH(QString, call);
    QFETCH(int, value);
    QFETCH(bool, otherSource);
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(double, expected);
    OpenedScene scene(m_fixture, {cameraSource(CameraSettings())});
    OcuviGraphics::VyoGraphicsScene *canvas = scene.canvas();
    QVERIFY(scene.item());
    const QString channelId = scene.channel.channelId;
    const QString storedSticker = QStringLiteral("/stored.png");
    // A path that none of the setter calls uses. Afterwards it shows whether the canvas left the
    // store alone or cleared the selection.
    EpisodeInfoManager::getInstance()->setSourceDynamicSticker(scene.sceneId, channelId, scene.sourceId(),
                                                               storedSticker);
    // A newly made id belongs to no source of this channel, so it stands for one that is not
    // shown.
    const QString sourceId = otherSource ? ScenarioIds::create() : scene.sourceId();
    const QString sticker = m_files.filePath(QStringLiteral("sticker_bear.png"));
    // The sticker setter needs a file that exists and can be loaded; what the picture shows does
    // not matter.
    QImage(8, 8, QImage::Format_RGBA8888).save(sticker);
    if (call == "grinding") {
        // Gives the row with 0 something to remove. In the row with 30 the same level is set
        // twice, which must do no harm.
        canvas->setChannelGrinding(0, 30);
        canvas->setChannelGrinding(0, value);
    } else if (call == "whiten") {
        canvas->setChannelWhiten(0, value);
    } else if (call == "thinfaceById") {
        canvas->setChannelThinFaceById(channelId, sourceId, value);
    } else if (call == "lipstickById") {
        canvas->setChannelLipstickById(channelId, sourceId, value);
    } else if (call == "keyedBackground") {
        canvas->adjustChannelVirtualBackImageByID(channelId, sourceId, QStringLiteral("blur"), false, value, 45, 67);
    } else if (call == "emptyBackground") {
        // A background is set first so that the empty name has one to remove.
        canvas->setChannelVirtualBackground(0, QStringLiteral("transparent"), true);
        canvas->setChannelVirtualBackground(0, QString(), true);
    } else if (call == "sticker") {
        canvas->setChannelDynamicSticker(0, sticker);
        // The missing file comes after a good one, so the test sees the old sticker being taken
        // off and not merely a new one failing to appear.
        if (value == 0)
            canvas->setChannelDynamicSticker(0, m_files.filePath(QStringLiteral("gone.png")));
    }
    std::map<std::string, double> values;
    const bool set = scene.filter(ImageFilterType(kind), &values);
    // An empty key in the data means that the kind must not be set at all. The value is compared
    // after this, since there is none to read without the filter.
    QCOMPARE(set, !key.isEmpty());
    if (set && key != QLatin1String("*"))
        QCOMPARE(valueOf(values, key.toLatin1().constData()), expected);
    if (call == "sticker") {
        SourceData stored;
        EpisodeInfoManager::getInstance()->getSourceData(scene.sceneId, channelId, scene.sourceId(), stored);
        // Showing a sticker does not write to the store, so "/stored.png" stays. A file that
        // cannot be found clears the stored selection too, or the next opening would look for it
        // again.
        QCOMPARE(stored.camerasettings.dynamicStickerSel, value == 0 ? QString() : storedSticker);
    }
}

void TestChannelLooks::transitions()
{
    OpenedScene scene(m_fixture, {cameraSource(CameraSettings())});
    OcuviGraphics::VyoGraphicsScene *canvas = scene.canvas();
    // The span is text in seconds and becomes milliseconds: "1.5" gives 1500. Text that is no
    // number, as "slow" below, gives 0.
    canvas->setChannelAnimationSpan(0, QStringLiteral("1.5"));
    QCOMPARE(ChannelItemTestAccess::getAnimationDuration(*scene.item()), 1500);
    canvas->setChannelAnimationSpanById(scene.channel.channelId, QStringLiteral("slow"));
    QCOMPARE(ChannelItemTestAccess::getAnimationDuration(*scene.item()), 0);
    // The result is one less than the type passed in: 0 gives -1 and 3 gives 2. A channel index
    // that does not exist gives -1 as well, so -1 alone does not tell the two cases apart.
    QCOMPARE(canvas->setChannelAnimationType(0, 0), -1);
    QCOMPARE(canvas->setChannelAnimationTypeById(scene.channel.channelId, 3), 2);
    QCOMPARE(canvas->setChannelAnimationType(5, 3), -1);
}

void TestChannelLooks::backgroundRecordFlags_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("blur");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("blur") << "blur" << true << false;
    QTest::newRow("transparent") << "transparent" << false << true;
    QTest::newRow("picture") << "/pictures/beach.jpg" << false << false;
    // The special names are compared with their exact case, so "Blur" is taken for a picture's
    // name and sets neither flag.
    QTest::newRow("Blur is a name") << "Blur" << false << false;
}

void TestChannelLooks::backgroundRecordFlags()
{
    QFETCH(QString, background);
    QFETCH(bool, blur);
    QFETCH(bool, transparent);
    const _virtual_background_param record = CanvasChannelLook::backgroundRecord(background, true);
    // The name is carried along unchanged even when it is a special one; the flags come in
    // addition to it. The similarity of 400 is filled in without the caller giving one.
    QCOMPARE(QString::fromStdString(record.bgImgPath), background);
    QCOMPARE(record.isBgBlured, blur);
    QCOMPARE(record.isBgTransparent, transparent);
    QVERIFY(record.isGreenScreen);
    QCOMPARE(record.similarity, 400);
}

// A built-in background stored with another installation's folder is found
// below this one; a missing one gives the caller's fallback.
void TestChannelLooks::storedBackgroundResolved()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString folder = appDir + QStringLiteral("/defaultimages/virtualbackground");
    PlacedFiles placed;
    // An empty file is enough, because the lookup is about the file being there and not about its
    // contents.
    QFile present(placed.take(folder + QStringLiteral("/tst-looks-present.jpg")));
    QVERIFY(present.open(QIODevice::WriteOnly));
    present.close();
    const QString other = QStringLiteral("C:/Program Files/Ocuvi/defaultimages/virtualbackground/");
    const QString missing = QStringLiteral("fallback");
    // The part from "defaultimages" on is kept and the folder before it replaced by this
    // program's. With true the result has to exist, otherwise the fallback is returned.
    QCOMPARE(CanvasChannelLook::resolveBackground(other + "tst-looks-present.jpg", true, missing), present.fileName());
    QCOMPARE(CanvasChannelLook::resolveBackground(other + "tst-looks-gone.jpg", true, missing), missing);
    // With false the moved path is returned without looking for the file, so the caller gets a
    // name that may not exist.
    QCOMPARE(CanvasChannelLook::resolveBackground(other + "tst-looks-gone.jpg", false, missing),
             folder + QStringLiteral("/tst-looks-gone.jpg"));
    // A picture from elsewhere has no built-in folder in its path and comes back as it is, with no
    // fallback although the test did not create it. The special name "blur" is passed through in
    // the same way.
    QCOMPARE(CanvasChannelLook::resolveBackground(QStringLiteral("/home/me/beach.jpg"), true, missing),
             QStringLiteral("/home/me/beach.jpg"));
    QCOMPARE(CanvasChannelLook::resolveBackground(QStringLiteral("blur"), true, missing), QStringLiteral("blur"));
}

// Only a Chinese interface restores the three levels of their own; zh-tw
// takes the one level as every other language.
void TestChannelLooks::beautyLevelsByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QList<int>>("levels");   // smoothing, whitening, thin face; 0 not set
    // The look stores 30, none and 10 for the three levels and 50 as the one level. Chinese uses
    // the three and ignores the 50; the other two rows put 50 into all three filters and ignore
    // the 30 and the 10.
    QTest::newRow("zh") << "zh" << QList<int>{30, 0, 10};
    QTest::newRow("en") << "en" << QList<int>{50, 50, 50};
    QTest::newRow("zh-tw") << "zh-tw" << QList<int>{50, 50, 50};
}

void TestChannelLooks::beautyLevelsByLanguage()
{
    QFETCH(QString, language);
    QFETCH(QList<int>, levels);
    OpenedScene scene(m_fixture, {cameraSource(CameraSettings())});
    // Changed after the scene was opened, so it is the restoring call that has to read the
    // language at that moment.
    QVERIFY(SettingsDataManager::Instance()->setLanguage(language));
    CameraSettings look;
    look.grinding = 30;
    look.thinface = 10;
    look.beauty = 50;
    QCOMPARE(scene.canvas()->restoreCameraChannelSet(0, look), scene.item());
    // Back to English before the comparisons: a failing QCOMPARE leaves the function at once and
    // would carry the changed language into the next tests.
    QVERIFY(SettingsDataManager::Instance()->setLanguage(QStringLiteral("en")));
    // In the order of the levels in the data rows, since both are read with the same index.
    const struct
    {
        ImageFilterType kind;
        const char *key;
    } kinds[] = {{SKIN_SMOOTHING_FILTER, FilterKey::kSmoothStrength},
                 {WHITENING_FILTER, FilterKey::kWhiteningStrength},
                 {SLIM_FACE_FILTER, FilterKey::kSlimFaceStrength}};
    for (int i = 0; i < 3; ++i) {
        std::map<std::string, double> values;
        // A level of 0 must leave the filter out altogether; one that is set with strength 0 would
        // fail here.
        QCOMPARE(scene.filter(kinds[i].kind, &values), levels.at(i) != 0);
        if (levels.at(i) != 0)
            QCOMPARE(valueOf(values, kinds[i].key), double(levels.at(i)));
    }
    // The scene has one channel, so index 4 finds no item and the call returns null.
    QVERIFY(!scene.canvas()->restoreCameraChannelSet(4, look));
}

// A scene saved with a camera look shows it again when it is opened: the
// effects reach the engine, a rebased background that is missing leaves none,
// and the round shape cuts the composed picture's corners.
void TestChannelLooks::lookPutBackOnOpening()
{
    CameraSettings look;
    look.isCircle = true;
    // Stored as transparency in percent: 30 leaves an opacity of 1 - 0.30 = 0.7, which is what the
    // engine holds below.
    look.alpha = QStringLiteral("30");
    // Differs from the smoothing level on the next line so that the test can tell which one was
    // used. In English the one level wins and the filter gets 40.
    look.beauty = 40;
    look.grinding = 10;
    look.lipstick = 25;
    look.backgroundPic = QStringLiteral("D:/old/defaultimages/virtualbackground/tst-looks-none.jpg");
    OpenedScene scene(m_fixture, {cameraSource(look)});
    std::map<std::string, double> values;
    QVERIFY(scene.filter(SKIN_SMOOTHING_FILTER, &values));
    QCOMPARE(valueOf(values, FilterKey::kSmoothStrength), 40.0);
    QVERIFY(scene.filter(RED_LIPS_FILTER, &values));
    QCOMPARE(valueOf(values, FilterKey::kRedlipsStrength), 25.0);
    // The stored folder is replaced by this program's, where no such file exists. The channel then
    // goes without a background and does not keep the old path.
    QVERIFY(!scene.filter(VIRTUAL_BACKGROUND_FILTER));
    QVERIFY(scene.filter(BASIC_IMAGE_FILTER, &values));
    QCOMPARE(valueOf(values, FilterKey::kIsRoundCamera), 1.0);
    QCOMPARE(valueOf(values, FilterKey::kAlphaStrength), 0.7);

    scene.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
    OcuviGraphics::VyoGraphicsScene *canvas = scene.canvas();
    const QRect area = scene.item()->getViewRect();
    // The middle must differ from the canvas colour, which proves that the camera is drawn at all;
    // an empty canvas would otherwise pass. The point 4 pixels inside the corner lies outside the
    // circle and must have exactly that colour.
    const auto roundShown = [&] {
        QImage shown;
        canvas->getCurrentImage(shown);
        if (shown.isNull())
            return false;
        const QColor middle = shown.pixelColor(area.center());
        const QColor corner = shown.pixelColor(area.topLeft() + QPoint(4, 4));
        return middle != QColor(53, 53, 53) && corner == QColor(53, 53, 53);
    };
    // The composed picture follows the first camera frames, so the check is repeated until it
    // holds or the time is up.
    QTRY_VERIFY_WITH_TIMEOUT(roundShown(), TestSuite::guardMs(20000));
}

// The window's look, written as its OK writes it, is in the scenario file
// and is put back on the camera of a canvas built from a fresh reading of
// that file, whatever the kind of camera.
void TestChannelLooks::lookKeptThroughSaveAndFreshLoad_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("address");
    QTest::newRow("local camera") << int(SourceType::LocalCamera) << QString::fromLatin1(kLookCamera);
    // The test starts no server at this address. The look has to be put back from the file whether
    // or not the camera delivers a picture.
    QTest::newRow("network camera") << int(SourceType::NetworkCamera) << QStringLiteral("http://127.0.0.1:9/gone.ts");
}

void TestChannelLooks::lookKeptThroughSaveAndFreshLoad()
{
    QFETCH(int, kind);
    QFETCH(QString, address);
    OpenedScene opened(m_fixture, {cameraSource(CameraSettings(), kind, address)});
    CameraSettings look;
    look.isCircle = true;
    look.isMirror = true;
    look.backgroundPic = QStringLiteral("blur");
    look.beauty = 40;
    look.lipstick = 25;
    look.dynamicStickerSel = QStringLiteral("/defaultimages/stickers/dynamicstickers/tst-looks.png");
    look.virtual3dID = QStringLiteral("avatar-7");
    CameraSetLookWriter::writeSource({opened.sceneId, opened.channel.channelId, opened.sourceId()}, look, false, true);

    // Makes pending changes reach the disk now; the file read below could otherwise still hold the
    // look from before.
    EpisodeInfoManager::getInstance()->flushSaves();
    QFile file(UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/scenarioinfo.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Filled from the file alone. Asking the store instead would return what is in memory and
    // would not show that the look was written.
    ScenarioData fresh;
    ScenarioJsonCodec::read(QJsonDocument::fromJson(file.readAll()).object(), fresh);
    SceneData scene;
    // The shared fixture may hold scenes of other tests, so the right one is found by id. Without
    // a match the scene stays empty and the channel count below fails.
    for (const SceneData &read : qAsConst(fresh.scenes)) {
        if (read.sceneId == opened.sceneId)
            scene = read;
    }
    QCOMPARE(scene.channels.size(), 1);
    const CameraSettings stored = scene.channels.first().sources.first().camerasettings;
    QVERIFY(stored.isCircle && stored.isMirror);
    QCOMPARE(stored.backgroundPic, look.backgroundPic);
    QCOMPARE(stored.beauty, 40);
    QCOMPARE(stored.lipstick, 25);
    QCOMPARE(stored.dynamicStickerSel, look.dynamicStickerSel);
    QCOMPARE(stored.virtual3dID, look.virtual3dID);

    // A second view, built from the data just read. The first one is still open but did not get
    // its look from the file, so it would prove nothing.
    CSceneShowItemWidget view;
    view.resize(640, 360);
    view.setSceneId(scene.sceneId);
    view.createScene_new(scene);
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    QVERIFY(item);
    // The item's own record of the look is checked here, the engine's filters further down: either
    // could be right while the other was missed.
    const CameraSettings shown = ChannelItemTestAccess::cameraSettings(item->look());
    QVERIFY(shown.isCircle && shown.isMirror);
    QCOMPARE(shown.backgroundPic, look.backgroundPic);
    std::map<std::string, double> values;
    // Asked with the new view's ids, because OpenedScene::filter() answers for the first view.
    QVERIFY(OpenglImageManager::instance()->getChannelFilterParas(view.canvas()->getSceneFilterID(),
                                                                   item->getChannelFilterID(), BASIC_IMAGE_FILTER,
                                                                   values));
    QCOMPARE(valueOf(values, FilterKey::kIsRoundCamera), 1.0);
    QCOMPARE(valueOf(values, FilterKey::kIsMirrored), 1.0);
    QVERIFY(OpenglImageManager::instance()->getChannelFilterParas(view.canvas()->getSceneFilterID(),
                                                                   item->getChannelFilterID(), SKIN_SMOOTHING_FILTER,
                                                                   values));
    // The interface is English here, so the one level of 40 is the smoothing strength.
    QCOMPARE(valueOf(values, FilterKey::kSmoothStrength), 40.0);
}

// A channel that switches to a camera source takes that source's stored
// look; switching back to the first camera puts its own back.
void TestChannelLooks::lookPutBackOnSwitchToTheCamera()
{
    CameraSettings plain;
    CameraSettings smooth;
    smooth.beauty = 60;
    smooth.grinding = 60;
    smooth.isMirror = true;
    // Both sources have the same camera address and differ in id and look. The switch therefore
    // has to choose the look by the source's id and not by the device.
    const SourceData first = cameraSource(plain);
    SourceData second = cameraSource(smooth);
    OpenedScene scene(m_fixture, {first, second});
    // The baseline: the first source has no levels, so a smoothing filter found later comes from
    // the switch.
    QVERIFY(!scene.filter(SKIN_SMOOTHING_FILTER));
    scene.view.changeChannelSource(scene.sceneId, scene.channel.channelId, second.sourceId, 0, -1);
    QCOMPARE(scene.item()->getSourceID(), second.sourceId);
    std::map<std::string, double> values;
    // The source id changes at once, while the look may follow later, so this check waits. Once
    // the smoothing is there, the mirror is read without waiting.
    QTRY_VERIFY_WITH_TIMEOUT(scene.filter(SKIN_SMOOTHING_FILTER, &values), TestSuite::guardMs(10000));
    QCOMPARE(valueOf(values, FilterKey::kSmoothStrength), 60.0);
    QVERIFY(scene.filter(BASIC_IMAGE_FILTER, &values));
    QCOMPARE(valueOf(values, FilterKey::kIsMirrored), 1.0);
    scene.view.changeChannelSource(scene.sceneId, scene.channel.channelId, first.sourceId, 0, -1);
    // The first source has no smoothing, and putting back its look has to remove the filter the
    // second one left.
    QTRY_VERIFY_WITH_TIMEOUT(!scene.filter(SKIN_SMOOTHING_FILTER), TestSuite::guardMs(10000));
}

// The window's OK stores the look and asks every canvas to re-apply it: the
// one showing the source does, a signal for a source the channel no longer
// shows changes nothing.
void TestChannelLooks::resetTakesTheStoredLook()
{
    OpenedScene scene(m_fixture, {cameraSource(CameraSettings())});
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    BridgeConnector *hub = BridgeConnector::getInstance();
    const QString channelId = scene.channel.channelId;
    // The store is written directly, as the window would do it. The canvas does not follow the
    // store by itself and keeps its look until it gets the signal.
    store->setSourceBeauty(scene.sceneId, channelId, scene.sourceId(), 35);
    store->setSourceMirror(scene.sceneId, channelId, scene.sourceId(), true);
    // The id belongs to no source of the channel. Nothing may change, although the stored look
    // already differs from the shown one.
    emit hub->signalResetCameraSettings(scene.sceneId, channelId, ScenarioIds::create());
    QVERIFY(!scene.filter(SKIN_SMOOTHING_FILTER));
    emit hub->signalResetCameraSettings(scene.sceneId, channelId, scene.sourceId());
    std::map<std::string, double> values;
    // No waiting is needed: the signal is handled before emit returns.
    QVERIFY(scene.filter(SKIN_SMOOTHING_FILTER, &values));
    QCOMPARE(valueOf(values, FilterKey::kSmoothStrength), 35.0);
    QVERIFY(scene.filter(BASIC_IMAGE_FILTER, &values));
    QCOMPARE(valueOf(values, FilterKey::kIsMirrored), 1.0);
}

// The camera settings window over a scene: a level typed into a row and the
// circle and mirror buttons reach the channel on the canvas and the scenario
// with OK, and Cancel leaves both as they were.
void TestChannelLooks::windowOkAndCancel_data()
{
    // The rows carry the object name of the button to press, so both endings run through exactly
    // the same steps before it.
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("applied");
    QTest::newRow("OK") << QByteArray("cameraSetOk") << true;
    QTest::newRow("Cancel") << QByteArray("cameraSetCancel") << false;
}

void TestChannelLooks::windowOkAndCancel()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, applied);
    OpenedScene scene(m_fixture, {cameraSource(CameraSettings())});
    CameraSetWindow window;
    // Ties the window to the one source on the canvas; done before it is shown so that it opens
    // with that source's stored look.
    window.setCameraInfo(scene.canvas()->getSceneFilterID(), scene.sceneId, scene.channel.channelId,
                         scene.sourceId());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Replaces the row's number by typing and commits it with Return. A text set directly would
    // not go through the keyboard handling a user relies on.
    const auto type = [&window](CameraSetSliderType row, const char *text) {
        QLineEdit *edit = window.sliderRow(row)->findChild<QLineEdit *>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(text));
        QTest::keyClick(edit, Qt::Key_Return);
    };
    type(CameraSetSliderBeauty, "45");
    // Typed as transparency, so the engine has to hold an opacity of 1 - 0.60 = 0.4 after OK.
    type(CameraSetSliderTransparency, "60");
    // The shape and mirror buttons as a user clicks them, over the preview.
    for (const char *name : {"cameraSetShape", "cameraSetMirror"}) {
        auto *toggle = window.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(toggle && toggle->isVisible());
        // Finds the topmost child at the button's middle. It fails if the preview lies over the
        // button, where a click sent straight to the button would still seem to work.
        QCOMPARE(window.childAt(toggle->geometry().center()), toggle);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(toggle->isChecked());
    }
    window.findChild<QPushButton *>(QLatin1String(button))->click();
    QVERIFY(!window.isVisible());
    std::map<std::string, double> values;
    // The look was typed and clicked in both rows, but the smoothing filter may be on the canvas
    // after OK alone.
    QCOMPARE(scene.filter(SKIN_SMOOTHING_FILTER, &values), applied);
    if (applied)
        QCOMPARE(valueOf(values, FilterKey::kSmoothStrength), 45.0);
    // After Cancel it does not matter whether the basic filter exists; after OK it must, since its
    // values are read next.
    QVERIFY(scene.filter(BASIC_IMAGE_FILTER, &values) || !applied);
    if (applied) {
        QCOMPARE(valueOf(values, FilterKey::kAlphaStrength), 0.4);
        QCOMPARE(valueOf(values, FilterKey::kIsRoundCamera), 1.0);
        QCOMPARE(valueOf(values, FilterKey::kIsMirrored), 1.0);
    }
    // The store is checked as well as the canvas, because the picture could be right now and lost
    // at the next opening.
    SourceData stored;
    QVERIFY(EpisodeInfoManager::getInstance()->getSourceData(scene.sceneId, scene.channel.channelId, scene.sourceId(),
                                                             stored));
    QCOMPARE(stored.camerasettings.isCircle, applied);
    QCOMPARE(stored.camerasettings.isMirror, applied);
}

// The window's circle and mirror, with OK, reach the composed picture that
// the virtual camera, the recorder and the live push are made from: the
// area's corners show the canvas behind it, and the camera's bar sweeps the
// other way.
void TestChannelLooks::windowLookReachesTheComposedPicture_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("local camera") << int(SourceType::LocalCamera);
    QTest::newRow("network camera") << int(SourceType::NetworkCamera);
}

void TestChannelLooks::windowLookReachesTheComposedPicture()
{
    QFETCH(int, kind);
    // Declared before the scene, so it is destroyed after it and the camera has its server for as
    // long as it plays.
    std::unique_ptr<ClipServer> server;
    QString address = QLatin1String(kLookCamera);
    if (kind == SourceType::NetworkCamera) {
        const QByteArray clip = sweepClip(m_files.path());
        QVERIFY2(!clip.isEmpty(), "the ffmpeg tool makes the clip");
        server = std::make_unique<ClipServer>(clip);
        // Port 0 lets the system pick a free one, so the number can be asked for only after
        // listen() succeeded.
        QVERIFY(server->listen(0));
        address = QStringLiteral("http://127.0.0.1:%1/sweep.ts").arg(server->port());
    }
    OpenedScene scene(m_fixture, {cameraSource(CameraSettings(), kind, address)});
    const QRect area = scene.item()->getViewRect();
    QVERIFY(!area.isEmpty());
    // One point 8 pixels inside the area's corner and one 8 pixels to the left of the area, on the
    // same row. When the corner is cut off, both show the canvas.
    const QPoint corner = area.topLeft() + QPoint(8, 8);
    const QPoint behind = area.topLeft() + QPoint(-8, 8);
    const auto composed = [&scene] {
        QImage picture;
        scene.canvas()->getCurrentImage(picture);
        return picture;
    };
    const auto cornerShowsCanvas = [&] {
        // Both points are read from a single picture, since two calls could return two different
        // frames. contains() is false for a null picture and keeps pixel() inside the bounds.
        const QImage picture = composed();
        return picture.rect().contains(corner) && picture.rect().contains(behind)
            && sameColour(picture.pixel(corner), picture.pixel(behind));
    };
    // The circle's middle row, inside its edge.
    const int radius = std::min(area.width(), area.height()) / 2;
    const int middle = area.center().y();
    const int timeout = TestSuite::guardMs(30000);
    // The span ends 8 pixels inside the circle on both sides, so the same columns show the camera
    // before and after the corners are cut. An area of 640 by 360 gives a radius of 180 and 172
    // columns on either side of the middle.
    SweepWatch plain(middle, area.center().x() - radius + 8, area.center().x() + radius - 8);
    // The macro evaluates its expression anew at each try, so the watch gets a newer picture every
    // time until it has seen enough moves.
    QTRY_COMPARE_WITH_TIMEOUT(plain.direction(composed()), 1, timeout);
    // Before the change the corner must still show the camera. Without this, a picture that was
    // round from the start would pass the later check.
    QVERIFY(!cornerShowsCanvas());

    CameraSetWindow window;
    window.setCameraInfo(scene.canvas()->getSceneFilterID(), scene.sceneId, scene.channel.channelId,
                         scene.sourceId());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char *name : {"cameraSetShape", "cameraSetMirror"}) {
        auto *toggle = window.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(toggle && toggle->isVisible());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(toggle->isChecked());
    }
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cameraSetOk")), Qt::LeftButton);
    QVERIFY(!window.isVisible());

    // The window is closed by now; the new look appears with a later composed picture, so this
    // waits too.
    QTRY_VERIFY_WITH_TIMEOUT(cornerShowsCanvas(), timeout);
    // A fresh watch, because the first one holds moves to the right from before the mirroring.
    SweepWatch mirrored(middle, area.center().x() - radius + 8, area.center().x() + radius - 8);
    QTRY_COMPARE_WITH_TIMEOUT(mirrored.direction(composed()), -1, timeout);
    // Looks at the corner once more: the mirrored picture must still be round.
    QVERIFY(cornerShowsCanvas());
}

// While a network camera is away its status card shows on the canvas, over
// the area, and the composed picture that every output is made from keeps
// the camera's last picture, or the dark camera picture before the first.
void TestChannelLooks::awayNetworkCameraCardOnTheCanvasOnly_data()
{
    QTest::addColumn<bool>("played");
    QTest::newRow("never reached") << false;
    QTest::newRow("lost after playing") << true;
}

void TestChannelLooks::awayNetworkCameraCardOnTheCanvasOnly()
{
    QFETCH(bool, played);
    const QByteArray clip = sweepClip(m_files.path());
    QVERIFY2(!clip.isEmpty(), "the ffmpeg tool makes the clip");
    ClipServer server(clip);
    QVERIFY(server.listen(0));
    const QString address = QStringLiteral("http://127.0.0.1:%1/sweep.ts").arg(server.port());
    // Closed only after the port was read, so the address is well formed but nobody answers. The
    // camera then has no first picture at all.
    if (!played)
        server.close();
    OpenedScene scene(m_fixture, {cameraSource(CameraSettings(), SourceType::NetworkCamera, address)});
    const QRect area = scene.item()->getViewRect();
    QVERIFY(!area.isEmpty());
    // The canvas's own drawing over the merged picture, the area alone; the
    // card keeps its proportions in the middle of it.
    const QRect whole(0, 0, 160, 120);
    // The middle third of the small picture, 40 of its 120 rows. The edges are left out because
    // the card need not fill the area.
    const QRect card(0, 40, 160, 40);
    // Draws the scene itself, with what lies on top of the merged picture, and so differs from
    // getCurrentImage(). The black fill keeps places the drawing leaves uncovered from being
    // counted as card.
    const auto canvas = [&scene, whole] {
        QImage picture(whole.size(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        vyoGraphicsRectItem *item = scene.item();
        scene.canvas()->render(&painter, QRectF(whole), item->mapRectToScene(item->getItemRect()));
        return picture;
    };
    const int timeout = TestSuite::guardMs(30000);
    if (played) {
        const auto composed = [&scene] {
            QImage picture;
            scene.canvas()->getCurrentImage(picture);
            return picture;
        };
        // Proves that the clip really played before the connection is taken away. The card must
        // not be up at that time; the white bar alone stays below the 0.1.
        QTRY_VERIFY_WITH_TIMEOUT(clipBlueShare(composed(), area) > 0.6, timeout);
        QVERIFY(cardShare(canvas(), card) < 0.1);
        // The clip plays to its end; its start is asked for again and refused.
        server.close();
    }
    // In the lost case this can take until the clip has ended and been asked for again, hence the
    // long limit.
    QTRY_VERIFY_WITH_TIMEOUT(cardShare(canvas(), card) > 0.6, timeout);
    int merges = 0;
    int carded = 0;
    QObject receiver;   // gone, with its queued pictures, before the counts
    connect(scene.canvas(), &OcuviGraphics::VyoGraphicsScene::sig_toShowMergeImage, &receiver,
            [&](const QImage &picture) {
                ++merges;
                // After playing, a merged picture has to keep the clip's blue. A camera that was
                // never reached has no last picture, so nothing is asked of it here.
                const bool lastPicture = !played || clipBlueShare(picture, area) > 0.6;
                // The comparison and the || are evaluated before the ?:, so the picture counts
                // once if it shows the card or has lost the camera's last picture.
                carded += cardShare(picture, area) > 0.2 || !lastPicture ? 1 : 0;
            });
    // Ten merged pictures have to arrive while the camera is away. Otherwise the zero below could
    // simply mean that nothing was composed.
    QTRY_VERIFY_WITH_TIMEOUT(merges >= 10, timeout);
    QCOMPARE(carded, 0);
    // The card is still up after these pictures, so they were indeed made while it was showing.
    QVERIFY(cardShare(canvas(), card) > 0.6);
}

// The face clip as the file camera and as a network camera, through the
// settings window as a presenter uses it: the preview shows the camera, the
// user's own background clicked replaces the room there and a sticker is
// put on; with OK the background replaces the room in the composed picture
// every output is made from, and the presenter stays.
void TestChannelLooks::chosenBackgroundInPreviewAndComposedPicture_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("file camera") << int(SourceType::LocalCamera);
    QTest::newRow("network camera") << int(SourceType::NetworkCamera);
}

void TestChannelLooks::chosenBackgroundInPreviewAndComposedPicture()
{
    QFETCH(int, kind);
    const QString clip = faceClip(m_files.path());
    QVERIFY2(!clip.isEmpty(), "the ffmpeg tool makes the clip");
    // Lives to the end of the test and is made for both rows. The network row leaves it unused and
    // gets the same clip from its own server.
    NamedFileCamera named(clip);
    QString address = QStringLiteral("file-camera");
    std::unique_ptr<ClipServer> server;
    if (kind == SourceType::NetworkCamera) {
        QFile file(clip);
        QVERIFY(file.open(QIODevice::ReadOnly));
        server = std::make_unique<ClipServer>(file.readAll());
        QVERIFY(server->listen(0));
        address = QStringLiteral("http://127.0.0.1:%1/face.ts").arg(server->port());
    } else {
        // The file camera counts as present once its clip has been named; a failure here is easier
        // to read than a preview that stays dark.
        QVERIFY(VideoSourceManager::getInstance()->isCameraExist(address));
    }
    // The pictures are placed before the window is built, which then finds them when it fills its
    // tiles.
    PictureFolders folders;
    folders.userPictures(1);
    folders.stickers({QStringLiteral("camset-sticker.png")});
    OpenedScene scene(m_fixture, {cameraSource(CameraSettings(), kind, address)});
    // The same grey as the padding in faceClip(). The expected background, dark cyan, has green
    // and blue at 128 too and differs in red alone, 0 against 128, well beyond the tolerance of
    // 24.
    const QColor room(0x80, 0x80, 0x80);
    const QColor chosen(Qt::darkCyan);
    const QImage face(BuildPaths::source("outside/vyodnnl/tests/data/astronaut-face.png"));
    // The middle of a 256 pixel face picture, which the padding puts in the middle of the frame.
    // It is compared with the area's centre at the end.
    const QColor presenter = face.pixelColor(128, 128);
    const int timeout = TestSuite::guardMs(60000);

    CameraSetWindow window;
    window.setCameraInfo(scene.canvas()->getSceneFilterID(), scene.sceneId, scene.channel.channelId,
                         scene.sourceId());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CameraPreview *preview = window.findChild<CameraPreview *>(QStringLiteral("cameraSetPreview"));
    // Turns shares of the preview's size into a pixel, measured on the picture shown at that
    // moment. In a frame of 456 by 256, (0.02, 0.03) is the point (9, 7), in the grey strip left
    // of the face.
    const auto previewAt = [preview](double x, double y) {
        const QImage shown = CameraPreviewTestAccess::shownImage(*preview);
        return QPoint(int(shown.width() * x), int(shown.height() * y));
    };
    // The untouched room has to be seen first, so that the change of colour after the click is due
    // to the chosen background.
    QTRY_VERIFY_WITH_TIMEOUT(nearColour(CameraPreviewTestAccess::shownImage(*preview), previewAt(0.02, 0.03), room, 24), timeout);

    ModalAnswerer answers;
    CustomImageNodeWidget *own = CameraSetWindowTestAccess::tilePages(window).backgroundTiles().at(4);
    // The tile must be visible, since a click sent to a hidden one would not show that a user can
    // reach it.
    QVERIFY(own && own->isVisible());
    QTest::mouseClick(own, Qt::LeftButton, Qt::NoModifier, own->rect().center());
    QCOMPARE(window.backgroundIndex(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(nearColour(CameraPreviewTestAccess::shownImage(*preview), previewAt(0.02, 0.03), chosen, 24), timeout);
    window.slotSelectedSticker(1);
    std::map<std::string, double> sticker;
    // The preview has its own scene and channel ids in the engine. The sticker is looked for there
    // first, because the canvas gets it only with OK.
    QTRY_VERIFY_WITH_TIMEOUT(OpenglImageManager::instance()->getChannelFilterParas(
                                 preview->sceneId(), preview->channelId(), STICKER_FILTER, sticker),
                             timeout);

    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cameraSetOk")), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    const QRect area = scene.item()->getViewRect();
    QVERIFY(!area.isEmpty());
    const auto composed = [&scene] {
        QImage picture;
        scene.canvas()->getCurrentImage(picture);
        return picture;
    };
    const QPoint corner = area.topLeft() + QPoint(6, 6);
    // A point 6 pixels inside the area's corner, where the room was grey. It has to turn to the
    // chosen colour in the composed picture, not merely in the window.
    QTRY_VERIFY_WITH_TIMEOUT(nearColour(composed(), corner, chosen, 24), timeout);
    // The face has to survive the replacement of the room. The tolerance is 40 here because the
    // clip is compressed and scaled on its way.
    QVERIFY(nearColour(composed(), area.center(), presenter, 40));
    // The sticker seen in the preview must now be set for the canvas channel too.
    QVERIFY(scene.filter(STICKER_FILTER));
}

OCUVI_TEST_CLASS(TestChannelLooks)
#include "tst_channellooks.moc"
